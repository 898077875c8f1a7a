// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "accessible_role.h"
#include "announcer.h"
#include "bar_chart.h"
#include "brand_list.h"
#include "designed_font.h"
#include "drop_down.h"
#include "entry_check.h"
#include "group_box_style.h"
#include "history_steps.h"
#include "list_commands.h"
#include "list_editor.h"
#include "message_boxes.h"
#include "month_list.h"
#include "one_line_field.h"
#include "sales_grid.h"
#include "sales_list.h"
#include "spoken_blanks.h"
#include "window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QUndoStack>
#include <QWindow>

#include <array>
#include <cstddef>
#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Widget, typename... Args>
Widget *place(QWidget *parent, const QString &name, QRect geometry, Args &&...args) {
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// Group boxes are drawn as on the designed desktop, the caption on the frame's top line.
QGroupBox *placeGroupBox(QWidget *parent, const QString &name, QRect geometry,
                         const QString &caption) {
    auto *box = place<QGroupBox>(parent, name, geometry, caption);
    box->setStyle(GroupBoxStyle::instance());
    return box;
}

QLabel *placeLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text,
                   QWidget *buddy = nullptr) {
    auto *label = place<QLabel>(parent, name, geometry, text);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    // Labels size themselves to their text, as on the desktop the window was drawn for: the
    // substitute font runs a little wider than the designed one and must not clip it.
    label->resize(label->size().expandedTo(label->sizeHint()));
    return label;
}

DropDown *placeDropDown(QWidget *parent, const QString &name, QRect geometry,
                        const QStringList &items) {
    auto *dropDown = place<DropDown>(parent, name, geometry);
    dropDown->addItems(items);
    dropDown->setSelectedIndex(-1);
    return dropDown;
}

template <std::size_t N> QStringList itemTexts(const std::array<QLatin1StringView, N> &items) {
    QStringList texts;
    for (const QLatin1StringView item : items)
        texts.append(item);
    return texts;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_salesList(new sales::SalesList(this))
    , m_history(new QUndoStack(this)) {
    // The history keeps the last 100 steps, as office programs keep by default: more than a
    // user takes back key by key, and few enough that a reset's step, which holds the whole
    // list it emptied, gives it back once 100 newer steps have come.
    m_history->setUndoLimit(100);
    // The program's window, which a screen reader should announce as one.
    giveAccessibleRole<TForm1, QAccessible::Window>();
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Form1"_s);
    // The title names no program; a screen reader says this after the title.
    setAccessibleDescription(u"Penjualan Kendaraan"_s);
    setFont(designedFont(11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // At the designed place where the window fits on the screen there; on a smaller screen, or
    // one of larger pixels, moved onto it.
    const QScreen *screen = QGuiApplication::screenAt(kDesignedPosition);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    move(screen ? placeWithin({kDesignedPosition, kDesignedSize}, screen->availableGeometry())
                : kDesignedPosition);
    resize(kDesignedSize);

    buildCreditLine();
    buildEntryInputs();
    buildSalesList();
    buildCommands();
    buildChart();
    m_announcer = new Announcer(this);
    new ListEditor(m_salesList, m_listCommands, m_history, m_announcer, this);
    // A letter typed into a drop-down is told as the item it completes, as a pick is.
    m_itemAnnouncer = new Announcer(this, Announcer::Voice::Plain);
    for (DropDown *dropDown : {Cmbomerk, CmbBulan, CboPilihBulan}) {
        connect(dropDown, &DropDown::typedToItem, m_itemAnnouncer, &Announcer::announce);
        // The item an arrow key picks in a closed drop-down Orca 43 reads from the field's new
        // text; Orca 48 reads no text of a field that does not hold the focus, and hears the
        // item as an announcement instead, which Orca 43 does not hear.
        if constexpr (Announcer::kPlainIsAnnouncementEvent)
            connect(dropDown, &DropDown::steppedToItem, m_itemAnnouncer, &Announcer::announce);
    }
    // Left against the list's brand column, which takes no cursor, says the row's brand.
    connect(StringGridPenjualan, &SalesGrid::fixedColumnReached, m_itemAnnouncer,
            &Announcer::announce);
    // An input's own undo and redo are told as the text they leave: a drop-down's as its item.
    connect(EdtJumlah, &OneLineField::typingUndoneOrRedone, m_itemAnnouncer,
            [this](const QString &text) {
                m_itemAnnouncer->announce(text.isEmpty() ? u"kosong"_s : spokenBlanks(text));
            });
    for (DropDown *dropDown : {Cmbomerk, CmbBulan, CboPilihBulan}) {
        connect(dropDown->field(), &OneLineField::typingUndoneOrRedone, m_itemAnnouncer,
                [this, dropDown](const QString &text) {
                    // The drop-down chooses its item from the text once the key is done.
                    const int item = dropDown->itemNamedBy(text);
                    m_itemAnnouncer->announce(item >= 0        ? dropDown->itemText(item)
                                              : text.isEmpty() ? u"kosong"_s
                                                               : text);
                });
    }

    setTabOrder(Cmbomerk, CmbBulan);
    setTabOrder(CmbBulan, EdtJumlah);
    setTabOrder(EdtJumlah, StringGridPenjualan);
    setTabOrder(StringGridPenjualan, BtnSimpan);
    setTabOrder(BtnSimpan, BtnReset);
    setTabOrder(BtnReset, CboPilihBulan);

    connect(BtnSimpan, &QPushButton::clicked, this, [this] { BtnSimpanClick(BtnSimpan); });
    connect(BtnReset, &QPushButton::clicked, this, [this] { BtnResetClick(BtnReset); });
    connect(CboPilihBulan, &DropDown::changed, this,
            [this] { CboPilihBulanChange(CboPilihBulan); });
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::commitData);
#endif
}

void TForm1::buildCreditLine() {
    Label3 = placeLabel(this, u"Label3"_s, {16, 504, 229, 20}, u"Penjualan Kendaraan 2013"_s);
    QFont creditFont = designedFont(16);
    creditFont.setBold(true);
    Label3->setFont(creditFont);
    // The window's background is the button face, so its labels draw in the button's text
    // colour; the credit line draws in its own.
    QPalette creditPalette = Label3->palette();
    creditPalette.setColor(QPalette::WindowText, Qt::red);
    Label3->setPalette(creditPalette);
    Label3->setForegroundRole(QPalette::WindowText);
}

void TForm1::buildEntryInputs() {
    GroupBox1 = placeGroupBox(this, u"GroupBox1"_s, {16, 8, 281, 153}, u"Data Penjualan 2013"_s);
    Cmbomerk =
        placeDropDown(GroupBox1, u"Cmbomerk"_s, {104, 24, 145, 21}, itemTexts(sales::kBrandItems));
    CmbBulan =
        placeDropDown(GroupBox1, u"CmbBulan"_s, {104, 64, 145, 21}, itemTexts(sales::kMonthItems));
    EdtJumlah = place<OneLineField>(GroupBox1, u"EdtJumlah"_s, {104, 112, 137, 21});
    // The first time a line edit is focused Qt reports its caret moving before it reports the
    // focus, and Orca then takes the field for already announced. With the caret placed once
    // here, the first focus moves no caret and the field is announced by its label.
    EdtJumlah->setCursorPosition(0);
    Label1 = placeLabel(GroupBox1, u"Label1"_s, {16, 24, 79, 13}, u"Merk Kendaraan"_s, Cmbomerk);
    Label2 = placeLabel(GroupBox1, u"Label2"_s, {16, 72, 27, 13}, u"Bulan"_s, CmbBulan);
    LblJumlah = placeLabel(GroupBox1, u"LblJumlah"_s, {16, 120, 33, 13}, u"Jumlah"_s, EdtJumlah);
}

void TForm1::buildSalesList() {
    GroupBox2 = placeGroupBox(this, u"GroupBox2"_s, {312, 8, 337, 505}, u"Daftar Penjualan"_s);
    StringGridPenjualan =
        place<SalesGrid>(GroupBox2, u"StringGridPenjualan"_s, {8, 24, 321, 473}, m_salesList);
    StringGridPenjualan->setAccessibleName(u"Daftar Penjualan"_s);
    m_listCommands = new ListCommands(StringGridPenjualan, m_salesList);
    // The rows a step writes entries to (a save, a paste, an undone removal) are scrolled into
    // view once the step is done.
    connect(m_history, &QUndoStack::indexChanged, StringGridPenjualan, &SalesGrid::showNewRows);
    // Undo and redo go in the reverse order of what was done: once a step of the window's is
    // done or undone, the inputs' typing from before it no longer comes first.
    connect(m_history, &QUndoStack::indexChanged, this, [this] {
        for (DropDown *dropDown : {Cmbomerk, CmbBulan, CboPilihBulan})
            dropDown->field()->forgetTyping();
        EdtJumlah->forgetTyping();
    });
    // Every step of the list is undone and done again by the desktop's keys anywhere in the
    // window, and from the grid's context menu.
    QAction *undo = m_history->createUndoAction(this, u"Urungkan"_s);
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = m_history->createRedoAction(this, u"Ulangi"_s);
    // Ctrl+Y as well, which redoes in most programs; on X11 Qt's redo key is Ctrl+Shift+Z alone.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y); !redoKeys.contains(ctrlY))
        redoKeys.append(ctrlY);
    redo->setShortcuts(redoKeys);
    addActions({undo, redo});
    m_listCommands->addWindowCommands({undo, redo});
    // An undo and a redo are told as the save or reset they undo or do again: the step just
    // undone stands at the history's index, the step just done again right below it. The
    // announcer is built with the window, before any command can run.
    connect(undo, &QAction::triggered, this, [this] {
        if (const QUndoCommand *step = m_history->command(m_history->index()))
            m_announcer->announce(Announcer::undone(step->text()));
    });
    connect(redo, &QAction::triggered, this, [this] {
        if (const QUndoCommand *step = m_history->command(m_history->index() - 1))
            m_announcer->announce(Announcer::redone(step->text()));
    });
}

void TForm1::buildCommands() {
    GroupBox3 = placeGroupBox(this, u"GroupBox3"_s, {24, 168, 257, 65}, u"Tombol"_s);
    BtnSimpan = place<QPushButton>(GroupBox3, u"BtnSimpan"_s, {32, 24, 83, 25}, u"Simpan"_s);
    BtnReset = place<QPushButton>(GroupBox3, u"BtnReset"_s, {144, 24, 75, 25}, u"Reset"_s);
    // Return and Enter press the focused button, as Space does.
    for (QPushButton *button : {BtnSimpan, BtnReset})
        button->setAutoDefault(true);
}

void TForm1::buildChart() {
    GroupBox4 = placeGroupBox(this, u"GroupBox4"_s, {8, 248, 297, 249}, u"Grafik"_s);
    ChartGrafik = place<BarChart>(GroupBox4, u"ChartGrafik"_s, {8, 48, 280, 185});
    ChartGrafik->setAccessibleName(u"Grafik"_s);
    Series1 = ChartGrafik->series();
    Series1->setObjectName(u"Series1"_s);
    Series1->setSeriesColor(Qt::red);
    Series1->setMarksVisible(true);
    Series1->setMarkArrowLength(20);
    ChartGrafik->appendTitleLine(u"TChart"_s);
    CboPilihBulan = placeDropDown(GroupBox4, u"CboPilihBulan"_s, {80, 16, 201, 21},
                                  itemTexts(sales::kMonthItems));
    Label4 = placeLabel(GroupBox4, u"Label4"_s, {16, 24, 49, 13}, u"Pilih Bulan"_s, CboPilihBulan);
}

TForm1::~TForm1() {
    // The history goes first of the window's children, and empties itself as it goes: what
    // follows its steps is gone by then, or going.
    disconnect(m_history, nullptr, nullptr, nullptr);
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window coming back from being minimised, not being shown.
    if (event->spontaneous())
        return;
    // The window manager's frame is known once the window is first exposed on the screen.
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
    FormShow(this);
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Nothing is written anywhere: the entries go with the window, and no undo brings them back.
    const std::size_t entries = m_salesList->entryCount();
    if (!m_toldToEnd && entries > 0 && !askToDiscardEntries(this, entries)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::commitData(QSessionManager &manager) {
    // The desktop asks each program before it ends the session, the program with it; Qt then
    // closes the window. Asked as a close asks, where the desktop lets a program ask: Batal
    // keeps the session, and the window with everything in it; Tutup closes the window now,
    // as the button says, whatever the session does next. Where the desktop lets no program
    // ask, as in a shutdown forced on every program, the window closes without a question and
    // the entries are lost, as nothing is written anywhere.
    const std::size_t entries = m_salesList->entryCount();
    if (entries == 0)
        return;
    if (!manager.allowsInteraction()) {
        m_toldToEnd = true;
        return;
    }
    // Cancelled before the interaction is released, so that the desktop hears of it with the
    // end of the interaction: released first, Qt would ask to interact again to tell it.
    if (!askToDiscardEntries(this, entries)) {
        manager.cancel();
        return;
    }
    manager.release();
    m_toldToEnd = true;
    close();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        watched->removeEventFilter(this);
        fitFrameToDesignedSize();
    }
    return QWidget::eventFilter(watched, event);
}

// The designed size is the outer size, frame included: the inside gives way to the frame.
void TForm1::fitFrameToDesignedSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isNull())
        resize(kDesignedSize - frame);
}

void TForm1::showPlaceholders(std::initializer_list<DropDown *> dropDowns) {
    // Item 0 of every list is its placeholder, "-Pilih-".
    for (DropDown *dropDown : dropDowns)
        dropDown->setSelectedIndex(0);
}

void TForm1::FormShow(QObject *) {
    m_salesList->prepare();
    // A list prepared anew has no steps behind it to undo.
    m_history->clear();
    showPlaceholders({Cmbomerk, CmbBulan, CboPilihBulan});
}

void TForm1::BtnSimpanClick(QObject *) {
    const sales::EntryCheck check =
        sales::checkInputs({Cmbomerk->selectedIndex(), Cmbomerk->chosenText(),
                            CmbBulan->selectedIndex(), EdtJumlah->text()});
    if (const auto *refusal = std::get_if<sales::EntryRefusal>(&check)) {
        showEntryRefusal(this, *refusal);
        return;
    }
    const auto &entry = std::get<sales::KeptEntry>(check);
    pushStep(m_history, new SaveEntryCommand(m_salesList, entry));
    showPlaceholders({Cmbomerk, CmbBulan});
    // Emptied as set, not as edited: the field has no typing of its own to undo, and the undo
    // key undoes the save.
    EdtJumlah->setText(QString());
    m_announcer->announce(Announcer::saved(entry.texts));
}

void TForm1::BtnResetClick(QObject *) {
    showPlaceholders({Cmbomerk, CmbBulan, CboPilihBulan});
    EdtJumlah->setText(QString());
    // Resetting a list that holds no entry changes nothing to undo.
    if (m_salesList->Baris() > 1)
        pushStep(m_history, new ResetListCommand(m_salesList));
    else
        m_salesList->prepare();
    Series1->clearPoints();
    CboPilihBulan->setAccessibleDescription({});
    m_announcer->announce(Announcer::emptied());
}

void TForm1::CboPilihBulanChange(QObject *) {
    const int month = CboPilihBulan->selectedIndex();
    if (!sales::isMonthIndex(month))
        return;
    const QString monthName = CboPilihBulan->itemText(month);
    const std::int64_t total = m_salesList->monthTotals().of(month);
    {
        const BarChart::Changes changes(ChartGrafik);
        Series1->clearPoints();
        Series1->addPoint(total, monthName, Qt::black);
        ChartGrafik->clearTitle();
        ChartGrafik->appendTitleLine(u"Grafik Total Jumlah Penjualan"_s);
        ChartGrafik->setLeftAxisTitle(90, u"Jumlah"_s);
    }
    // The month chosen keeps the chart's result as its description, for whoever comes back. A
    // month taken from the open list comes back at once, and is announced with it. Where the
    // description's change is told with its text (Qt 6.8), the screen reader says it for the
    // drop-down that holds the focus: that is how the result is heard then, once.
    const QString result = Announcer::charted(monthName, total);
    CboPilihBulan->setAccessibleDescription(result);
    const bool heardAsDescription =
        Announcer::kDescriptionChangeIsTold && CboPilihBulan->hasFocus();
    // A letter typed on that leaves the month as it was charts it again, but has nothing new
    // to say: the result was said with the letter that reached the month.
    if (!CboPilihBulan->pickedFromTheList() && !heardAsDescription &&
        !CboPilihBulan->typedOnTheSameItem())
        m_announcer->announce(result);
}
