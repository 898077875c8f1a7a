// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

#include <QTest>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void shows() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
