#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace mireka {

// The persistent properties of the stop-name display with their defaults,
// and their stored form: an ordered list of (name, value) pairs, in the
// order the host reads and writes them. Values carry their stored width:
// colours as quint32 (0x00BBGGRR), 16-bit integers as qint16, the wait as
// qint32, the two flags as bool. The control (ChimeiCtl_C2) owns one record
// and applies its setter rules; this record applies none.
struct ChimeiProperties {
    quint32 backColor = 0x00808080;
    quint32 foreColor = 0x0000BEFF;
    qint16 speed = 5;
    qint32 scrollStartWait = 1500;
    qint16 mode = 0;
    qint16 appearance = 1;
    qint16 fontMode = 0;
    bool fontBold = false;
    qint16 tsugiwaMode = 0;
    quint32 tsugiwaColor = 0x0079B9FF;
    qint16 tsugiwaFontMode = 0;
    bool tsugiwaBold = false;

    using Entry = std::pair<QString, QVariant>;
    using List = QList<Entry>;

    // Every property once, in the stored order ("BackColor", "ForeColor",
    // "Speed", "ScrollStartWait", "Mode", "Appearance", "FontMode",
    // "FontBold", "TsugiwaMode", "TsugiwaColor", "TsugiwaFontMode",
    // "TsugiwaBold"). With omitDefaults, values equal to their default are
    // left out (the host may do either).
    List toList(bool omitDefaults = false) const;
    // Assigns the stored values directly, without setter rules (a stored
    // TsugiwaMode of 5 stays 5); a property missing from the list, or whose
    // value does not convert, takes its default. Unknown names are ignored.
    static ChimeiProperties fromList(const List &list);
    // The stored names in order.
    static QList<QString> names();

    friend bool operator==(const ChimeiProperties &, const ChimeiProperties &) = default;
};

} // namespace mireka
