// SPDX-License-Identifier: GPL-3.0-or-later
#include "integer_rule.h"

namespace sales {

using namespace Qt::Literals::StringLiterals;

// Nothing is trimmed or escaped, so blanks in the text show between the quotes.
QString notAnIntegerMessage(QStringView text) {
    return u"'"_s + text.toString() + u"' is not a valid integer value"_s;
}

} // namespace sales
