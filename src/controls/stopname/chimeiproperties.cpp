/*
 * Converts the property record to name and value pairs and back, driven by one table. Each row of
 * kProperties ties a stored name to a getter and a setter generated from a member pointer, so the
 * field's own type selects the conversion. toList, fromList and names all walk that table, which
 * makes its row order the stored order; a field without a row would be missing from all three.
 */
#include "chimeiproperties.h"

#include <type_traits>

namespace mireka {

namespace {

// One stored property: its name, and how it goes in and out of the record.
// The default is whatever a default-constructed record holds.
struct PropertyRow {
    const char *name;
    QVariant (*get)(const ChimeiProperties &);
    // Returns false when the value does not convert (the default stays).
    bool (*set)(ChimeiProperties &, const QVariant &);
};

// Writes out even when the conversion fails, so a caller must discard the target on false. The
// bool branch has to come first because std::is_unsigned_v<bool> is true.
template<typename T>
bool convert(const QVariant &value, T &out)
{
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        // toBool reports no success flag, so the check is whether the variant's type can convert
        // at all.
        ok = value.canConvert<bool>();
        out = value.toBool();
    } else if constexpr (std::is_unsigned_v<T>) {
        const qulonglong v = value.toULongLong(&ok);
        out = static_cast<T>(v);
    } else {
        const qlonglong v = value.toLongLong(&ok);
        out = static_cast<T>(v);
    }
    return ok;
}

template<auto Field>
QVariant getField(const ChimeiProperties &props)
{
    return QVariant::fromValue(props.*Field);
}

template<auto Field>
bool setField(ChimeiProperties &props, const QVariant &value)
{
    return convert(value, props.*Field);
}

template<auto Field>
constexpr PropertyRow property(const char *name)
{
    return {name, &getField<Field>, &setField<Field>};
}

using P = ChimeiProperties;
const PropertyRow kProperties[] = {
    property<&P::backColor>("BackColor"),
    property<&P::foreColor>("ForeColor"),
    property<&P::speed>("Speed"),
    property<&P::scrollStartWait>("ScrollStartWait"),
    property<&P::mode>("Mode"),
    property<&P::appearance>("Appearance"),
    property<&P::fontMode>("FontMode"),
    property<&P::fontBold>("FontBold"),
    property<&P::tsugiwaMode>("TsugiwaMode"),
    property<&P::tsugiwaColor>("TsugiwaColor"),
    property<&P::tsugiwaFontMode>("TsugiwaFontMode"),
    property<&P::tsugiwaBold>("TsugiwaBold"),
};

} // namespace

ChimeiProperties::List ChimeiProperties::toList(bool omitDefaults) const
{
    const ChimeiProperties defaults;
    List list;
    for (const PropertyRow &row : kProperties) {
        const QVariant value = row.get(*this);
        if (omitDefaults && value == row.get(defaults)) {
            continue;
        }
        list.append({QString::fromLatin1(row.name), value});
    }
    return list;
}

ChimeiProperties ChimeiProperties::fromList(const List &list)
{
    ChimeiProperties props;
    for (const PropertyRow &row : kProperties) {
        const QString name = QString::fromLatin1(row.name);
        for (const Entry &entry : list) {
            if (entry.first != name) {
                continue;
            }
            // Works on a copy because a failed set still overwrites the field: the text "abc" for
            // Speed would put 0 there, and dropping the copy keeps 5.
            ChimeiProperties candidate = props;
            if (row.set(candidate, entry.second)) {
                props = candidate;
            }
            // The first entry with this name decides, even if its value did not convert; later
            // duplicates are not looked at.
            break;
        }
    }
    return props;
}

QList<QString> ChimeiProperties::names()
{
    QList<QString> list;
    for (const PropertyRow &row : kProperties) {
        list.append(QString::fromLatin1(row.name));
    }
    return list;
}

} // namespace mireka
