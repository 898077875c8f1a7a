// SPDX-License-Identifier: GPL-3.0-or-later
#include "anchored_menu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace {

// An item's name as a menu shows it: without its mnemonic's ampersand or the key text after a tab.
QString shownName(const QString &text) {
    QString name = text.section(u'\t', 0, 0);
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == u'&')
            name.remove(i, 1); // "&&" leaves one, which the loop then steps over
    }
    return name;
}

// One item of the menu, as Qt's own menu items are told: named by its text, its key as its
// accelerator, focused while it is the menu's active item, pressed by its action.
class AnchoredMenuItemAccessible final : public QAccessibleInterface,
                                         public QAccessibleActionInterface {
public:
    AnchoredMenuItemAccessible(AnchoredMenu *menu, QAction *action)
        : m_menu(menu)
        , m_action(action) {}

    bool isValid() const override { return m_menu && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(m_menu.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return shownName(m_action->text());
        if (t == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect shown = m_menu->actionGeometry(m_action);
        return shown.translated(m_menu->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !m_menu->isVisible() || !m_action->isVisible();
        state.focused = m_menu->activeAction() == m_action;
        state.disabled = m_action->isSeparator() || !m_action->isEnabled();
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        return m_action && !m_action->isSeparator() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &actionName) override {
        if (actionName == pressAction() && m_action && m_action->isEnabled())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<AnchoredMenu> m_menu;
    QPointer<QAction> m_action;
};

// The menu: a popup menu of its actions, whose parent is the widget it was opened on.
class AnchoredMenuAccessible final : public QAccessibleWidget {
public:
    explicit AnchoredMenuAccessible(AnchoredMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(menu()->parentWidget());
    }

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }

    QAccessibleInterface *child(int index) const override {
        const QList<QAction *> items = menu()->actions();
        return index >= 0 && index < items.size() ? item(items.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        return child ? static_cast<int>(
                           menu()->actions().indexOf(qobject_cast<QAction *>(child->object())))
                     : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        QAction *under = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return under && !under->isSeparator() ? item(under) : nullptr;
    }

private:
    AnchoredMenu *menu() const { return static_cast<AnchoredMenu *>(widget()); }

    // An action's item, made the first time it is asked for and known by its action from then on.
    QAccessibleInterface *item(QAction *action) const {
        if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(action))
            return known;
        auto *made = new AnchoredMenuItemAccessible(menu(), action);
        QAccessible::registerAccessibleInterface(made);
        return made;
    }
};

QAccessibleInterface *anchoredMenuAccessibleFactory(const QString &className, QObject *object) {
    if (object && object->isWidgetType() && className == u"AnchoredMenu"_s)
        return new AnchoredMenuAccessible(static_cast<AnchoredMenu *>(object));
    return nullptr;
}

QWidget *withFactoryInstalled(QWidget *owner) {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(anchoredMenuAccessibleFactory);
        return true;
    }();
    return owner;
}

} // namespace

AnchoredMenu::AnchoredMenu(QWidget *owner)
    : QMenu(withFactoryInstalled(owner)) {
    // Asked for while QMenu was being built, the menu would have been given Qt's interface.
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(this);
    if (told && !dynamic_cast<AnchoredMenuAccessible *>(told))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
}
