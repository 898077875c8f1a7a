// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_font.h"
#include "qt_translation.h"
#include "unit1.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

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

    // Before any widget exists: Qt's texts are read as they are needed, and the first frame loads
    // the designed face and no other.
    installQtTranslation();
    QApplication::setFont(designedFont(11));

    TForm1 form1;
    form1.show();
    return application.exec();
}
