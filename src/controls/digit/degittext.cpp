/*
 * Turns a value into the characters a cell lights. The steps build on each other: zero handling
 * may replace the value, zero fill then works on the replacement, shift appends spaces, and the
 * cut to Keta comes last.
 */
#include "degittext.h"

namespace mireka {

DegitValue applyZeroMode(const DegitValue &value, qint16 zeroMode)
{
    const DegitValue blank{QString()};
    const DegitValue zero{qint16(0)};
    switch (zeroMode) {
    case 0:
        return value.equalsNumber(0) || value.isEmptyString() ? blank : value;
    case 1:
        return value.equalsNumber(0) || value.isEmptyString() ? zero : value;
    case 2:
        // -1 is tested on the incoming value, so the 0 it yields is not blanked by the next test.
        // An empty string passes through unchanged.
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

QString degitFormattedText(const DegitValue &value, const DegitFormat &format)
{
    const DegitValue v = applyZeroMode(value, format.ZeroMode);
    QString text = v.text();
    // A negative fill width (only possible from stored data) pads nothing.
    if (format.FillZero > 0) {
        // A value blanked by the zero mode does not read as a number, so it stays blank instead of
        // becoming a row of zeros.
        if (const std::optional<QString> filled = v.zeroFilled(format.FillZero)) {
            text = *filled;
        }
    }
    if (format.Shift > 0) {
        text += QString(format.Shift, u' ');
    }
    return text;
}

QString degitVisibleText(const DegitValue &value, const DegitFormat &format)
{
    if (format.Keta <= 0) {
        return {};
    }
    // With Keta 4 and Shift 1, 12345 becomes "12345 " and shows "345 ": the shift pushes leading
    // digits out.
    return degitFormattedText(value, format).right(format.Keta);
}

} // namespace mireka
