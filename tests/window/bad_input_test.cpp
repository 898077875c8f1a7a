// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile and extreme texts pasted into the window's three text inputs: the longest text each
// accepts, markup, control characters and digits of other scripts. Nothing may crash or hang,
// digits of other scripts are no integer, and what is listed or reported is the text exactly
// as the input holds it: as pasted, but for the tabs and line breaks a drop-down's one line
// turns into blanks.
#include "main_window.h"

#include "announcer.h"
#include "bar_chart.h"
#include "drop_down.h"
#include "sales_list.h"
#include "window_test_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// The most characters a QLineEdit holds unless told otherwise.
constexpr int kLongest = 32767;

enum class Input { Quantity, Brand, Month };

} // namespace

Q_DECLARE_METATYPE(Input)

class BadInputTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void pastedTextIsKeptExactly_data();
    void pastedTextIsKeptExactly();
    void tooLongAQuantityIsElidedInTheBoxAndGivenWholeInItsDetails_data();
    void tooLongAQuantityIsElidedInTheBoxAndGivenWholeInItsDetails();
    void shortQuantityIsQuotedWholeWithNoDetails();
    void blanksOfAQuantityAreSpokenInTheBox_data();
    void blanksOfAQuantityAreSpokenInTheBox();
    void returnPressesOkWhateverTheDetailsButtonDid();
    void longestValidQuantityIsChartedAsItsValue();

private:
    const QAbstractItemModel *listed() const {
        return control<QTableView>(u"StringGridPenjualan"_s)->model();
    }
    [[nodiscard]] bool pick(const QString &dropDown, int item);
    void paste(QLineEdit *edit, const QString &text);
    std::optional<ShownMessageBox> save();
};

bool BadInputTest::pick(const QString &dropDown, int item) {
    return pickWithKeyboard(control<DropDown>(dropDown), item);
}

// Through the clipboard and Ctrl+V, replacing whatever the input held.
void BadInputTest::paste(QLineEdit *edit, const QString &text) {
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

std::optional<ShownMessageBox> BadInputTest::save() {
    return answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); });
}

void BadInputTest::pastedTextIsKeptExactly_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held"); // what the input holds once the text is pasted
    // Empty when the entry is listed; otherwise the message of the box that refuses it.
    QTest::addColumn<QString>("refusal");

    const auto notAnInteger = [](const QString &text) {
        return u"'"_s + text + u"' is not a valid integer value."_s;
    };
    const QString incomplete = u"Data Harus Diisi Lengkap"_s;
    const QString longBrand = u"HONDA "_s + QString(kLongest - 6, u'W');
    const QString longMonth = u"MARET"_s + QString(kLongest - 5, u'M');
    const QString controls = u"1\t2\u0007\u001b[31m\u202e3"_s;
    const QString blanked = u"1 2\u0007\u001b[31m\u202e3"_s;

    const QString arabic = u"\u0661\u0662"_s;
    const QString fullwidth = u"\uff11\uff12"_s;
    const QString markup = u"<b>12</b><img src=x>"_s;
    QTest::newRow("quantity: Arabic-Indic digits")
        << Input::Quantity << arabic << arabic << notAnInteger(arabic);
    QTest::newRow("quantity: fullwidth digits")
        << Input::Quantity << fullwidth << fullwidth << notAnInteger(fullwidth);
    QTest::newRow("quantity: markup")
        << Input::Quantity << markup << markup << notAnInteger(markup);
    QTest::newRow("quantity: control characters")
        << Input::Quantity << controls << controls << notAnInteger(controls);
    // The line break a copied text ends with is dropped; one inside stays, and the box shows it
    // as a blank.
    QTest::newRow("quantity: a copied line")
        << Input::Quantity << u"12\n"_s << u"12"_s << QString();
    QTest::newRow("quantity: a copied Windows line")
        << Input::Quantity << u"-7\r\n"_s << u"-7"_s << QString();
    QTest::newRow("quantity: two lines")
        << Input::Quantity << u"1\n2\n"_s << u"1\n2"_s << u"'1 2' is not a valid integer value."_s;
    QTest::newRow("brand: longest text") << Input::Brand << longBrand << longBrand << QString();
    QTest::newRow("brand: markup")
        << Input::Brand << u"<h1>HONDA</h1>&amp;"_s << u"<h1>HONDA</h1>&amp;"_s << QString();
    QTest::newRow("brand: control characters") << Input::Brand << controls << blanked << QString();
    QTest::newRow("brand: line breaks and a tab")
        << Input::Brand << u"HON\nDA\r\n\tX"_s << u"HON DA  X"_s << QString();
    QTest::newRow("brand: a copied line")
        << Input::Brand << u"HONDA\n"_s << u"HONDA"_s << QString();
    QTest::newRow("month: a copied line")
        << Input::Month << u"MARET\r\n"_s << u"MARET"_s << QString();
    QTest::newRow("brand: digits of other scripts")
        << Input::Brand << u"\u0661\u0662 \uff11\uff12"_s << u"\u0661\u0662 \uff11\uff12"_s
        << QString();
    // A typed month that names no item selects none, so the entry is incomplete; the text
    // stays in the input for the user to correct.
    QTest::newRow("month: longest text") << Input::Month << longMonth << longMonth << incomplete;
    QTest::newRow("month: markup")
        << Input::Month << u"<i>MARET</i>"_s << u"<i>MARET</i>"_s << incomplete;
    QTest::newRow("month: control characters") << Input::Month << controls << blanked << incomplete;
}

void BadInputTest::pastedTextIsKeptExactly() {
    QFETCH(Input, input);
    QFETCH(QString, text);
    QFETCH(QString, held);
    QFETCH(QString, refusal);

    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    QLineEdit *brand = control<DropDown>(u"Cmbomerk"_s)->lineEdit();
    QLineEdit *month = control<DropDown>(u"CmbBulan"_s)->lineEdit();
    QVERIFY(pick(u"Cmbomerk"_s, 1));
    QVERIFY(pick(u"CmbBulan"_s, 3));
    paste(quantity, u"12"_s);
    QLineEdit *target = input == Input::Quantity ? quantity : input == Input::Brand ? brand : month;
    paste(target, text);
    QCOMPARE(target->text(), held);

    const std::optional<ShownMessageBox> shown = save();
    if (refusal.isEmpty()) {
        QVERIFY2(!shown, qPrintable(shown ? shown->text.left(200) : QString()));
        const QStringList row = {listed()->index(0, 0).data().toString(),
                                 listed()->index(0, 1).data().toString(),
                                 listed()->index(0, 2).data().toString()};
        QCOMPARE(row, (QStringList{input == Input::Brand ? held : u"HONDA"_s, u"MARET"_s,
                                   input == Input::Quantity ? held : u"12"_s}));
        QCOMPARE(form()->salesList().Baris(), std::size_t{2});
    } else {
        QVERIFY(shown);
        QCOMPARE(shown->text, refusal);
        QCOMPARE(shown->textFormat, Qt::PlainText);
        QCOMPARE(target->text(), held);
        QCOMPARE(form()->salesList().Baris(), std::size_t{1});
    }
}

void BadInputTest::tooLongAQuantityIsElidedInTheBoxAndGivenWholeInItsDetails_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("start"); // what the box's text begins with, before the ellipsis
    QTest::addColumn<QString>("end");   // and ends with, after it

    const QString tail = u"' is not a valid integer value."_s;
    // Too many digits for any 32-bit value, as many as the input takes.
    QTest::newRow("longest text of digits")
        << QString(kLongest, u'9') << u"'999"_s << u"999"_s + tail;
    QTest::newRow("digits and blanks, which a box would wrap")
        << u"1 "_s.repeated(2000) << u"'1 1"_s << u"1 "_s + tail;
    // Wide letters, far fewer of them than the box has pixels for its quote.
    QTest::newRow("wide letters") << QString(200, u'W') << u"'WWW"_s << u"WWW"_s + tail;
    QTest::newRow("many lines") << u"7\n"_s.repeated(100) + u"8"_s << u"'7 7"_s << u"7 8"_s + tail;
}

void BadInputTest::tooLongAQuantityIsElidedInTheBoxAndGivenWholeInItsDetails() {
    QFETCH(QString, quantity);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QVERIFY(pick(u"Cmbomerk"_s, 2));
    QVERIFY(pick(u"CmbBulan"_s, 5));
    paste(control<QLineEdit>(u"EdtJumlah"_s), quantity);
    QCOMPARE(control<QLineEdit>(u"EdtJumlah"_s)->text(), quantity);

    const std::optional<ShownMessageBox> shown = save();
    QVERIFY(shown);
    QVERIFY2(shown->text.startsWith(start), qPrintable(shown->text));
    QVERIFY2(shown->text.endsWith(end), qPrintable(shown->text));
    QVERIFY(shown->text.contains(u'\u2026'));
    QVERIFY(shown->text.size() < 100);
    QCOMPARE(shown->detailedText, u"'"_s + quantity + u"' is not a valid integer value."_s);
    QVERIFY2(shown->screen.contains(shown->frame),
             qPrintable(u"%1x%2"_s.arg(shown->frame.width()).arg(shown->frame.height())));
    QCOMPARE(form()->salesList().Baris(), std::size_t{1});
}

// A quantity that fits is quoted whole, with no details to open.
void BadInputTest::shortQuantityIsQuotedWholeWithNoDetails() {
    QVERIFY(pick(u"Cmbomerk"_s, 1));
    QVERIFY(pick(u"CmbBulan"_s, 1));
    const QString quantity = u"12345678901234567890"_s;
    paste(control<QLineEdit>(u"EdtJumlah"_s), quantity);
    const std::optional<ShownMessageBox> shown = save();
    QVERIFY(shown);
    QCOMPARE(shown->text, u"'"_s + quantity + u"' is not a valid integer value."_s);
    QVERIFY(shown->detailedText.isEmpty());
    QCOMPARE(shown->buttonCount, 1);
}

// A screen reader reads the box's message with the quoted quantity's blanks in words where speech
// would drop them; the box shows the quantity as it is.
void BadInputTest::blanksOfAQuantityAreSpokenInTheBox_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("spoken");
    const QString tail = u"' is not a valid integer value."_s;
    QTest::newRow("one blank") << u" "_s << u"'(1 spasi)"_s + tail;
    QTest::newRow("a blank after the digits") << u"12 "_s << u"'12 (1 spasi)"_s + tail;
    QTest::newRow("a blank between digits") << u"1 2"_s << u"'1 2"_s + tail;
}

void BadInputTest::blanksOfAQuantityAreSpokenInTheBox() {
    QFETCH(QString, quantity);
    QFETCH(QString, spoken);
    QVERIFY(pick(u"Cmbomerk"_s, 1));
    QVERIFY(pick(u"CmbBulan"_s, 1));
    paste(control<QLineEdit>(u"EdtJumlah"_s), quantity);
    QString read;
    const std::optional<ShownMessageBox> shown = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); },
        Answer::ClickOk,
        [&](QMessageBox *box) {
            if (auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s))
                read = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        });
    QVERIFY(shown);
    QCOMPARE(shown->text, u"'"_s + quantity + u"' is not a valid integer value."_s);
    QCOMPARE(read, spoken);
}

// Once the details button has the focus, or has shown the details, Return still presses OK,
// the default: the box closes, as it does with the focus anywhere else. What the button did is
// told to a screen reader.
void BadInputTest::returnPressesOkWhateverTheDetailsButtonDid() {
    QVERIFY(pick(u"Cmbomerk"_s, 1));
    QVERIFY(pick(u"CmbBulan"_s, 1));
    const QString quantity(kLongest, u'9');
    paste(control<QLineEdit>(u"EdtJumlah"_s), quantity);
    bool detailsShown = false;
    QString toldShown;
    QString toldHidden;
    bool closedByReturn = false;
    bool okPressed = false;
    const std::optional<ShownMessageBox> shown = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); },
        Answer::ClickOk,
        [&](QMessageBox *box) {
            QPushButton *details = nullptr;
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    details = qobject_cast<QPushButton *>(button);
            auto *told = box->findChild<Announcer *>();
            if (!details || !told)
                return;
            details->setFocus();
            QTest::keyClick(details, Qt::Key_Space);
            detailsShown = box->findChild<QTextEdit *>()->isVisibleTo(box);
            if (QTest::qWaitFor([&] { return !told->message().isEmpty(); }))
                toldShown = told->message();
            QTest::keyClick(details, Qt::Key_Space);
            if (QTest::qWaitFor([&] { return told->message() != toldShown; }))
                toldHidden = told->message();
            QTest::keyClick(details, Qt::Key_Return);
            closedByReturn = QTest::qWaitFor([box] { return !box->isVisible(); });
            okPressed = box->clickedButton() == box->button(QMessageBox::Ok);
            if (!closedByReturn)
                box->reject();
        });
    // Closed by Return before the helper could read it.
    QVERIFY(!shown);
    QVERIFY(detailsShown);
    QCOMPARE(toldShown, u"Rincian: '"_s + quantity + u"' is not a valid integer value."_s);
    QCOMPARE(toldHidden, u"Rincian disembunyikan"_s);
    QVERIFY(closedByReturn);
    QVERIFY(okPressed);
}

// Leading zeros up to the longest text the input takes still make the value 7.
void BadInputTest::longestValidQuantityIsChartedAsItsValue() {
    const QString sevenAfterZeros = QString(kLongest - 1, u'0') + u'7';
    QVERIFY(pick(u"Cmbomerk"_s, 3));
    QVERIFY(pick(u"CmbBulan"_s, 3));
    paste(control<QLineEdit>(u"EdtJumlah"_s), sevenAfterZeros);
    QVERIFY(!save());
    QCOMPARE(listed()->index(0, 2).data().toString(), sevenAfterZeros);

    auto *chartMonth = control<DropDown>(u"CboPilihBulan"_s);
    bool picked = false;
    const std::optional<ShownMessageBox> error =
        answerMessageBox([&] { picked = pickWithKeyboard(chartMonth, 3); });
    QVERIFY2(!error, qPrintable(error ? error->text : QString()));
    QVERIFY(picked);
    BarSeries *series = control<BarChart>(u"ChartGrafik"_s)->series();
    QCOMPARE(series->pointCount(), 1);
    QCOMPARE(series->pointValue(0), 7.0);
}

WINDOW_TEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
