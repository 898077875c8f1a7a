// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    TForm1 form1;
    form1.show();
    return application.exec();
}
