/*
 * Holds a cell value as one of three kinds and reads it as a decimal number where that is asked
 * for. Numbers answer directly; strings go through one parser that yields a sign and two digit
 * strings, and comparison and zero fill work on those digits rather than on a converted number, so
 * a long digit string cannot overflow. The conversions to and from QVariant preserve the kind, so
 * a stored value compares equal after it is read back.
 */
#include "digitvalue.h"

#include <algorithm>
#include <limits>

namespace mireka {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool allZeros(const QString &digits)
{
    for (QChar c : digits) {
        if (c != u'0') {
            return false;
        }
    }
    return true;
}

// "129" + 1 -> "130", "99" + 1 -> "100".
QString incrementDigits(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        // A 9 becomes 0 and the carry moves on to the digit on its left.
        digits[i] = u'0';
    }
    return QStringLiteral("1") + digits;
}

} // namespace

// Scans from left to right and accepts the text only if the scan uses up everything between the
// outer blanks. "5." and ".5" are numbers; "", "-", "." and "1 2" are not.
std::optional<DecimalText> parseDecimalText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    DecimalText result;
    qsizetype i = begin;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) {
        result.negative = text[i] == u'-';
        ++i;
    }
    QString integer;
    while (i < end && text[i] >= u'0' && text[i] <= u'9') {
        integer += text[i++];
    }
    if (i < end && text[i] == u'.') {
        ++i;
        while (i < end && text[i] >= u'0' && text[i] <= u'9') {
            result.fractionDigits += text[i++];
        }
    }
    if (i != end || (integer.isEmpty() && result.fractionDigits.isEmpty())) {
        return std::nullopt;
    }
    qsizetype firstSignificant = 0;
    // Stops before the last digit, so "007" gives "7" and "000" keeps one "0".
    while (firstSignificant < integer.size() - 1 && integer[firstSignificant] == u'0') {
        ++firstSignificant;
    }
    result.integerDigits = integer.isEmpty() ? QStringLiteral("0") : integer.mid(firstSignificant);
    return result;
}

DigitValue::DigitValue(qint16 number)
    : m_value(number)
{
}

DigitValue::DigitValue(qint32 number)
    : m_value(number)
{
}

DigitValue::DigitValue(const QString &text)
    : m_value(text)
{
}

DigitValue::DigitValue(const char *utf8)
    : m_value(QString::fromUtf8(utf8))
{
}

DigitValue::Kind DigitValue::kind() const
{
    // The cases follow the order of the alternatives in m_value.
    switch (m_value.index()) {
    case 0:
        return Kind::Int16;
    case 1:
        return Kind::Int32;
    default:
        return Kind::String;
    }
}

qint32 DigitValue::number() const
{
    if (const auto *n = std::get_if<qint16>(&m_value)) {
        return *n;
    }
    if (const auto *n = std::get_if<qint32>(&m_value)) {
        return *n;
    }
    return 0;
}

QString DigitValue::string() const
{
    if (const auto *s = std::get_if<QString>(&m_value)) {
        return *s;
    }
    return {};
}

QString DigitValue::text() const
{
    return isNumber() ? QString::number(number()) : string();
}

bool DigitValue::isEmptyString() const
{
    const auto *s = std::get_if<QString>(&m_value);
    return s && s->isEmpty();
}

bool DigitValue::equalsNumber(qint32 n) const
{
    if (isNumber()) {
        return number() == n;
    }
    const std::optional<DecimalText> decimal = parseDecimalText(string());
    // A fraction of zeros is no obstacle: "3.0" equals 3, while "3.5" equals no integer.
    if (!decimal || !allZeros(decimal->fractionDigits)) {
        return false;
    }
    // The sign is left out of account, so "-0" equals 0 as well.
    if (n == 0) {
        return decimal->integerDigits == u"0";
    }
    // Widened because the negative of the smallest qint32 does not fit in 32 bits.
    const qint64 wide = n;
    return decimal->negative == (wide < 0) && decimal->integerDigits == QString::number(wide < 0 ? -wide : wide);
}

bool DigitValue::readsAsNumber() const
{
    return isNumber() || parseDecimalText(string()).has_value();
}

// The sign is split off first and put back last, so minDigits counts digits only.
std::optional<QString> DigitValue::zeroFilled(int minDigits) const
{
    bool negative = false;
    QString digits;
    if (isNumber()) {
        const qint64 n = number();
        negative = n < 0;
        digits = QString::number(negative ? -n : n);
    } else {
        const std::optional<DecimalText> decimal = parseDecimalText(string());
        if (!decimal) {
            return std::nullopt;
        }
        digits = decimal->integerDigits;
        // The first fraction digit alone decides: "2.5" gives 3 and "2.49" gives 2. The sign is
        // not in digits, so "-2.5" gives -3.
        if (!decimal->fractionDigits.isEmpty() && decimal->fractionDigits[0] >= u'5') {
            digits = incrementDigits(digits);
        }
        // Tested after rounding: "-0.4" becomes 0 without a sign, "-0.5" becomes -1.
        negative = decimal->negative && digits != u"0";
    }
    if (digits.size() < minDigits) {
        digits = QString(minDigits - digits.size(), u'0') + digits;
    }
    return negative ? QStringLiteral("-") + digits : digits;
}

QVariant DigitValue::toVariant() const
{
    switch (kind()) {
    case Kind::Int16:
        return QVariant::fromValue<qint16>(static_cast<qint16>(number()));
    case Kind::Int32:
        return QVariant::fromValue<qint32>(number());
    case Kind::String:
        break;
    }
    return string();
}

std::optional<DigitValue> DigitValue::fromVariant(const QVariant &variant)
{
    switch (variant.typeId()) {
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return DigitValue(static_cast<qint16>(variant.toInt()));
    // An unsigned 16-bit value may exceed 32767, so it is kept as a 32-bit number.
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Compared as unsigned 64-bit so that a huge value saturates instead of turning negative:
        // 4294967295 becomes 2147483647.
        return DigitValue(
            static_cast<qint32>(qMin<qulonglong>(variant.toULongLong(), std::numeric_limits<qint32>::max())));
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return DigitValue(static_cast<qint32>(std::clamp<qlonglong>(
            variant.toLongLong(), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
    case QMetaType::QString:
        return DigitValue(variant.toString());
    case QMetaType::QByteArray:
        return DigitValue(QString::fromUtf8(variant.toByteArray()));
    default:
        return std::nullopt;
    }
}

} // namespace mireka
