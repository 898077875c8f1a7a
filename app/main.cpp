// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_font.h"
#include "unit1.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QImageReader>
#include <QList>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> heldMessages;

// Qt's messages while the application starts are held back. When Qt finds no display to show
// the window on, its own lines (and its advice to reinstall the program) would be followed by
// an abort and a core dump; the program says so in one line and ends with status 1 instead.
void holdBackAtStart(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fputs("penjualan-kendaraan: tidak ada layar untuk menampilkan jendela\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.append({type, QByteArray(context.category), text});
}

// The icon of every window of the program, from the PNGs built into it (app/CMakeLists.txt).
// They are read as PNG by name: left to tell the format from the contents, the reader would
// first load every image format plugin installed and ask each of them.
QIcon windowIcon() {
    QIcon icon;
    for (const int size : {16, 32}) {
        QImageReader png(u":/icons/%1x%1/apps/org.example.PenjualanKendaraan.png"_s.arg(size),
                         "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(png.read()));
    }
    return icon;
}

} // namespace

int main(int argc, char *argv[]) {
    // The program reads no command line: Qt is given the program's name alone, so none of its
    // options (-reverse, -qwindowtitle, -platform and the like) reaches the window.
    char programName[] = "penjualan-kendaraan";
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    int qtArgc = 1;

    const QtMessageHandler previousHandler = qInstallMessageHandler(holdBackAtStart);
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();

    // Before any widget exists, so that the first frame loads the designed face and no other.
    QApplication::setFont(designedFont(11));
    QApplication::setWindowIcon(windowIcon());

    TForm1 form1;
    form1.show();
    return application.exec();
}
