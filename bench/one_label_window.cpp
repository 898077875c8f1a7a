// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program that shows text draws: the empty window with one label in the
// designed font. Its first frame pays what any text costs (the font database, one face, its
// glyphs), which the empty window does not.
#include "designed_font.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setFont(designedFont(11));
    QWidget window;
    window.setWindowTitle(u"Form1"_s);
    window.resize(681, 564);
    QLabel label(u"Penjualan Kendaraan 2013"_s, &window);
    label.move(16, 504);
    window.show();
    return application.exec();
}
