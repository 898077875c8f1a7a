// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives Qt's own texts in this window (the text fields' context menu, a message box's details
// button, a scroll bar's menu, the action names screen readers are given) in Indonesian, the
// language of the rest of the window, whatever the desktop's language: Qt ships no Indonesian
// of its own. Call it once the application exists and before any widget is built.
void installQtTranslation();
