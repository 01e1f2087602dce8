#pragma once

#include <QString>

namespace mireka {

// How a route setting reads the numbers the operator entered: the texts of
// the digit lists or the ten-key pad turned into the start section, the
// route number of the file name and the route number the ticket gets.
namespace routeentry {

// The numeric value of text the way the entry fields read it: leading
// blanks skipped, an optional sign, digits with an optional fraction and
// exponent; reading stops at the first other character; no number gives 0.
double numericValue(const QString &text);

// Start section of a section text: the value rounded to an integer (ties to
// even); below 1 gives 1, 301 and above give 300.
qint16 startSection(const QString &sectionText);

// Route number of the file name: the value written in decimal without
// leading zeros ("00012" gives "12", "" gives "0").
QString routeNumberText(const QString &routeText);

// Route number as a 32-bit integer (rounded, held inside the 32-bit range).
qint32 routeNumber(const QString &routeText);

} // namespace routeentry
} // namespace mireka
