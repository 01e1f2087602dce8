#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

namespace mireka {

// The value a digit cell shows: a 16-bit or 32-bit number, or a string, kept
// exactly as given (the string " " stays one space, the number 0 stays a
// 16-bit number). Knows how it compares with a number and how it reads as a
// decimal number; what a cell makes of it is left to the text rules.
class DigitValue
{
public:
    enum class Kind {
        Int16,
        Int32,
        String
    };

    DigitValue() = default; // the 16-bit number 0
    DigitValue(qint16 number);
    DigitValue(qint32 number);
    DigitValue(const QString &text);
    DigitValue(const char *utf8);

    Kind kind() const;
    bool isNumber() const { return kind() != Kind::String; }
    bool isString() const { return kind() == Kind::String; }
    // The number (0 for a string).
    qint32 number() const;
    // The string itself (empty for a number).
    QString string() const;
    // The ordinary text: a number in decimal (120, -1), a string as it is.
    QString text() const;

    // Only a string of length 0.
    bool isEmptyString() const;
    // Numeric equality: a number by its value; a string that reads as a
    // decimal number (blanks around it allowed) by that number; any other
    // string equals no number. Never fails.
    bool equalsNumber(qint32 n) const;
    bool readsAsNumber() const;
    // The value formatted as an integer with at least minDigits digits, the
    // sign in front of the zeros (7 -> 007, -5 -> -005); fractions round half
    // away from zero. Nothing when the value does not read as a number.
    std::optional<QString> zeroFilled(int minDigits) const;

    // Stored form: a 16-bit number as short, a 32-bit one as int, a string as
    // QString.
    QVariant toVariant() const;
    // Back from the stored form: short -> 16-bit, other integers -> 32-bit
    // (saturated), strings as they are; anything else gives nothing.
    static std::optional<DigitValue> fromVariant(const QVariant &variant);

    // Exact equality: same kind and same content.
    friend bool operator==(const DigitValue &a, const DigitValue &b) { return a.m_value == b.m_value; }

private:
    std::variant<qint16, qint32, QString> m_value{qint16(0)};
};

// A decimal number as text: optional sign, digits, optional fraction, with
// blanks (spaces, tabs) around it. Exposed for the text rules' tests.
struct DecimalText {
    bool negative = false;
    QString integerDigits; // leading zeros removed; "0" for none
    QString fractionDigits; // as written
};
std::optional<DecimalText> parseDecimalText(QStringView text);

} // namespace mireka
