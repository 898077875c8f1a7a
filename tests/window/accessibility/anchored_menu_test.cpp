// SPDX-License-Identifier: GPL-3.0-or-later
// A context menu told to assistive technology as part of the widget it was opened on.
#include "anchored_menu.h"

#include "window_test_support.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test gets a new window with the menu already open over owner, since Qt Test runs init
// before and cleanup after every test slot. The tests read the menu through its accessible
// interface and compare that with the widgets and actions kept here.
class AnchoredMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itsParentIsTheWidgetItWasOpenedOn();
    void itsItemsAreToldAsQtTellsThem();
    void anItemIsPressedByItsAction();

private:
    QWidget *window = nullptr;
    QWidget *owner = nullptr;
    AnchoredMenu *menu = nullptr;
    QAction *cut = nullptr;
    QAction *remove = nullptr;
};

void AnchoredMenuTest::init() {
    window = new QWidget;
    owner = new QWidget(window);
    // Gives owner an area of its own, so that the point (20, 20) the menu is opened at lies inside
    // it.
    owner->setGeometry(10, 10, 100, 100);
    menu = new AnchoredMenu(owner);
    // The ampersand marks the mnemonic and is no part of the name told, which is Potong.
    cut = menu->addAction(u"Po&tong"_s);
    cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // Takes a place among the accessible children, so Hapus is child 2 and not child 1.
    menu->addSeparator();
    // Here the shortcut is written into the text after a tab instead of being set on the action;
    // the name told must stop before the tab.
    remove = menu->addAction(u"Hapus\tDel"_s);
    remove->setEnabled(false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // popup returns at once, where exec would wait for the menu to close. It takes a screen
    // position, hence the mapping, which is done once the window is exposed.
    menu->popup(owner->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
}

// Runs after a failed test too. Deleting the window takes owner, its child, along.
void AnchoredMenuTest::cleanup() {
    delete window;
}

void AnchoredMenuTest::itsParentIsTheWidgetItWasOpenedOn() {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::PopupMenu);
    QVERIFY(accessible->parent());
    QCOMPARE(accessible->parent()->object(), owner);
    // Qt's own popup menus stand beside the window, at the top of the application.
    QMenu plain(owner);
    // plain has the same owner as its QObject parent and is still told under the application, so
    // the check above cannot pass by ownership alone.
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->parent()->object(), qApp);
}

void AnchoredMenuTest::itsItemsAreToldAsQtTellsThem() {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(accessible->childCount(), 3);
    QAccessibleInterface *first = accessible->child(0);
    QCOMPARE(first->role(), QAccessible::MenuItem);
    QCOMPARE(first->text(QAccessible::Name), u"Potong"_s);
    QCOMPARE(first->text(QAccessible::Accelerator),
             QKeySequence(Qt::CTRL | Qt::Key_X).toString(QKeySequence::NativeText));
    QCOMPARE(first->parent(), accessible);
    QCOMPARE(accessible->indexOfChild(first), 0);
    QCOMPARE(accessible->child(1)->role(), QAccessible::Separator);
    QAccessibleInterface *last = accessible->child(2);
    QCOMPARE(last->text(QAccessible::Name), u"Hapus"_s);
    QVERIFY(last->state().disabled);
    QVERIFY(!first->state().disabled);
    // The same item each time it is asked for, and none past the last.
    QCOMPARE(accessible->child(0), first);
    QCOMPARE(accessible->child(3), nullptr);

    // Focused while it is the active item, where the menu draws it.
    QVERIFY(!first->state().focused);
    menu->setActiveAction(cut);
    QVERIFY(first->state().focused);
    const QRect drawn = first->rect();
    // actionGeometry is relative to the menu while accessible rectangles are in screen
    // coordinates, so it is moved by the menu's origin on the screen.
    QCOMPARE(drawn, menu->actionGeometry(cut).translated(menu->mapToGlobal(QPoint(0, 0))));
    QCOMPARE(accessible->childAt(drawn.center().x(), drawn.center().y()), first);
    QVERIFY(!first->state().invisible);
    // Hidden last, since the position checks above need the menu open.
    menu->hide();
    QVERIFY(first->state().invisible);
}

void AnchoredMenuTest::anItemIsPressedByItsAction() {
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(menu)->child(0);
    QAccessibleActionInterface *actions = first->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Watches the action itself, so the press counts only if it arrives as the action's own
    // trigger.
    QSignalSpy triggered(cut, &QAction::triggered);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered.count(), 1);
    // A disabled item is not pressed.
    QSignalSpy notTriggered(remove, &QAction::triggered);
    // Child 2 is Hapus, which init disabled; it still has an action interface, but pressing
    // through it must trigger nothing.
    QAccessible::queryAccessibleInterface(menu)->child(2)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QCOMPARE(notTriggered.count(), 0);
}

WINDOW_TEST_MAIN(AnchoredMenuTest)
#include "anchored_menu_test.moc"
