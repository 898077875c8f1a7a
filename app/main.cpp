// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_font.h"
#include "main_window.h"
#include "qt_translation.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QImageReader>
#include <QList>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>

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

// Why Qt could not start, in one line. Qt tells which display plugins (QT_QPA_PLATFORM) it
// could not find at all and which it found but could not start; one found but not started
// found no display to connect to.
QByteArray whyQtCouldNotStart(const QString &fatal) {
    static const QRegularExpression notFound(
        uR"re(Could not find the Qt platform plugin "([^"]*)")re"_s);
    static const QRegularExpression available(
        uR"re(Available platform plugins are: ([^\n]*)\.)re"_s);
    QStringList missing;
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        if (message.category != "qt.qpa.plugin")
            continue;
        if (message.text.contains(u"even though it was found"_s))
            return "tidak ada layar untuk menampilkan jendela";
        if (const QRegularExpressionMatch match = notFound.match(message.text); match.hasMatch())
            missing.append(u'"' + match.captured(1) + u'"');
    }
    if (missing.isEmpty())
        return "tidak ada layar untuk menampilkan jendela";
    QString why =
        u"plugin tampilan Qt %1 (QT_QPA_PLATFORM) tidak ditemukan"_s.arg(missing.join(u", "_s));
    if (const QRegularExpressionMatch match = available.match(fatal); match.hasMatch())
        why += u"; yang tersedia: "_s + match.captured(1);
    return why.toLocal8Bit();
}

// Qt's messages while the application starts are held back. When Qt cannot start, its own
// lines (and its advice to reinstall the program) would be followed by an abort and a core
// dump; the program says what failed in one line and ends with status 1 instead.
void holdBackAtStart(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "penjualan-kendaraan: %s\n", whyQtCouldNotStart(text).constData());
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

    // Before any widget exists: Qt's texts are read as they are needed, and the first frame loads
    // the designed face and no other.
    installQtTranslation();
    QApplication::setFont(designedFont(11));
    QApplication::setWindowIcon(windowIcon());

    TForm1 form1;
    form1.show();
    return application.exec();
}
