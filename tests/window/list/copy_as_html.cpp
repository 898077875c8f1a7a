// SPDX-License-Identifier: GPL-3.0-or-later
// Saves entries through the window as a user types them, copies the whole list with Ctrl+A and
// Ctrl+C, and writes the HTML flavour of the clipboard to standard output, byte for byte as a
// receiver gets it; for the tests that read that HTML with other programs' parsers.
//
//   copy_as_html ENTRIES.json > copied.html
//
// ENTRIES.json is an array of {"brand": ..., "month": ..., "quantity": ...}, each text typed
// into its field. Ends with status 1, and says why, when an entry is not listed as typed.

#include "sales_list.h"
#include "window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void fail(const QString &why) {
    std::fprintf(stderr, "copy_as_html: %s\n", qPrintable(why));
    std::exit(1);
}

void typeInto(QWidget *field, const QString &text) {
    field->setFocus();
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (!edit)
        edit = field->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

int main(int argc, char *argv[]) {
    prepareWindowTestEnvironment(argc, argv, 1);
    QApplication application(argc, argv);
    if (argc != 2)
        fail(u"usage: copy_as_html ENTRIES.json"_s);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        fail(u"cannot read "_s + file.fileName());
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();

    const std::unique_ptr<TForm1> form = showNewWindow();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        fail(u"the window never became active"_s);
    const sales::SalesList &list = form->salesListForTesting();
    for (qsizetype row = 1; row <= entries.size(); ++row) {
        const QJsonObject entry = entries[row - 1].toObject();
        const QStringList typed = {entry["brand"_L1].toString(), entry["month"_L1].toString(),
                                   entry["quantity"_L1].toString()};
        typeInto(findControl<QWidget>(form.get(), u"Cmbomerk"_s), typed[0]);
        typeInto(findControl<QWidget>(form.get(), u"CmbBulan"_s), typed[1]);
        typeInto(findControl<QWidget>(form.get(), u"EdtJumlah"_s), typed[2]);
        const auto refused = answerMessageBox([&] {
            QTest::mouseClick(findControl<QPushButton>(form.get(), u"BtnSimpan"_s), Qt::LeftButton);
        });
        if (refused)
            fail(u"entry %1 was refused: %2"_s.arg(row).arg(refused->text));
        for (int column = 0; column < 3; ++column) {
            const QString &listed = list.cell(column, static_cast<std::size_t>(row));
            if (listed != typed[column])
                fail(u"entry %1 lists \"%2\", typed \"%3\""_s.arg(row).arg(listed, typed[column]));
        }
    }

    auto *grid = findControl<QTableView>(form.get(), u"StringGridPenjualan"_s);
    grid->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    if (!copied || !copied->hasHtml())
        fail(u"Ctrl+C put no HTML on the clipboard"_s);
    const QByteArray html = copied->data(u"text/html"_s);
    std::fwrite(html.constData(), 1, static_cast<std::size_t>(html.size()), stdout);
    return 0;
}
