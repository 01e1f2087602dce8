#pragma once

#include "controls/digit/digitvalue.h"
#include "platform/colorref.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace mireka {

// One stored property of a digit cell: its name and value.
struct DigitProperty {
    QString name;
    QVariant value;

    friend bool operator==(const DigitProperty &a, const DigitProperty &b) = default;
};

// A cell's stored design data: (name, value) pairs in the stored order.
using DigitPropertyBag = QList<DigitProperty>;

// The persistent properties of a digit cell with their defaults, and their
// stored form. Colours are 0x00BBGGRR. The stored form keeps colours as
// uint, the 16-bit properties as short, Value as short, int or QString and
// UserSet as bool; reading also takes any value that converts.
struct DigitProperties {
    ColorRef BaseForeColor = 0x00969696;
    ColorRef DegitForeColor = 0x0072D2F8;
    qint16 FillZero = 0;
    qint16 ZeroMode = 0;
    qint16 Shift = 0;
    qint16 Keta = 4;
    qint16 DegitSize = 0;
    qint16 DegitStyle = 0;
    DigitValue Value{qint16(0)};
    bool UserSet = true;
    ColorRef BackColor = 0x00808080;

    // "BaseForeColor", "DegitForeColor", "FillZero", "ZeroMode", "Shift",
    // "Keta", "DegitSize", "DegitStyle", "Value", "UserSet", "BackColor".
    static QStringList names();

    // Every property in the stored order; with omitDefaults, those equal to
    // their default are left out.
    DigitPropertyBag toPropertyBag(bool omitDefaults = true) const;
    // The stored values as they are (no range rules); a property missing
    // from the bag, or stored as something that does not convert, takes its
    // default; unknown names are ignored (names match without regard to case).
    static DigitProperties fromPropertyBag(const DigitPropertyBag &bag);

    friend bool operator==(const DigitProperties &a, const DigitProperties &b) = default;
};

} // namespace mireka
