// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program shows: one empty window of the program's size and title.
// Start-up of the real program is measured against this.
#include <QApplication>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Form1"_s);
    window.resize(681, 564);
    window.show();
    return application.exec();
}
