// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells assistive technology, read through Qt's accessibility interfaces as the
// platform bridge reads them for a screen reader: which object is focused, names, values,
// descriptions, the edit fields' text, the results of the commands. The keys go to the window
// with the focus, as the user presses them.
#include "main_window.h"
#include "window_test_support.h"

#include "announcer.h"
#include "drop_down.h"
#include "entry_texts.h"
#include "month_list.h"
#include "sales_list.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

QAccessibleInterface *accessibleOf(QObject *object) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return accessible;
}

// How a focused object is told apart: the control's name, or its role and accessible name for
// the objects that are no widget of their own (a cell, a list item).
QString describe(QAccessibleInterface *accessible) {
    if (accessible->object() && !accessible->object()->objectName().isEmpty())
        return accessible->object()->objectName();
    const QString role = accessible->role() == QAccessible::Cell       ? u"cell"_s
                         : accessible->role() == QAccessible::ListItem ? u"item"_s
                         : accessible->role() == QAccessible::List     ? u"list"_s
                                                                       : u"other"_s;
    const QString name = accessible->text(QAccessible::Name);
    return name.isEmpty() ? role : role + u' ' + name;
}

// Every object under `root` that reports the focused state, the popup lists of the drop-downs
// and the grid's cells included.
void collectFocused(QAccessibleInterface *root, QStringList &found) {
    if (root->state().focused)
        found.append(describe(root));
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *child = root->child(i))
            collectFocused(child, found);
}

QStringList focusedObjects(QWidget *window) {
    QStringList found;
    collectFocused(accessibleOf(window), found);
    return found;
}

QAccessibleInterface *fieldOf(DropDown *dropDown) {
    return accessibleOf(dropDown->lineEdit());
}

// Counts the times the item announcer speaks: each appearance of its notification, or, from
// Qt 6.8 on, each announcement event it sends, for which assistive technology is made to listen
// while the counter lives.
class ItemsTold final : public QObject {
    Q_DISABLE_COPY_MOVE(ItemsTold)

public:
    int count() const { return kByEvents ? s_announced : m_shows.shown; }

    explicit ItemsTold(Announcer *announcer)
        : m_shows(announcer) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        s_announcer = announcer;
        s_announced = 0;
        m_wasActive = QAccessible::isActive();
        QAccessible::setActive(true);
        m_previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() == QAccessible::Announcement &&
                event->object() == s_announcer->lastVoice())
                ++s_announced;
        });
#endif
    }
    ~ItemsTold() override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessible::installUpdateHandler(m_previous);
        QAccessible::setActive(m_wasActive);
#endif
    }

private:
    static constexpr bool kByEvents = Announcer::kPlainIsAnnouncementEvent;
    ShowCounter m_shows;
    [[maybe_unused]] static inline const Announcer *s_announcer = nullptr;
    static inline int s_announced = 0;
    bool m_wasActive = false;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// What assistive technology is told while it lives: each event `name` gives a name, in order.
// The handler before it is put back as it goes, also when a check fails on the way.
class ToldEvents final {
    Q_DISABLE_COPY_MOVE(ToldEvents)

public:
    explicit ToldEvents(std::function<QString(QAccessibleEvent *)> name) {
        s_name = std::move(name);
        s_told.clear();
        m_previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (const QString told = s_name(event); !told.isEmpty())
                s_told.append(told);
        });
    }
    ~ToldEvents() {
        QAccessible::installUpdateHandler(m_previous);
        s_name = nullptr;
    }
    QStringList &told() { return s_told; }

private:
    static inline std::function<QString(QAccessibleEvent *)> s_name;
    static inline QStringList s_told;
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace

// Assistive technology is told only where it listens: Qt's bridge turns on once it has reached
// the accessibility bus.
#define SKIP_UNLESS_ASSISTIVE_TECHNOLOGY_LISTENS()                                                 \
    do {                                                                                           \
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, onAnXServer() ? 10'000 : 0))  \
            QSKIP("assistive technology is told only where it listens: on an X server with an "    \
                  "accessibility bus (accessibility_test_on_x)");                                  \
    } while (false)

class AccessibilityTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void onlyTheControlWithTheKeyboardFocusIsFocused();
    void anOpenListAndItsItemHoldTheFocusUntilItCloses();
    void aClosedListsSelectionIsTheDropDownsItem();
    void dropDownFieldSpeaksForItsDropDown();
    void dropDownValueIsTheItemsOwnText_data();
    void dropDownValueIsTheItemsOwnText();
    void selectionTheDropDownMadeIsNotReported();
    void aTypedLetterIsToldAsTheItemItCompletes();
    void anArrowKeysPickIsToldAsTheItem();
    void aMonthTakenFromTheListIsToldOnceByTheDropDown();
    void jumlahTellsWhatTheFocusSelectsAfterTheFocus();
    void fieldsReadAsOneRunOfText_data();
    void fieldsReadAsOneRunOfText();
    void dropDownFieldReadsAndEditsLikeTheField();
    void enterShowsThePickedItemBeforeTheListCloses();
    void gridReadsEmptyCellsAndComesBackToItsCell();
    void saveResetAndChartAreAnnounced();
    void undoAndRedoAreAnnouncedByTheirStep();
    void eachMessageIsReadAsItWasSaid();
    void sameResultTwiceIsAnnouncedTwice();
    void aCommandThatFailsAnnouncesNothing();
    void windowIsDescribedByTheProgramsName();
    void leavingJumlahTellsNoSelectionGoing();
    void jumlahsOwnUndoIsToldAsTheTextItLeaves();
    void jumlahReadsAsOneLine();
    void jumlahSaysTheBlanksSpeechWouldDrop_data();
    void jumlahSaysTheBlanksSpeechWouldDrop();
    void leftAgainstTheBrandColumnSaysTheBrand();
    void letterTypedOnTheChartedMonthSaysNothingNew();
    void chartingAMonthChangesTheChartsDescriptionOnce();

private:
    DropDown *dropDown(const QString &name) const { return control<DropDown>(name); }
    Announcer *announcer() const { return form()->findChild<Announcer *>(u"announcer"_s); }
    Announcer *itemAnnouncer() const { return form()->findChild<Announcer *>(u"plainAnnouncer"_s); }
    // Charts the month by the arrow keys, from the placeholder, as a user does without the list.
    [[nodiscard]] bool chartByArrowKeys(int month);
    // What a screen reader is told of a month charted by the arrow keys, the focus on the chart's
    // drop-down: the announcement, or, where a description's change is told with its text
    // (Qt 6.8), the drop-down's new description, which is then announced no more.
    QString toldOfTheChart() const {
        return Announcer::kDescriptionChangeIsTold
                   ? accessibleOf(dropDown(u"CboPilihBulan"_s))->text(QAccessible::Description)
                   : announcer()->message();
    }
};

void AccessibilityTest::onlyTheControlWithTheKeyboardFocusIsFocused() {
    TForm1 *window = form();
    dropDown(u"Cmbomerk"_s)->setFocus();
    QCOMPARE(focusedObjects(window), QStringList{u"Cmbomerk"_s});
    // A drop-down's edit field stands in the drop-down's focus (it is its focus proxy) but
    // does not claim it: with a value picked and with a text typed.
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(focusedObjects(window), QStringList{u"Cmbomerk"_s});
    QVERIFY(press(Qt::Key_Tab));
    QVERIFY(type(u"ma"_s));
    QCOMPARE(focusedObjects(window), QStringList{u"CmbBulan"_s});
    QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(focusedObjects(window), QStringList{u"EdtJumlah"_s});
    QVERIFY(type(u"12"_s));
    // In the grid the focus is on its current cell, which the grid holds.
    QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(focusedObjects(window), (QStringList{u"StringGridPenjualan"_s, u"cell kosong"_s}));
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(focusedObjects(window), (QStringList{u"StringGridPenjualan"_s, u"cell kosong"_s}));
    QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(focusedObjects(window), QStringList{u"BtnSimpan"_s});
    // The save sets both drop-downs back to "-Pilih-"; neither takes the focus for it.
    QVERIFY(press(Qt::Key_Return));
    QCOMPARE(window->salesList().Baris(), std::size_t{2});
    QCOMPARE(focusedObjects(window), QStringList{u"BtnSimpan"_s});
    QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(focusedObjects(window), QStringList{u"BtnReset"_s});
    QVERIFY(press(Qt::Key_Tab));
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(focusedObjects(window), QStringList{u"CboPilihBulan"_s});
    QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(focusedObjects(window), QStringList{u"Cmbomerk"_s});
}

void AccessibilityTest::anOpenListAndItsItemHoldTheFocusUntilItCloses() {
    DropDown *month = dropDown(u"CmbBulan"_s);
    month->setFocus();
    QVERIFY(press(Qt::Key_Down, Qt::AltModifier));
    QAbstractItemView *list = month->view();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(focusedObjects(form()), (QStringList{u"list"_s, u"item -Pilih-"_s}));
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(focusedObjects(form()), (QStringList{u"list"_s, u"item JANUARI"_s}));
    QVERIFY(press(Qt::Key_Escape));
    QTRY_VERIFY(!list->isVisible());
    // The closed list keeps no current item, which would stay focused ever after.
    QTRY_VERIFY(!list->currentIndex().isValid());
    QCOMPARE(focusedObjects(form()), QStringList{u"CmbBulan"_s});
    QVERIFY(giveKeyboardTo(form()));
    // Opened again, the list starts at the drop-down's item.
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Down, Qt::AltModifier));
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->currentIndex().row(), 1);
    QVERIFY(press(Qt::Key_Escape));
    QTRY_VERIFY(!list->isVisible());
}

// A closed list's selection is the drop-down's own item, what the field shows, or none: a
// screen reader (Orca 48) takes a closed drop-down's value from it. Its current item stays
// away, as it would be told as focused.
void AccessibilityTest::aClosedListsSelectionIsTheDropDownsItem() {
    DropDown *brand = dropDown(u"Cmbomerk"_s);
    brand->setFocus();
    // A screen reader reading the drop-down's children builds the list.
    QVERIFY(accessibleOf(brand)->child(0));
    QAbstractItemView *list = brand->list();
    const auto selectedRows = [list] {
        QList<int> rows;
        for (const QModelIndex &index : list->selectionModel()->selectedIndexes())
            rows.append(index.row());
        return rows;
    };
    QCOMPARE(selectedRows(), QList<int>{0});
    QVERIFY(type(u"h"_s));
    QCOMPARE(brand->text(), u"hONDA"_s);
    QCOMPARE(selectedRows(), QList<int>{1});
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(selectedRows(), QList<int>{2});
    QVERIFY(press(Qt::Key_Backspace));
    QVERIFY(type(u"x"_s));
    QCOMPARE(brand->selectedIndex(), -1);
    QCOMPARE(selectedRows(), QList<int>{});
    QVERIFY(!list->currentIndex().isValid());
    QCOMPARE(focusedObjects(form()), QStringList{u"Cmbomerk"_s});
}

void AccessibilityTest::dropDownFieldSpeaksForItsDropDown() {
    const QList<std::pair<QString, QString>> labelled{{u"Cmbomerk"_s, u"Merk Kendaraan"_s},
                                                      {u"CmbBulan"_s, u"Bulan"_s},
                                                      {u"CboPilihBulan"_s, u"Pilih Bulan"_s}};
    for (const auto &[name, label] : labelled) {
        DropDown *target = dropDown(name);
        QCOMPARE(accessibleOf(target)->role(), QAccessible::ComboBox);
        QCOMPARE(accessibleOf(target)->text(QAccessible::Name), label);
        QAccessibleInterface *field = fieldOf(target);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), label);
        QVERIFY(field->state().editable);
        QVERIFY(!field->state().focusable);
        QCOMPARE(field->parent()->object(), target);
    }
    // What the chart shows stays the month drop-down's description, and its field's.
    DropDown *chartMonth = dropDown(u"CboPilihBulan"_s);
    QCOMPARE(accessibleOf(chartMonth)->text(QAccessible::Description), QString());
    writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MARET"_s, u"12"_s});
    chartMonth->setFocus();
    QVERIFY(type(u"mar"_s));
    const QString result = u"Grafik Total Jumlah Penjualan: MARET 12"_s;
    QCOMPARE(accessibleOf(chartMonth)->text(QAccessible::Description), result);
    QCOMPARE(fieldOf(chartMonth)->text(QAccessible::Description), result);
    // A reset removes the bar, and the description with it.
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(accessibleOf(chartMonth)->text(QAccessible::Description), QString());
}

void AccessibilityTest::dropDownValueIsTheItemsOwnText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("comeBack"); // Tab away and back
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read"); // what the field reads

    QTest::newRow("a completion") << u"s"_s << false << u"sUZUKI"_s << u"SUZUKI"_s << u"SUZUKI"_s;
    QTest::newRow("a completion, come back to")
        << u"s"_s << true << u"sUZUKI"_s << u"SUZUKI"_s << u"SUZUKI"_s;
    QTest::newRow("an item typed in another case")
        << u"honda"_s << false << u"honda"_s << u"HONDA"_s << u"HONDA"_s;
    QTest::newRow("a text naming no item") << u"xyz"_s << true << u"xyz"_s << u"xyz"_s << u"xyz"_s;
    QTest::newRow("an item and more")
        << u"hondas"_s << false << u"hondas"_s << u"hondas"_s << u"hondas"_s;
}

void AccessibilityTest::dropDownValueIsTheItemsOwnText() {
    QFETCH(QString, typed);
    QFETCH(bool, comeBack);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    QFETCH(QString, read);

    DropDown *brand = dropDown(u"Cmbomerk"_s);
    brand->setFocus();
    QVERIFY(type(typed));
    if (comeBack) {
        QVERIFY(press(Qt::Key_Tab));
        QVERIFY(press(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(QApplication::focusWidget(), brand);
    }
    QCOMPARE(brand->text(), shown);
    QCOMPARE(accessibleOf(brand)->text(QAccessible::Value), value);
    // The field reads with as many characters as it shows, only their case may differ.
    QAccessibleInterface *field = fieldOf(brand);
    QCOMPARE(field->text(QAccessible::Value), read);
    QAccessibleTextInterface *text = field->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), shown.size());
    QCOMPARE(text->text(0, text->characterCount()), read);
    QCOMPARE(text->text(1, 3), read.mid(1, 2));
}

// What a drop-down selects itself only lets the next letter replace it: the whole text the focus
// selects on its way in, and the part a completion adds. Neither is told as a selection, which a
// screen reader would announce as selected, and as unselected once it goes.
void AccessibilityTest::selectionTheDropDownMadeIsNotReported() {
    DropDown *month = dropDown(u"CmbBulan"_s);
    dropDown(u"Cmbomerk"_s)->setFocus();
    QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), month);
    QAccessibleTextInterface *text = fieldOf(month)->textInterface();
    QVERIFY(text);
    QVERIFY(month->lineEdit()->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
    // A selection the user changes is reported.
    QVERIFY(press(Qt::Key_Left, Qt::ShiftModifier));
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 6));
    // The part a completion adds is selected, so that typing goes on replacing it, but not told.
    QVERIFY(press(Qt::Key_Tab, Qt::ShiftModifier));
    QVERIFY(press(Qt::Key_Tab));
    QVERIFY(type(u"ju"_s));
    QCOMPARE(month->text(), u"juNI"_s);
    QCOMPARE(month->lineEdit()->selectedText(), u"NI"_s);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), month->lineEdit()->cursorPosition());
    // Extended by the user, it is the user's.
    QVERIFY(press(Qt::Key_Left, Qt::ShiftModifier));
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 4));
}

void AccessibilityTest::dropDownFieldReadsAndEditsLikeTheField() {
    DropDown *brand = dropDown(u"Cmbomerk"_s);
    QSignalSpy changed(brand, &DropDown::changed);
    QAccessibleInterface *field = fieldOf(brand);
    QAccessibleTextInterface *text = field->textInterface();
    QAccessibleEditableTextInterface *editable = field->editableTextInterface();
    QVERIFY(text && editable);
    QCOMPARE(text->characterCount(), 7);
    QCOMPARE(text->text(1, 4), u"Pil"_s);
    // Offsets past the text, and -1 as the end, stand for the text's end.
    QCOMPARE(text->text(4, -1), u"ih-"_s);
    QCOMPARE(text->text(-3, 99), u"-Pilih-"_s);
    // Each character lies inside the field, left of the next, and is found where it lies.
    const QRect fieldOnScreen(brand->lineEdit()->mapToGlobal(QPoint(0, 0)),
                              brand->lineEdit()->size());
    int lastLeft = -1;
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect character = text->characterRect(i);
        QVERIFY2(fieldOnScreen.contains(character), qPrintable(QString::number(i)));
        QVERIFY(character.left() > lastLeft);
        lastLeft = character.left();
        // Within a pixel: the narrowest characters here are two pixels wide.
        const int found = text->offsetAtPoint(character.center());
        QVERIFY2(std::abs(found - i) <= 1, qPrintable(QString::number(found)));
    }
    QVERIFY(text->characterRect(7).isEmpty());

    // An edit from assistive technology is made as the user's: the drop-down follows it.
    editable->replaceText(0, text->characterCount(), u"yamaha"_s);
    QCOMPARE(brand->text(), u"yamaha"_s);
    QCOMPARE(brand->selectedIndex(), 2);
    QCOMPARE(changed.count(), 1);
    editable->deleteText(0, 1);
    QCOMPARE(brand->text(), u"amaha"_s);
    QCOMPARE(brand->selectedIndex(), -1);
    editable->insertText(0, u"Y"_s);
    QCOMPARE(brand->text(), u"Yamaha"_s);
    QCOMPARE(brand->selectedIndex(), 2);
    QCOMPARE(changed.count(), 3);
    field->setText(QAccessible::Value, u"SUZUKI"_s);
    QCOMPARE(brand->selectedIndex(), 3);
    QCOMPARE(changed.count(), 4);
}

void AccessibilityTest::enterShowsThePickedItemBeforeTheListCloses() {
    // A screen reader announces the drop-down when the focus comes back from its list: by then
    // it shows the item picked, so the item is not announced a second time as a change.
    DropDown *month = dropDown(u"CmbBulan"_s);
    month->setFocus();
    QSignalSpy changed(month, &DropDown::changed);
    QVERIFY(press(Qt::Key_Down, Qt::AltModifier));
    QAbstractItemView *list = month->view();
    QTRY_VERIFY(list->isVisible());
    QString shownWhenClosed;
    struct HideWatcher : QObject {
        DropDown *dropDown;
        QString *shown;
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Hide && shown->isNull())
                *shown = dropDown->text();
            return false;
        }
    } watcher;
    watcher.dropDown = month;
    watcher.shown = &shownWhenClosed;
    list->window()->installEventFilter(&watcher);
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Return));
    QTRY_VERIFY(!list->isVisible());
    list->window()->removeEventFilter(&watcher);
    QCOMPARE(shownWhenClosed, u"MARET"_s);
    QCOMPARE(month->selectedIndex(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(QApplication::focusWidget(), month);
}

void AccessibilityTest::gridReadsEmptyCellsAndComesBackToItsCell() {
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MARET"_s, u"12"_s});
    QAccessibleTableInterface *table = accessibleOf(grid)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), u"MARET"_s);
    // Empty cells are read as empty, and still show nothing.
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), u"kosong"_s);
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), u"kosong"_s);
    QCOMPARE(grid->model()->index(1, 1).data().toString(), QString());

    dropDown(u"Cmbomerk"_s)->setFocus();
    for (int i = 0; i < 3; ++i)
        QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Right));
    const QModelIndex cell = grid->currentIndex();
    QCOMPARE(std::pair(cell.row(), cell.column()), std::pair(1, 2));
    QVERIFY(table->cellAt(1, 2)->state().focused);
    // Left, the grid holds no current cell, so none is focused; back, it is on the same one.
    QVERIFY(press(Qt::Key_Tab));
    QVERIFY(!grid->currentIndex().isValid());
    QVERIFY(!table->cellAt(1, 2)->state().focused);
    QVERIFY(press(Qt::Key_Tab, Qt::ShiftModifier));
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex(), cell);
    QVERIFY(table->cellAt(1, 2)->state().focused);
}

void AccessibilityTest::saveResetAndChartAreAnnounced() {
    Announcer *told = announcer();
    QVERIFY(told);
    // Nothing is said before a command, and nothing is drawn ever.
    QCOMPARE(told->message(), QString());
    QCOMPARE(told->lastVoice(), nullptr);

    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    QCOMPARE(told->message(), u"Disimpan: HONDA, MARET, 12"_s);
    QWidget *voice = told->lastVoice();
    QVERIFY(voice && voice->isVisible());
    QAccessibleInterface *notification = accessibleOf(voice);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), u"Disimpan: HONDA, MARET, 12"_s);
    QVERIFY(!notification->state().invisible);
    QVERIFY(voice->geometry().isEmpty());
    QCOMPARE(voice->focusPolicy(), Qt::NoFocus);
    QCOMPARE(voice->window(), form());

    // The quantity as it was typed, as the list holds it.
    QVERIFY(saveEntry(form(), 2, 3, u"+4"_s));
    QCOMPARE(told->message(), u"Disimpan: YAMAHA, MARET, +4"_s);

    QVERIFY(chartByArrowKeys(3));
    QCOMPARE(toldOfTheChart(), u"Grafik Total Jumlah Penjualan: MARET 16"_s);
    QVERIFY(chartByArrowKeys(7));
    QCOMPARE(toldOfTheChart(), u"Grafik Total Jumlah Penjualan: JULI 0"_s);

    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);
    QCOMPARE(told->message(), u"Daftar Penjualan dikosongkan"_s);
}

// A screen reader reads a notification as it comes to it, which may be after later ones came:
// each message keeps its notification, with its own text, until a few more have been said.
void AccessibilityTest::eachMessageIsReadAsItWasSaid() {
    Announcer *told = announcer();
    // Saves, each told on every Qt (a month charted from Pilih Bulan is heard, from Qt 6.8 on,
    // as its new description instead).
    const auto save = [&](int quantity) {
        return saveEntry(form(), 1, 3, QString::number(quantity)) && told->lastVoice();
    };
    QList<QWidget *> voices;
    for (int quantity = 1; quantity <= Announcer::kVoices; ++quantity) {
        QVERIFY(save(quantity));
        voices.append(told->lastVoice());
    }
    for (int quantity = 1; quantity <= Announcer::kVoices; ++quantity) {
        const QString said = accessibleOf(voices[quantity - 1])->text(QAccessible::Name);
        QCOMPARE(said, u"Disimpan: HONDA, MARET, %1"_s.arg(quantity));
        QVERIFY(voices[quantity - 1]->isVisible());
    }
    // The next message takes the turn of the oldest.
    QVERIFY(save(Announcer::kVoices + 1));
    QCOMPARE(told->lastVoice(), voices.front());
    // Where a screen reader would review what has no size (Orca 48, with Qt 6.8), they are in
    // a part of the window that is never shown to it.
    if constexpr (Announcer::kNotificationsOutOfReview) {
        QAccessibleInterface *room = accessibleOf(voices.front())->parent();
        QVERIFY(room);
        QVERIFY(room->state().invisible);
    }
}

void AccessibilityTest::undoAndRedoAreAnnouncedByTheirStep() {
    Announcer *told = announcer();
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    QTest::mouseClick(control<QPushButton>(u"BtnReset"_s), Qt::LeftButton);

    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(told->message(), u"Diurungkan: Reset"_s);
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(told->message(), u"Diurungkan: Simpan HONDA, MARET, 12"_s);
    QCOMPARE(form()->salesList().Baris(), std::size_t{1});
    // With nothing left to undo the key does nothing, and nothing new is said.
    QVERIFY(press(QKeySequence::Undo));
    QCOMPARE(told->message(), u"Diurungkan: Simpan HONDA, MARET, 12"_s);

    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(told->message(), u"Diulangi: Simpan HONDA, MARET, 12"_s);
    QVERIFY(press(QKeySequence::Redo));
    QCOMPARE(told->message(), u"Diulangi: Reset"_s);
    QCOMPARE(form()->salesList().Baris(), std::size_t{1});
}

void AccessibilityTest::sameResultTwiceIsAnnouncedTwice() {
    // A screen reader speaks a notification as it appears: each announcement appears anew.
    Announcer *told = announcer();
    ShowCounter counter(told);
    auto *reset = control<QPushButton>(u"BtnReset"_s);
    QTest::mouseClick(reset, Qt::LeftButton);
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(counter.shown, 2);
    QCOMPARE(told->message(), u"Daftar Penjualan dikosongkan"_s);
}

void AccessibilityTest::aCommandThatFailsAnnouncesNothing() {
    Announcer *told = announcer();
    // A refused entry is told by its dialog.
    const auto refused = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); });
    QVERIFY(refused);
    QCOMPARE(told->message(), QString());
    QCOMPARE(told->lastVoice(), nullptr);
    // So is a quantity that is no integer, which leaves the chart and its description.
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    QVERIFY(chartByArrowKeys(3));
    const QString charted = u"Grafik Total Jumlah Penjualan: MARET 12"_s;
    QCOMPARE(toldOfTheChart(), charted);
    const QString toldLast = told->message();
    QVERIFY(fillEntry(form(), 1, 4, u"abc"_s));
    const auto failed = answerMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(u"BtnSimpan"_s), Qt::LeftButton); });
    QVERIFY(failed);
    QCOMPARE(failed->text, u"'abc' is not a valid integer value."_s);
    QCOMPARE(told->message(), toldLast);
    DropDown *chartMonth = dropDown(u"CboPilihBulan"_s);
    QCOMPARE(accessibleOf(chartMonth)->text(QAccessible::Description), charted);
    QVERIFY(giveKeyboardTo(form()));
    QVERIFY(chartByArrowKeys(4));
    QCOMPARE(toldOfTheChart(), u"Grafik Total Jumlah Penjualan: APRIL 0"_s);
}

bool AccessibilityTest::chartByArrowKeys(int month) {
    DropDown *chartMonth = dropDown(u"CboPilihBulan"_s);
    chartMonth->setFocus();
    HELPER_TRY_VERIFY(chartMonth->hasFocus());
    while (chartMonth->selectedIndex() > 0)
        HELPER_VERIFY(press(Qt::Key_Up));
    while (chartMonth->selectedIndex() < month)
        HELPER_VERIFY(press(Qt::Key_Down));
    return true;
}

// A letter typed into a drop-down is told as the item it completes, in the item's own case, as
// a pick is: once for each item the typing reaches, and not for a text that names none.
void AccessibilityTest::aTypedLetterIsToldAsTheItemItCompletes() {
    Announcer *told = itemAnnouncer();
    QVERIFY(told);
    ItemsTold counter(told);
    DropDown *month = dropDown(u"CmbBulan"_s);
    month->setFocus();
    QVERIFY(type(u"m"_s));
    QCOMPARE(month->text(), u"mARET"_s);
    QCOMPARE(told->message(), u"MARET"_s);
    QCOMPARE(counter.count(), 1);
    QAccessibleInterface *notification = accessibleOf(told->lastVoice());
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), u"MARET"_s);
    // Said as it is: a screen reader names a notification, but not a status bar's message. The
    // status bar is no part of the window to review: it is never shown to assistive technology.
    QAccessibleInterface *bar = notification->parent();
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QVERIFY(bar->state().invisible);
    QVERIFY(told->lastVoice()->geometry().isEmpty());
    QVERIFY(told->lastVoice()->parentWidget()->geometry().isEmpty());
    QVERIFY(type(u"ar"_s));
    QCOMPARE(counter.count(), 1);
    for (int i = 0; i < 3; ++i)
        QVERIFY(press(Qt::Key_Backspace));
    QVERIFY(type(u"e"_s));
    QCOMPARE(month->text(), u"meI"_s);
    QCOMPARE(told->message(), u"MEI"_s);
    QCOMPARE(counter.count(), 2);
    QVERIFY(type(u"x"_s));
    QCOMPARE(month->selectedIndex(), -1);
    QCOMPARE(counter.count(), 2);
    // Nothing goes to the announcer of the commands.
    QCOMPARE(announcer()->message(), QString());
}

// An arrow key's pick in a closed drop-down is told as the item where the screen reader reads
// no change of the field's text (Orca 48), through an announcement that only such a reader hears:
// from Qt 6.8 on. Before, Orca 43 reads the field's new text, and nothing more is told.
void AccessibilityTest::anArrowKeysPickIsToldAsTheItem() {
    Announcer *told = itemAnnouncer();
    ItemsTold counter(told);
    DropDown *brand = dropDown(u"Cmbomerk"_s);
    brand->setFocus();
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(brand->text(), u"HONDA"_s);
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(brand->text(), u"HONDA"_s);
    if constexpr (Announcer::kPlainIsAnnouncementEvent) {
        QCOMPARE(told->message(), u"HONDA"_s);
        QCOMPARE(counter.count(), 3);
    } else {
        QCOMPARE(counter.count(), 0);
    }
    // Up on the first item picks nothing, and nothing is told.
    QVERIFY(press(Qt::Key_Up));
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(brand->selectedIndex(), 0);
    const int toldBefore = counter.count();
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(counter.count(), toldBefore);
    // A pick from the open list is said with the drop-down as the list closes, not told.
    QVERIFY(pickWithKeyboard(brand, 2));
    QCOMPARE(counter.count(), toldBefore);
    QCOMPARE(announcer()->message(), QString());
}

// Taken from the open list, the chart's month comes back into the focus with the result as its
// description, which a screen reader says with it: it is not announced a second time.
void AccessibilityTest::aMonthTakenFromTheListIsToldOnceByTheDropDown() {
    writeTexts(form()->salesListForTesting(), {u"HONDA"_s, u"MARET"_s, u"12"_s});
    DropDown *chartMonth = dropDown(u"CboPilihBulan"_s);
    QVERIFY(pickWithKeyboard(chartMonth, 3));
    const QString result = u"Grafik Total Jumlah Penjualan: MARET 12"_s;
    QCOMPARE(accessibleOf(chartMonth)->text(QAccessible::Description), result);
    QCOMPARE(QApplication::focusWidget(), chartMonth);
    QCOMPARE(announcer()->message(), QString());
    // By the arrow keys the focus stays where it is: the result is announced, or, where a
    // description's change is told with its text, heard as the drop-down's new description
    // alone, not a second time as an announcement.
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(toldOfTheChart(), u"Grafik Total Jumlah Penjualan: APRIL 0"_s);
    if constexpr (Announcer::kDescriptionChangeIsTold)
        QCOMPARE(announcer()->message(), QString());
}

// Coming by Tab into a Jumlah that holds a text, the focus selects it; a screen reader is told of
// that selection after the focus, so that it hears it with the field and not before it.
void AccessibilityTest::jumlahTellsWhatTheFocusSelectsAfterTheFocus() {
    SKIP_UNLESS_ASSISTIVE_TECHNOLOGY_LISTENS();
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    quantity->setText(u"abc"_s);
    control<QWidget>(u"CmbBulan"_s)->setFocus();
    ToldEvents events([](QAccessibleEvent *event) {
        if (!event->object() || event->object()->objectName() != u"EdtJumlah"_s)
            return QString();
        if (event->type() == QAccessible::Focus)
            return u"focus"_s;
        return event->type() == QAccessible::TextSelectionChanged ? u"selection"_s : QString();
    });
    const QStringList &told = events.told();
    QVERIFY(press(Qt::Key_Tab));
    QTRY_COMPARE(told.value(told.size() - 1), u"selection"_s);
    QVERIFY(told.contains(u"focus"_s));
    QVERIFY(told.lastIndexOf(u"selection"_s) > told.indexOf(u"focus"_s));
    QCOMPARE(quantity->selectedText(), u"abc"_s);
    QAccessibleTextInterface *text = accessibleOf(quantity)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->selectionCount(), 1);
}

// A screen reader reads a field run by run of its text attributes: the fields have none, in one
// run of the whole text. In runs of no characters, Orca reads them one character short.
void AccessibilityTest::fieldsReadAsOneRunOfText_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Jumlah") << u"EdtJumlah"_s;
    QTest::newRow("a drop-down's field") << u"Cmbomerk"_s;
}

void AccessibilityTest::fieldsReadAsOneRunOfText() {
    QFETCH(QString, name);
    QLineEdit *field = inputField(name);
    field->setText(u"abc"_s);
    QAccessibleInterface *accessible = accessibleOf(field);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    for (int offset = 0; offset < 3; ++offset) {
        int start = -1;
        int end = -1;
        QCOMPARE(text->attributes(offset, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(0, 3));
    }
    if (name == u"EdtJumlah"_s) {
        QCOMPARE(accessible->text(QAccessible::Name), u"Jumlah"_s);
        QCOMPARE(accessible->text(QAccessible::Value), u"abc"_s);
        field->setFocus();
        QTRY_VERIFY(accessible->state().focused);
    }
}

void AccessibilityTest::windowIsDescribedByTheProgramsName() {
    QAccessibleInterface *window = accessibleOf(form());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Form1"_s);
    QCOMPARE(window->text(QAccessible::Description), u"Penjualan Kendaraan"_s);
    QCOMPARE(form()->windowTitle(), u"Form1"_s);
}

// Leaving a filled Jumlah, its selection goes: that is not told, as the drop-downs tell none. A
// screen reader would say "unselected" before it names the next control.
void AccessibilityTest::leavingJumlahTellsNoSelectionGoing() {
    SKIP_UNLESS_ASSISTIVE_TECHNOLOGY_LISTENS();
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    quantity->setText(u"abc"_s);
    control<QWidget>(u"CmbBulan"_s)->setFocus();
    ToldEvents events([](QAccessibleEvent *event) {
        if (event->type() == QAccessible::TextSelectionChanged && event->object() &&
            event->object()->objectName() == u"EdtJumlah"_s)
            return u"selection"_s;
        return event->type() == QAccessible::Focus ? u"focus"_s : QString();
    });
    QStringList &told = events.told();
    // In, the selection is told once, after the focus.
    QVERIFY(press(Qt::Key_Tab));
    QCOMPARE(quantity->selectedText(), u"abc"_s);
    QTRY_COMPARE(told.value(told.size() - 1), u"selection"_s);
    QCOMPARE(told.count(u"selection"_s), 1);
    QVERIFY(told.indexOf(u"selection"_s) > told.indexOf(u"focus"_s));
    told.clear();
    // Out, nothing of it.
    QVERIFY(press(Qt::Key_Tab));
    QTRY_VERIFY(told.contains(u"focus"_s));
    QVERIFY(!quantity->hasSelectedText());
    QVERIFY2(!told.contains(u"selection"_s), qPrintable(told.join(u' ')));
}

// Jumlah's own undo and redo change its text without Qt telling of it: the field tells the
// change, and the text it leaves is said as a typed letter's item is ("kosong" for none).
void AccessibilityTest::jumlahsOwnUndoIsToldAsTheTextItLeaves() {
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    quantity->setFocus();
    QTRY_VERIFY(quantity->hasFocus());
    QVERIFY(type(u"12"_s));
    Announcer *told = itemAnnouncer();
    ItemsTold counter(told);
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(quantity->text(), QString());
    QCOMPARE(told->message(), u"kosong"_s);
    QVERIFY(press(Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(quantity->text(), u"12"_s);
    QCOMPARE(told->message(), u"12"_s);
    QCOMPARE(counter.count(), 2);
    // A drop-down's as the item it comes back to, in the item's own case.
    DropDown *brand = dropDown(u"Cmbomerk"_s);
    brand->setFocus();
    QTRY_VERIFY(brand->hasFocus());
    QVERIFY(type(u"y"_s));
    QCOMPARE(brand->text(), u"yAMAHA"_s);
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(brand->text(), u"-Pilih-"_s);
    QCOMPARE(told->message(), u"-Pilih-"_s);
    QVERIFY(press(Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(told->message(), u"YAMAHA"_s);
    // The selection the undo brings back is the one the focus made, the drop-down's own.
    QVERIFY(press(Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(brand->lineEdit()->hasSelectedText());
    QVERIFY(brand->selectionIsOwn());
}

// Jumlah holds one line, whatever line breaks a paste left in it: a screen reader's line is all
// of it, as the field shows it.
void AccessibilityTest::jumlahReadsAsOneLine() {
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    quantity->setText(u"HONDA\tMARET\t12\nYAMAHA\tMEI\t3"_s);
    QAccessibleTextInterface *text = accessibleOf(quantity)->textInterface();
    const int count = text->characterCount();
    for (const int offset : {0, 5, 16, count - 1, count}) {
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                 quantity->text());
        QCOMPARE(std::pair(start, end), std::pair(0, count));
        QCOMPARE(text->textAfterOffset(offset, QAccessible::LineBoundary, &start, &end), QString());
        QCOMPARE(text->textBeforeOffset(offset, QAccessible::LineBoundary, &start, &end),
                 QString());
    }
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), u"HONDA"_s);
}

void AccessibilityTest::jumlahSaysTheBlanksSpeechWouldDrop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::newRow("one blank") << u" "_s << u"(1 spasi)"_s;
    QTest::newRow("a blank after the digits") << u"7 "_s << u"7 (1 spasi)"_s;
    QTest::newRow("blanks between digits are heard") << u"1 2"_s << QString();
    QTest::newRow("plain digits") << u"12"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void AccessibilityTest::jumlahSaysTheBlanksSpeechWouldDrop() {
    QFETCH(QString, text);
    QFETCH(QString, description);
    auto *quantity = control<QLineEdit>(u"EdtJumlah"_s);
    quantity->setText(text);
    QAccessibleInterface *accessible = accessibleOf(quantity);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QCOMPARE(accessible->text(QAccessible::Value), text);
}

// The brand column takes no cursor: Left against it stays, and says the row's brand, what is to
// the left, as the list reads it ("kosong" for a row without an entry). Left elsewhere says it not.
void AccessibilityTest::leftAgainstTheBrandColumnSaysTheBrand() {
    QVERIFY(saveEntry(form(), 2, 3, u"12"_s));
    auto *grid = control<QTableView>(u"StringGridPenjualan"_s);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    Announcer *told = itemAnnouncer();
    ItemsTold counter(told);
    QCOMPARE(grid->currentIndex().column(), 1);
    QVERIFY(press(Qt::Key_Left));
    QCOMPARE(grid->currentIndex().column(), 1);
    QCOMPARE(told->message(), u"YAMAHA"_s);
    QCOMPARE(counter.count(), 1);
    QVERIFY(press(Qt::Key_Right));
    QVERIFY(press(Qt::Key_Left));
    QCOMPARE(grid->currentIndex().column(), 1);
    QCOMPARE(counter.count(), 1);
    QVERIFY(press(Qt::Key_Down));
    QVERIFY(press(Qt::Key_Left));
    QCOMPARE(told->message(), u"kosong"_s);
    QCOMPARE(counter.count(), 2);
    // Shift with Left selects; it is not the cursor meeting the column.
    QVERIFY(press(Qt::Key_Left, Qt::ShiftModifier));
    QCOMPARE(counter.count(), 2);
}

// Typed into Pilih Bulan, the letter that reaches a month says its item and the chart's result;
// the letters typed on that leave the month as it was chart it again and say nothing new.
void AccessibilityTest::letterTypedOnTheChartedMonthSaysNothingNew() {
    if constexpr (Announcer::kDescriptionChangeIsTold)
        QSKIP("from Qt 6.8 on the result is heard as Pilih Bulan's new description");
    QVERIFY(saveEntry(form(), 1, 3, u"12"_s));
    DropDown *chartMonth = dropDown(u"CboPilihBulan"_s);
    chartMonth->setFocus();
    QTRY_VERIFY(chartMonth->hasFocus());
    Announcer *told = announcer();
    ShowCounter counter(told);
    QVERIFY(type(u"m"_s));
    QCOMPARE(told->message(), u"Grafik Total Jumlah Penjualan: MARET 12"_s);
    QCOMPARE(counter.shown, 1);
    QVERIFY(type(u"ar"_s));
    QCOMPARE(chartMonth->text(), u"marET"_s);
    QCOMPARE(counter.shown, 1);
    // The next month is said again.
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(told->message(), u"Grafik Total Jumlah Penjualan: APRIL 0"_s);
    QCOMPARE(counter.shown, 2);
}

// A month charted changes the chart's points, title and axis, and its description is told once:
// a screen reader told of each step takes a few months typed in a row for a flood of events,
// and drops the announcements among them.
void AccessibilityTest::chartingAMonthChangesTheChartsDescriptionOnce() {
    SKIP_UNLESS_ASSISTIVE_TECHNOLOGY_LISTENS();
    ToldEvents events([](QAccessibleEvent *event) {
        return event->type() == QAccessible::DescriptionChanged && event->object() &&
                       event->object()->objectName() == u"ChartGrafik"_s
                   ? u"described"_s
                   : QString();
    });
    QVERIFY(chartByArrowKeys(3));
    QCOMPARE(events.told().size(), 3); // JANUARI, FEBRUARI, MARET
    events.told().clear();
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(events.told().size(), 1);
}

WINDOW_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
