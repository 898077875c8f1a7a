// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What assistive technology sees of a drop-down and of its edit field: the factory that
// QAccessible::installFactory() takes, answering for DropDown and DropDownField alone.
QAccessibleInterface *dropDownAccessibleFactory(const QString &className, QObject *object);
