// SPDX-License-Identifier: GPL-3.0-or-later
// The list's history kept within what its steps hold: the oldest steps drop out first once
// those left would hold more than the bound, the newest always stays, and the steps kept undo
// and redo as before. A small bound here stands for the program's 160 MB.
#include "history_steps.h"
#include "sales_list.h"

#include "entry_texts.h"

#include <QTest>
#include <QUndoStack>

using namespace Qt::Literals::StringLiterals;

class HistoryBoundTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theOldestStepsDropOutFirst();
    void theNewestStepStaysHoweverMuchItHolds();
    void eachStepKeptUndoesAndRedoesAsBefore();
    void aDroppedStepGivesBackWhatItHeld();

private:
    // `count` entries of the brand written into the list, as saves write them.
    void write(int count, const QString &brand);
    QStringList brands() const;
    std::size_t heldByHistory() const;

    std::unique_ptr<sales::SalesList> m_list;
    std::unique_ptr<QUndoStack> m_history;
};

void HistoryBoundTest::init() {
    m_list = std::make_unique<sales::SalesList>();
    m_list->prepare();
    m_history = std::make_unique<QUndoStack>();
    m_history->setUndoLimit(100);
}

void HistoryBoundTest::write(int count, const QString &brand) {
    for (int i = 0; i < count; ++i)
        QVERIFY(writeTexts(*m_list, {brand, u"MEI"_s, QString::number(i)}));
}

QStringList HistoryBoundTest::brands() const {
    QStringList listed;
    for (std::size_t row = 1; row < m_list->Baris(); ++row)
        listed.append(m_list->cell(0, row));
    listed.removeDuplicates();
    return listed;
}

std::size_t HistoryBoundTest::heldByHistory() const {
    std::size_t held = 0;
    for (int i = 0; i < m_history->count(); ++i)
        held += static_cast<const ListStep *>(m_history->command(i))->heldBytes();
    return held;
}

// Three resets of a thousand entries each, with room for two lists: the first reset drops out,
// and undoing as far as the history goes brings back the second list, never the first.
void HistoryBoundTest::theOldestStepsDropOutFirst() {
    write(1000, u"A"_s);
    pushStep(m_history.get(), new ResetListCommand(m_list.get()));
    const std::size_t list = heldByHistory();
    QVERIFY(list >= 1000 * sizeof(sales::StoredEntry));
    const std::size_t bound = list * 5 / 2;
    write(1000, u"B"_s);
    pushStep(m_history.get(), new ResetListCommand(m_list.get()), bound);
    QCOMPARE(m_history->count(), 2);
    write(1000, u"C"_s);
    pushStep(m_history.get(), new ResetListCommand(m_list.get()), bound);
    QCOMPARE(m_history->count(), 2);
    QVERIFY(heldByHistory() <= bound);
    QCOMPARE(m_history->index(), 2);
    QCOMPARE(m_history->text(1), u"Reset"_s);

    m_history->undo();
    QCOMPARE(brands(), QStringList{u"C"_s});
    m_history->undo();
    QCOMPARE(brands(), QStringList{u"B"_s});
    QVERIFY(!m_history->canUndo());
    m_history->redo();
    m_history->redo();
    QCOMPARE(m_list->entryCount(), 0u);
}

void HistoryBoundTest::theNewestStepStaysHoweverMuchItHolds() {
    write(10, u"A"_s);
    pushStep(m_history.get(), new ResetListCommand(m_list.get()), 1);
    write(100, u"B"_s);
    pushStep(m_history.get(), new ResetListCommand(m_list.get()), 1);
    QCOMPARE(m_history->count(), 1);
    m_history->undo();
    QCOMPARE(m_list->entryCount(), 100u);
}

// Taken over into the history made anew, a save, a removal, a paste undone and a reset each
// stand as they stood: undone and done again, the list goes through the same states.
void HistoryBoundTest::eachStepKeptUndoesAndRedoesAsBefore() {
    const auto saved = [this](const QString &brand) {
        const sales::CheckedFields checked =
            sales::checkEntry({-1, brand, sales::monthNumber(u"JUNI"), u"JUNI", u"7"});
        return new SaveEntryCommand(m_list.get(),
                                    sales::KeptEntry(std::get<sales::CheckedEntry>(checked)));
    };
    write(1000, u"OLD"_s);
    pushStep(m_history.get(), new ResetListCommand(m_list.get()));
    pushStep(m_history.get(), saved(u"S1"_s));
    pushStep(m_history.get(), saved(u"S2"_s));
    pushStep(m_history.get(), saved(u"S3"_s));
    pushStep(m_history.get(),
             new RemoveEntriesCommand(m_list.get(), {{1, 1}}, RemoveEntriesCommand::Kind::Remove));
    sales::StoredEntries pasted;
    for (int i = 0; i < 5; ++i)
        pasted.append(u"P", 6, i, QString::number(i));
    pushStep(m_history.get(), new PasteEntriesCommand(m_list.get(), std::move(pasted)));
    QCOMPARE(brands(), (QStringList{u"S1"_s, u"S3"_s, u"P"_s}));
    // Room for every step but the reset, which drops out as the next save comes.
    pushStep(m_history.get(), saved(u"S4"_s), 10'000);
    QCOMPARE(m_history->count(), 6);
    QCOMPARE(m_history->text(0), u"Simpan S1, JUNI, 7"_s);
    QCOMPARE(m_history->text(4), u"Tempel 5 entri"_s);

    m_history->undo(); // the save of S4
    m_history->undo(); // the paste
    QCOMPARE(brands(), (QStringList{u"S1"_s, u"S3"_s}));
    m_history->undo(); // the removal
    QCOMPARE(brands(), (QStringList{u"S1"_s, u"S2"_s, u"S3"_s}));
    while (m_history->canUndo())
        m_history->undo();
    QCOMPARE(m_list->entryCount(), 0u);
    while (m_history->canRedo())
        m_history->redo();
    QCOMPARE(brands(), (QStringList{u"S1"_s, u"S3"_s, u"P"_s, u"S4"_s}));
    QCOMPARE(m_list->entryCount(), 8u);
}

void HistoryBoundTest::aDroppedStepGivesBackWhatItHeld() {
    write(1, u"KAWASAKI 7"_s);
    // The cell's text is the list's own, shared with the list's table, so that who holds the
    // table can be seen.
    const QString brand = m_list->cell(0, 1);
    QVERIFY(!brand.isDetached());
    pushStep(m_history.get(), new ResetListCommand(m_list.get()));
    QVERIFY2(!brand.isDetached(), "the reset's step holds the list it emptied");
    write(2000, u"B"_s);
    pushStep(m_history.get(), new ResetListCommand(m_list.get()), 1000);
    QVERIFY2(brand.isDetached(), "the first reset dropped out, and the list it held with it");
}

QTEST_GUILESS_MAIN(HistoryBoundTest)
#include "history_bound_test.moc"
