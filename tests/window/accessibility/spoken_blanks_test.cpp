// SPDX-License-Identifier: GPL-3.0-or-later
// Blanks said in words where speech would drop them.
#include "spoken_blanks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Runs one check over a table of texts, each paired with the words it must be spoken as.
class SpokenBlanksTest : public QObject {
    Q_OBJECT

private slots:
    void blanksAtTheEndsAreNamed_data();
    void blanksAtTheEndsAreNamed();
};

void SpokenBlanksTest::blanksAtTheEndsAreNamed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no blanks") << u"12"_s << u"12"_s;
    QTest::newRow("one blank") << u" "_s << u"(1 spasi)"_s;
    QTest::newRow("three blanks") << u"   "_s << u"(3 spasi)"_s;
    QTest::newRow("after the digits") << u"7 "_s << u"7 (1 spasi)"_s;
    QTest::newRow("before the digits") << u"  7"_s << u"(2 spasi) 7"_s;
    QTest::newRow("both ends") << u" 7 "_s << u"(1 spasi) 7 (1 spasi)"_s;
    // Blanks inside the text stay as they are; only those at the ends are put into words.
    QTest::newRow("between words, a pause") << u"1  2\t3"_s << u"1  2\t3"_s;
    // Kinds are listed in the order they occur. A single tab or line break goes without a number,
    // while a single space is counted as 1 spasi.
    QTest::newRow("kinds in order") << u"\t\n "_s << u"(tab, baris baru, 1 spasi)"_s;
    QTest::newRow("CR LF is one line break") << u"8\r\n"_s << u"8 (baris baru)"_s;
    QTest::newRow("line breaks counted") << u"\n\n"_s << u"(2 baris baru)"_s;
    QTest::newRow("tabs counted") << u"\t\t"_s << u"(2 tab)"_s;
    QTest::newRow("a no-break space is a blank") << u"\u00a0"_s << u"(1 spasi)"_s;
}

void SpokenBlanksTest::blanksAtTheEndsAreNamed() {
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(spokenBlanks(text), spoken);
    // Ties the two functions together: blanks are reported as unspoken exactly where the spoken
    // form differs from the text, so "1  2\t3" must give false.
    QCOMPARE(hasUnspokenBlanks(text), spoken != text);
}

QTEST_GUILESS_MAIN(SpokenBlanksTest)
#include "spoken_blanks_test.moc"
