// The one spelling of string literals, u"…"_s (and "…"_L1 for Latin-1 keys), for headers too: default
// values of records and inline helpers use it without pulling a whole namespace into every includer.
#pragma once

#include <QLatin1StringView>
#include <QString>

using Qt::Literals::StringLiterals::operator""_L1;
using Qt::Literals::StringLiterals::operator""_s;
