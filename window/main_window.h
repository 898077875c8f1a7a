// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <initializer_list>

class Announcer;
class BarChart;
class BarSeries;
class DropDown;
class ListCommands;
class OneLineField;
class QGroupBox;
class QLabel;
class QPushButton;
class QSessionManager;
class QUndoStack;
class SalesGrid;

namespace sales {
class SalesList;
}

// The program's one window: the entry inputs, the sales list, the two commands and the
// month chart, each control at its designed place and size. The window only wires the
// controls to the sales records; the rules live in sales/.
class TForm1 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    static constexpr QPoint kDesignedPosition{192, 114};
    static constexpr QSize kDesignedSize{681, 564}; // outer size, frame included

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    const sales::SalesList &salesList() const { return *m_salesList; }
    // The tests' one way into the list itself, for entries the inputs refuse to make (a
    // quantity that is no integer) or that would take too long to type (a long list).
    sales::SalesList &salesListForTesting() { return *m_salesList; }

    // The four handlers the controls' events run.
    void FormShow(QObject *Sender);
    void BtnSimpanClick(QObject *Sender);
    void BtnResetClick(QObject *Sender);
    void CboPilihBulanChange(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;
    // Closing the window with entries in the list asks first: they are lost with it.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, each group box with what it holds, at their designed places.
    void buildCreditLine();
    void buildEntryInputs(); // "Data Penjualan 2013": brand, month and quantity
    void buildSalesList();   // "Daftar Penjualan": the grid, with undo and redo
    void buildCommands();    // "Tombol": Simpan and Reset
    void buildChart();       // "Grafik": the month to chart and the chart
    void fitFrameToDesignedSize();
    // The desktop's session is ending, the program with it: asks, as a close does, where the
    // desktop lets it ask, and cancels the end of the session when the user keeps the list.
    void commitData(QSessionManager &manager);
    // Each drop-down back at its placeholder, "-Pilih-", in the order given: set, not picked,
    // so no change is raised and the chart stays as it is.
    void showPlaceholders(std::initializer_list<DropDown *> dropDowns);

    sales::SalesList *m_salesList;
    // Saves, resets and the grid's removals, cuts and pastes, for the user to undo and do again.
    QUndoStack *m_history;
    ListCommands *m_listCommands = nullptr; // the grid's cut, copy, paste, removal and menu
    Announcer *m_announcer = nullptr;
    Announcer *m_itemAnnouncer = nullptr; // the items typed letters complete
    // The program is told to end, by the desktop ending its session: the window closes without
    // a question, whatever the list holds.
    bool m_toldToEnd = false;

    QLabel *Label3;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *LblJumlah;
    DropDown *Cmbomerk;
    DropDown *CmbBulan;
    OneLineField *EdtJumlah;
    QGroupBox *GroupBox2;
    SalesGrid *StringGridPenjualan;
    QGroupBox *GroupBox3;
    QPushButton *BtnSimpan;
    QPushButton *BtnReset;
    QGroupBox *GroupBox4;
    QLabel *Label4;
    BarChart *ChartGrafik;
    BarSeries *Series1;
    DropDown *CboPilihBulan;
};
