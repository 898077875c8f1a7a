// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_font.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    // Before any widget exists, so that the first frame loads the designed face and no other.
    QApplication::setFont(designedFont(11));
    TForm1 form1;
    form1.show();
    return application.exec();
}
