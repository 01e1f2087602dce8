/*
 * Converts entered text to numbers in two stages: numericValue reads the leading number leniently
 * and yields a finite value, 0 when there is none, and the other functions round, clamp or format
 * that value for their purpose. Nothing here reports an error, so unreadable input is handled as
 * 0.
 */
#include "routeentry.h"

#include <cmath>
#include <limits>

namespace mireka::routeentry {

double numericValue(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) {
        ++i;
    }
    QString number;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        number += text[i++];
    }
    bool digits = false;
    // isDigit also accepts other scripts' digits, such as full-width ones; the range test admits
    // ASCII only.
    while (i < n && text[i].isDigit() && text[i].unicode() < 0x80) {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        number += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 0x80) {
            number += text[i++];
            digits = true;
        }
    }
    // A lone sign or point is no number.
    if (!digits) {
        return 0.0;
    }
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        QString exponent(QLatin1Char('e'));
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            exponent += text[j++];
        }
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 0x80) {
            exponent += text[j++];
            expDigits = true;
        }
        // The exponent counts only with digits of its own: "1e2" gives 100, "12e" gives 12.
        if (expDigits) {
            number += exponent;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A value too large for a double, such as "1e999", becomes 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

qint16 startSection(const QString &sectionText)
{
    const double value = std::nearbyint(numericValue(sectionText));
    // Empty text reads as 0 and so gives section 1, as does "0.5", which rounds to 0.
    if (!(value >= 1.0)) {
        return 1;
    }
    if (value >= 301.0) {
        return 300;
    }
    return static_cast<qint16>(value);
}

QString routeNumberText(const QString &routeText)
{
    const double value = numericValue(routeText);
    // The bound keeps the cast within qint64. Fractions take the other path, so "1.5" stays "1.5".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return QString::number(value, 'g', 15);
}

qint32 routeNumber(const QString &routeText)
{
    const double value = std::nearbyint(numericValue(routeText));
    // Clamped before the cast, since converting an out-of-range double is undefined: "3000000000"
    // gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<qint32>::max())) {
        return std::numeric_limits<qint32>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<qint32>::min())) {
        return std::numeric_limits<qint32>::min();
    }
    return static_cast<qint32>(value);
}

} // namespace mireka::routeentry
