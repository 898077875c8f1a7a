// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start-up: its window as plain Qt widgets would build it, each
// with its defaults. The same controls at the same places, with the same texts and fonts, the
// three drop-downs editable with their items, the list a QTableView over a QStandardItemModel
// that holds the header texts and four empty rows, and an empty widget where the chart stands.
// What the program does beyond this (its own drop-downs, grid, chart and styles) is what its
// start-up is measured for.
#include "designed_font.h"
#include "month_list.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Widget, typename... Args>
Widget *place(QWidget *parent, QRect geometry, Args &&...args) {
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setGeometry(geometry);
    return widget;
}

QComboBox *placeDropDown(QWidget *parent, QRect geometry, const QStringList &items) {
    auto *dropDown = place<QComboBox>(parent, geometry);
    dropDown->setEditable(true);
    dropDown->addItems(items);
    return dropDown;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setFont(designedFont(11));
    QWidget window;
    window.setWindowTitle(u"Form1"_s);
    window.move(192, 114);
    window.resize(681, 564);

    auto *credit = place<QLabel>(&window, {16, 504, 229, 20}, u"Penjualan Kendaraan 2013"_s);
    QFont creditFont = designedFont(16);
    creditFont.setBold(true);
    credit->setFont(creditFont);

    QStringList months;
    for (const QLatin1StringView month : sales::kMonthItems)
        months.append(month);

    auto *entry = place<QGroupBox>(&window, {16, 8, 281, 153}, u"Data Penjualan 2013"_s);
    placeDropDown(entry, {104, 24, 145, 21}, {u"-Pilih-"_s, u"HONDA"_s, u"YAMAHA"_s, u"SUZUKI"_s});
    placeDropDown(entry, {104, 64, 145, 21}, months);
    place<QLineEdit>(entry, {104, 112, 137, 21});
    place<QLabel>(entry, {16, 24, 79, 13}, u"Merk Kendaraan"_s);
    place<QLabel>(entry, {16, 72, 27, 13}, u"Bulan"_s);
    place<QLabel>(entry, {16, 120, 33, 13}, u"Jumlah"_s);

    auto *listBox = place<QGroupBox>(&window, {312, 8, 337, 505}, u"Daftar Penjualan"_s);
    QStandardItemModel list(4, 3);
    list.setHorizontalHeaderLabels({u"Merk Kendaraan"_s, u"Bulan"_s, u"Jumlah"_s});
    auto *grid = place<QTableView>(listBox, {8, 24, 321, 473});
    grid->setModel(&list);
    grid->verticalHeader()->hide();
    const int widths[] = {64, 102, 66};
    for (int column = 0; column < 3; ++column)
        grid->setColumnWidth(column, widths[column]);
    const int heights[] = {24, 24, 23, 24};
    for (int row = 0; row < 4; ++row)
        grid->setRowHeight(row, heights[row]);

    auto *commands = place<QGroupBox>(&window, {24, 168, 257, 65}, u"Tombol"_s);
    place<QPushButton>(commands, {32, 24, 83, 25}, u"Simpan"_s);
    place<QPushButton>(commands, {144, 24, 75, 25}, u"Reset"_s);

    auto *chart = place<QGroupBox>(&window, {8, 248, 297, 249}, u"Grafik"_s);
    place<QWidget>(chart, {8, 48, 280, 185});
    placeDropDown(chart, {80, 16, 201, 21}, months);
    place<QLabel>(chart, {16, 24, 49, 13}, u"Pilih Bulan"_s);

    window.show();
    return application.exec();
}
