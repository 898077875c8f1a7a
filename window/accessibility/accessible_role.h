// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QString>
#include <QWidget>

// Makes assistive technology take every widget of the class Widget for what it is, a window,
// a chart or a notification, where Qt would call a plain QWidget a filler. Call it when such a
// widget is built; the first call installs the role for the class, later ones do nothing.
template <typename Widget, QAccessible::Role role> void giveAccessibleRole() {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (object && object->isWidgetType() &&
                    className == QLatin1StringView(Widget::staticMetaObject.className()))
                    return new QAccessibleWidget(static_cast<QWidget *>(object), role);
                return nullptr;
            });
        return true;
    }();
}
