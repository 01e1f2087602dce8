/*
 * Converts a cell's properties to and from a list of named values. One index ties the two
 * directions together: writing uses it to fetch a name from the table, reading turns a name back
 * into it and picks the conversion. Both start from a default-constructed set, writing to
 * recognise what may be left out and reading to supply what the bag lacks, so a bag written
 * without defaults reads back to the same properties as long as the defaults stay the same.
 */
#include "digitproperties.h"

#include "platform/colorref.h"

#include <algorithm>
#include <limits>

namespace mireka {

namespace {

// The order must match kNames, which is indexed by these values; Count sizes that table and ends
// the search in indexOf.
enum Index {
    BaseForeColorIx,
    DigitForeColorIx,
    FillZeroIx,
    ZeroModeIx,
    ShiftIx,
    KetaIx,
    DigitSizeIx,
    DigitStyleIx,
    ValueIx,
    UserSetIx,
    BackColorIx,
    Count
};

const char16_t *const kNames[Count] = {
    u"BaseForeColor", u"DegitForeColor", u"FillZero", u"ZeroMode", u"Shift",     u"Keta",
    u"DegitSize",     u"DegitStyle",     u"Value",    u"UserSet",  u"BackColor",
};

// Gives -1 for an unknown name, which matches no case in fromPropertyBag and so drops the entry.
int indexOf(const QString &name)
{
    for (int i = 0; i < Count; ++i) {
        if (name.compare(QString::fromUtf16(kNames[i]), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Leaves out untouched when the value does not convert, so the default already there stands.
void readColor(const QVariant &v, ColorRef &out)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok); // a VB Long comes back negative when the high bit is set
    if (ok) {
        // Keeps the low 32 bits, so a stored -2147483633 becomes 0x8000000F.
        out = static_cast<std::uint32_t>(n);
    }
}

void readInt16(const QVariant &v, qint16 &out)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok) {
        // Clamped before the narrowing cast, which would wrap: 40000 becomes 32767, not -25536.
        out = static_cast<qint16>(
            std::clamp<qlonglong>(n, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
    }
}

} // namespace

QStringList DigitProperties::names()
{
    QStringList list;
    for (const char16_t *name : kNames) {
        list << QString::fromUtf16(name);
    }
    return list;
}

DigitPropertyBag DigitProperties::toPropertyBag(bool omitDefaults) const
{
    const DigitProperties d;
    DigitPropertyBag bag;
    auto put = [&](Index i, const QVariant &value, bool isDefault) {
        if (!omitDefaults || !isDefault) {
            bag.append({QString::fromUtf16(kNames[i]), value});
        }
    };
    put(BaseForeColorIx, QVariant::fromValue<uint>(BaseForeColor), BaseForeColor == d.BaseForeColor);
    put(DigitForeColorIx, QVariant::fromValue<uint>(DegitForeColor), DegitForeColor == d.DegitForeColor);
    put(FillZeroIx, QVariant::fromValue<qint16>(FillZero), FillZero == d.FillZero);
    put(ZeroModeIx, QVariant::fromValue<qint16>(ZeroMode), ZeroMode == d.ZeroMode);
    put(ShiftIx, QVariant::fromValue<qint16>(Shift), Shift == d.Shift);
    put(KetaIx, QVariant::fromValue<qint16>(Keta), Keta == d.Keta);
    put(DigitSizeIx, QVariant::fromValue<qint16>(DegitSize), DegitSize == d.DegitSize);
    put(DigitStyleIx, QVariant::fromValue<qint16>(DegitStyle), DegitStyle == d.DegitStyle);
    // The comparison includes the kind, so a 32-bit 0 or the string "0" differs from the default
    // 16-bit 0 and is stored.
    put(ValueIx, Value.toVariant(), Value == d.Value);
    put(UserSetIx, QVariant(UserSet), UserSet == d.UserSet);
    put(BackColorIx, QVariant::fromValue<uint>(BackColor), BackColor == d.BackColor);
    return bag;
}

DigitProperties DigitProperties::fromPropertyBag(const DigitPropertyBag &bag)
{
    DigitProperties p;
    // If a name occurs twice, the later entry that converts wins.
    for (const DigitProperty &property : bag) {
        const QVariant &v = property.value;
        switch (indexOf(property.name)) {
        case BaseForeColorIx:
            readColor(v, p.BaseForeColor);
            break;
        case DigitForeColorIx:
            readColor(v, p.DegitForeColor);
            break;
        case FillZeroIx:
            readInt16(v, p.FillZero);
            break;
        case ZeroModeIx:
            readInt16(v, p.ZeroMode);
            break;
        case ShiftIx:
            readInt16(v, p.Shift);
            break;
        case KetaIx:
            readInt16(v, p.Keta);
            break;
        case DigitSizeIx:
            readInt16(v, p.DegitSize);
            break;
        case DigitStyleIx:
            readInt16(v, p.DegitStyle);
            break;
        case ValueIx:
            if (const std::optional<DigitValue> value = DigitValue::fromVariant(v)) {
                p.Value = *value;
            }
            break;
        case UserSetIx:
            if (v.canConvert<bool>()) {
                p.UserSet = v.toBool();
            }
            break;
        case BackColorIx:
            readColor(v, p.BackColor);
            break;
        default:
            break;
        }
    }
    return p;
}

} // namespace mireka
