/*
 * Chooses an installed font for a digit style and works out where its characters go in a cell.
 * DigitFont takes the seven-segment family that resolveDigitFamily finds and the pixel size of the
 * size class; when the family comes back empty, it searches for a fitting size of the system's
 * fixed-width font. Either way it ends up with a position width, a baseline and metrics, from
 * which glyphOffset places single characters.
 */
#include "digitfaces.h"

#include "controls/digit/digitsizes.h"

#include <QFontDatabase>
#include <QtMath>

namespace mireka {

// The order matters: the first row serves unknown styles, and fallback families are tried from the
// top.
const DigitFaceRow DigitFaces[DigitFaceCount] = {
    {0, u"Vel_DegitA", u"DSEG7 Classic"},
    {1, u"Vel_DegitB", u"DSEG7 Modern"},
    {2, u"Vel_DegitC", u"DSEG7 Classic Mini"},
};

const DigitFaceRow &digitFace(qint16 degitStyle)
{
    for (const DigitFaceRow &row : DigitFaces) {
        if (row.degitStyle == degitStyle) {
            return row;
        }
    }
    return DigitFaces[0];
}

bool fontDatabaseHasFamily(const QString &family)
{
    return QFontDatabase::hasFamily(family);
}

QString resolveDigitFamily(qint16 degitStyle, const FamilyInstalled &installed)
{
    const QString own = QString::fromUtf16(digitFace(degitStyle).family);
    if (installed(own)) {
        return own;
    }
    for (const DigitFaceRow &row : DigitFaces) {
        const QString other = QString::fromUtf16(row.family);
        if (other != own && installed(other)) {
            return other;
        }
    }
    return {};
}

DigitFont::DigitFont(qint16 degitStyle, qint16 degitSize, bool bold)
    : DigitFont(degitStyle, degitSize, bold, fontDatabaseHasFamily)
{
}

DigitFont::DigitFont(qint16 degitStyle, qint16 degitSize, bool bold, const FamilyInstalled &installed)
    : m_metrics(QFont())
    , m_degitStyle(degitStyle)
    , m_degitSize(degitSize)
    , m_bold(bold)
{
    const DigitSizeClass &size = digitSizeClass(degitSize);
    m_positionWidth = size.positionWidth;
    m_family = resolveDigitFamily(degitStyle, installed);
    m_sevenSegment = !m_family.isEmpty();
    // Hard pixel edges: a lit segment covers its unlit segment exactly, as
    // on a real cell.
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_font.setBold(bold);
    if (m_sevenSegment) {
        m_font.setFamily(m_family);
        m_font.setPixelSize(size.glyphPixels);
        // Metrics describe the font as it is when they are made, so they are taken after family,
        // size and weight are set.
        m_metrics = QFontMetricsF(m_font);
        m_baseline = size.glyphTop + qRound(m_metrics.ascent());
    } else {
        // A plain monospace face, as large as a digit fits its position
        // and the cell's height.
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        m_family = fixed.family();
        m_font.setFamily(m_family);
        // Tries sizes downwards and stops at the first where an 8 fits. If none does, pixels ends
        // at 6, a size that is used untested.
        int pixels = size.cellHeight;
        for (; pixels > 6; --pixels) {
            m_font.setPixelSize(pixels);
            const QFontMetricsF metrics(m_font);
            if (metrics.horizontalAdvance(u'8') <= size.positionWidth
                && metrics.tightBoundingRect(QStringLiteral("8")).height() <= size.cellHeight - 2) {
                break;
            }
        }
        m_font.setPixelSize(pixels);
        m_metrics = QFontMetricsF(m_font);
        const QRectF ink = m_metrics.tightBoundingRect(QStringLiteral("8"));
        // ink.top() is measured from the baseline and is negative above it. With cell height 40
        // and an 8 of height 28 and top -28, the baseline is 6 + 28 = 34, leaving 6 pixels above
        // and below.
        m_baseline = qRound((size.cellHeight - ink.height()) / 2 - ink.top());
    }
}

int DigitFont::glyphOffset(QChar c) const
{
    const qreal advance = m_metrics.horizontalAdvance(c);
    if (advance <= 0) {
        return m_positionWidth - 1;
    }
    // In a position of 20, an advance of 12 gives 4, and one of 24 gives -2, so a wide glyph
    // overhangs both sides equally.
    return qRound((m_positionWidth - advance) / 2);
}

} // namespace mireka
