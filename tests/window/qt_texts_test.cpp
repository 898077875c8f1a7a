// SPDX-License-Identifier: GPL-3.0-or-later
// The texts Qt itself shows in the window, its context menus and its message boxes, as a user
// opens them: none is left in English. What is English is read from Qt: the same menu or box
// made without the program's translation.
#include "main_window.h"
#include "window_test_support.h"

#include "drop_down.h"
#include "entry_texts.h"
#include "sales_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A menu item's text as read: without its mnemonic's marker and the keys after the tab.
QString readable(const QString &text) {
    QString shown = text.section(u'\t', 0, 0);
    shown.remove(u'&');
    return shown;
}

QStringList itemTexts(const QMenu *menu) {
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts.append(readable(action->text()));
    return texts;
}

// Runs `make` as if the program had no translation of Qt's texts, so that Qt's English shows.
template <typename Result> Result inQtsEnglish(const std::function<Result()> &make) {
    auto *translator = qApp->findChild<QTranslator *>();
    if (!translator)
        qFatal("the program's translation of Qt's texts is not installed");
    QCoreApplication::removeTranslator(translator);
    Result made = make();
    QCoreApplication::installTranslator(translator);
    return made;
}

// What the context menu that `open` opens lists; nothing when no menu opened. The menu is read
// and closed from within its own event loop, which `open` runs.
std::optional<QStringList> readContextMenu(const std::function<void()> &open) {
    std::optional<QStringList> read;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || menu->actions().isEmpty())
            return;
        read = itemTexts(menu);
        watch.stop();
        menu->close();
    });
    watch.start();
    open();
    if (!QTest::qWaitFor([&] { return read.has_value(); }, 2'000))
        return std::nullopt;
    if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }))
        return std::nullopt;
    return read;
}

// Where a user's words are English: each text that is also one of Qt's English ones.
QStringList englishAmong(const QStringList &shown, const QStringList &english) {
    QStringList found;
    for (const QString &text : shown)
        if (english.contains(text))
            found.append(text);
    return found;
}

} // namespace

class QtTextsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void contextMenusOfTheTextFieldsAreIndonesian_data();
    void contextMenusOfTheTextFieldsAreIndonesian();
    void scrollBarMenuOfTheListIsIndonesian();
    void detailsOfALongQuantityAreOfferedInIndonesian();
};

void QtTextsTest::contextMenusOfTheTextFieldsAreIndonesian_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byKey"); // the menu key, or a right click into the field
    for (const QString &name : {u"EdtJumlah"_s, u"Cmbomerk"_s, u"CmbBulan"_s, u"CboPilihBulan"_s}) {
        QTest::addRow("%s, right click", qPrintable(name)) << name << false;
        QTest::addRow("%s, menu key", qPrintable(name)) << name << true;
    }
}

void QtTextsTest::contextMenusOfTheTextFieldsAreIndonesian() {
    QFETCH(QString, name);
    QFETCH(bool, byKey);
    const QStringList english = inQtsEnglish<QStringList>([] {
        QLineEdit reference;
        reference.setText(u"text"_s);
        const std::unique_ptr<QMenu> menu(reference.createStandardContextMenu());
        return itemTexts(menu.get());
    });
    QVERIFY2(english.contains(u"Paste"_s), qPrintable(english.join(u", "_s)));

    // The X platform opens the menu for the menu key; to Qt itself it is a key like any other.
    if (byKey && !onAnXServer())
        QSKIP("the menu key opens a context menu on an X server (-platform xcb)");

    QLineEdit *field = inputField(name);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    bool pressed = true;
    const std::optional<QStringList> shown = readContextMenu([&] {
        if (byKey)
            pressed = pressOnTheXServer(u"Menu"_s);
        else
            QTest::mouseClick(form()->windowHandle(), Qt::RightButton, {},
                              field->mapTo(form(), field->rect().center()));
    });
    QVERIFY(pressed);
    QVERIFY2(shown, "no context menu opened");
    QCOMPARE(shown->size(), english.size());
    QVERIFY2(englishAmong(*shown, english).isEmpty(), qPrintable(shown->join(u", "_s)));
    QVERIFY(!shown->contains(QString()));
}

// The list's scroll bar, once the list has grown past its four rows.
void QtTextsTest::scrollBarMenuOfTheListIsIndonesian() {
    for (int i = 1; i <= 30; ++i)
        writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MEI"_s, QString::number(i)});
    QScrollBar *bar = control<QTableView>(u"StringGridPenjualan"_s)->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    const QStringList english = inQtsEnglish<QStringList>([] {
        QScrollBar reference(Qt::Vertical);
        return readContextMenu([&] {
                   QContextMenuEvent event(QContextMenuEvent::Mouse, {1, 1}, {1, 1});
                   QApplication::sendEvent(&reference, &event);
               })
            .value_or(QStringList());
    });
    QVERIFY2(english.contains(u"Scroll here"_s), qPrintable(english.join(u", "_s)));
    const std::optional<QStringList> shown = readContextMenu([&] {
        QTest::mouseClick(form()->windowHandle(), Qt::RightButton, {},
                          bar->mapTo(form(), bar->rect().center()));
    });
    QVERIFY2(shown, "no context menu opened");
    QCOMPARE(shown->size(), english.size());
    QVERIFY2(englishAmong(*shown, english).isEmpty(), qPrintable(shown->join(u", "_s)));
}

// The box that refuses a quantity too long to quote whole offers the whole message as its
// details: the button that shows them, the button once they are shown, and the details' menu.
void QtTextsTest::detailsOfALongQuantityAreOfferedInIndonesian() {
    // Qt's English: the box's buttons before and after the details are shown, and the menu of a
    // read-only text like the details.
    const QStringList english = inQtsEnglish<QStringList>([] {
        QMessageBox reference(QMessageBox::Critical, u"Error"_s, u"text"_s, QMessageBox::Ok);
        reference.setDetailedText(u"details"_s);
        QStringList texts;
        for (QAbstractButton *button : reference.buttons()) {
            texts.append(button->text());
            if (reference.buttonRole(button) == QMessageBox::ActionRole) {
                button->click();
                texts.append(button->text());
            }
        }
        QTextEdit details(u"details"_s);
        details.setReadOnly(true);
        const std::unique_ptr<QMenu> menu(details.createStandardContextMenu());
        return texts + itemTexts(menu.get());
    });
    QVERIFY2(english.contains(u"Show Details..."_s) && english.contains(u"Select All"_s),
             qPrintable(english.join(u", "_s)));

    QVERIFY(pickWithKeyboard(control<DropDown>(u"Cmbomerk"_s), 1));
    QVERIFY(pickWithKeyboard(control<DropDown>(u"CmbBulan"_s), 3));
    control<QLineEdit>(u"EdtJumlah"_s)->setText(QString(500, u'9'));
    QStringList buttons;
    std::optional<QStringList> detailsMenu;
    const std::optional<ShownMessageBox> shown = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); },
        Answer::ClickOk,
        [&](QMessageBox *box) {
            for (QAbstractButton *button : box->buttons()) {
                buttons.append(button->text());
                if (box->buttonRole(button) != QMessageBox::ActionRole)
                    continue;
                QTest::mouseClick(button, Qt::LeftButton);
                buttons.append(button->text());
            }
            const auto *details = box->findChild<QTextEdit *>();
            if (!details || !details->isVisible())
                return;
            QWidget *area = details->viewport();
            detailsMenu = readContextMenu([&] {
                QTest::mouseClick(box->windowHandle(), Qt::RightButton, {},
                                  area->mapTo(box, area->rect().center()));
            });
        });
    QVERIFY(shown);
    QVERIFY(!shown->detailedText.isEmpty());

    // OK, which stays as it is, the details button, and the same button with the details shown.
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(englishAmong(buttons, english), QStringList{u"OK"_s});
    QVERIFY(buttons[1] != buttons[2]);
    QVERIFY2(detailsMenu, "the details opened no context menu");
    QCOMPARE(detailsMenu->size(), 2);
    QVERIFY2(englishAmong(*detailsMenu, english).isEmpty(), qPrintable(detailsMenu->join(u", "_s)));
}

WINDOW_TEST_MAIN(QtTextsTest)
#include "qt_texts_test.moc"
