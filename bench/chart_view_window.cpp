// SPDX-License-Identifier: GPL-3.0-or-later
// The least a charting Qt program shows: one window holding one QChartView with an empty
// chart. Start-up of the real program is measured against this.
#include <QApplication>
#include <QChartView>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QChartView view;
    view.setWindowTitle(u"Form1"_s);
    view.resize(681, 564);
    view.show();
    return application.exec();
}
