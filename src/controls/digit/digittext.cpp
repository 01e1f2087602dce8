/*
 * Turns a cell's value and format into the characters to light. The zero mode runs first, so a
 * value it blanks is an empty string that the zero fill then leaves alone; shift spaces are
 * appended after that, and the cut to Keta comes last.
 */
#include "digittext.h"

namespace mireka {

DigitValue applyZeroMode(const DigitValue &value, qint16 zeroMode)
{
    const DigitValue blank{QString()};
    const DigitValue zero{qint16(0)};
    switch (zeroMode) {
    case 0:
        return value.equalsNumber(0) || value.isEmptyString() ? blank : value;
    case 1:
        return value.equalsNumber(0) || value.isEmptyString() ? zero : value;
    case 2:
        if (value.equalsNumber(-1)) {
            return zero;
        }
        return value.equalsNumber(0) ? blank : value;
    case 3:
        return value.equalsNumber(0) || value.equalsNumber(-1) || value.isEmptyString() ? zero : value;
    default:
        return value;
    }
}

QString digitFormattedText(const DigitValue &value, const DigitFormat &format)
{
    const DigitValue v = applyZeroMode(value, format.ZeroMode);
    QString text = v.text();
    // A negative fill width (only possible from stored data) pads nothing.
    if (format.FillZero > 0) {
        if (const std::optional<QString> filled = v.zeroFilled(format.FillZero)) {
            text = *filled;
        }
    }
    if (format.Shift > 0) {
        // The spaces take up positions at the right end and push the digits left: with Keta 4,
        // "1234" shifted by 1 becomes "1234 " and shows "234 ".
        text += QString(format.Shift, u' ');
    }
    return text;
}

QString digitVisibleText(const DigitValue &value, const DigitFormat &format)
{
    if (format.Keta <= 0) {
        return {};
    }
    return digitFormattedText(value, format).right(format.Keta);
}

} // namespace mireka
