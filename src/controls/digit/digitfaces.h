#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <functional>

namespace mireka {

// The three seven-segment faces a cell can ask for, and the installed
// families that stand in for them. The original faces are not part of the
// system; Debian's DSEG7 fonts (fonts-dseg) take their place.
struct DigitFaceRow {
    qint16 degitStyle;
    const char16_t *faceName; // the name the cell asks for
    const char16_t *family; // the installed seven-segment family drawn
};

inline constexpr int DigitFaceCount = 3;
extern const DigitFaceRow DigitFaces[DigitFaceCount];

// DegitStyle 1 -> "Vel_DegitB", 2 -> "Vel_DegitC", any other -> "Vel_DegitA".
const DigitFaceRow &digitFace(qint16 degitStyle);

using FamilyInstalled = std::function<bool(const QString &family)>;

// The program's font database's answer (QFontDatabase::hasFamily).
bool fontDatabaseHasFamily(const QString &family);

// The family drawn for a style: its own seven-segment family, else the
// other two in table order; empty when none is installed.
QString resolveDigitFamily(qint16 degitStyle, const FamilyInstalled &installed);

// A face ready to draw one size class: the font, where its baseline lies in
// the cell and where each character goes within its position.
class DigitFont
{
public:
    // The face of a style at a size class, bold or not; with no
    // seven-segment family installed, a monospace face sized to the cell.
    DigitFont(qint16 degitStyle, qint16 degitSize, bool bold);
    DigitFont(qint16 degitStyle, qint16 degitSize, bool bold, const FamilyInstalled &installed);

    const QFont &font() const { return m_font; }
    QString family() const { return m_family; }
    bool isSevenSegment() const { return m_sevenSegment; }
    qint16 degitStyle() const { return m_degitStyle; }
    qint16 degitSize() const { return m_degitSize; }
    bool bold() const { return m_bold; }
    int positionWidth() const { return m_positionWidth; }
    int baseline() const { return m_baseline; }
    // Pen offset of a character inside its position: glyphs of the digit
    // advance start at the position; narrower or wider ones are centred; a
    // glyph of no advance (DSEG7's decimal point, drawn left of the pen)
    // goes to the position's right edge.
    int glyphOffset(QChar c) const;

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    QString m_family;
    bool m_sevenSegment = false;
    qint16 m_degitStyle = 0;
    qint16 m_degitSize = 0;
    bool m_bold = false;
    int m_positionWidth = 0;
    int m_baseline = 0;
};

} // namespace mireka
