/*
 * Chooses the font for a cell's digits and works out where its glyphs sit. A style number picks a
 * table row, that row's family is looked up among the installed ones with the other rows as
 * fallback, and the DegitFont constructor turns the outcome into a font, metrics and a baseline
 * for one size class. glyphOffset later answers from those stored metrics.
 */
#include "degitfaces.h"

#include "controls/digit/degitsizes.h"

#include <QFontDatabase>
#include <QtMath>

namespace mireka {

const DegitFaceRow DegitFaces[DegitFaceCount] = {
    {0, u"Vel_DegitA", u"DSEG7 Classic"},
    {1, u"Vel_DegitB", u"DSEG7 Modern"},
    {2, u"Vel_DegitC", u"DSEG7 Classic Mini"},
};

const DegitFaceRow &degitFace(qint16 degitStyle)
{
    for (const DegitFaceRow &row : DegitFaces) {
        if (row.degitStyle == degitStyle) {
            return row;
        }
    }
    return DegitFaces[0];
}

bool fontDatabaseHasFamily(const QString &family)
{
    return QFontDatabase::hasFamily(family);
}

QString resolveDegitFamily(qint16 degitStyle, const FamilyInstalled &installed)
{
    const QString own = QString::fromUtf16(degitFace(degitStyle).family);
    if (installed(own)) {
        return own;
    }
    for (const DegitFaceRow &row : DegitFaces) {
        const QString other = QString::fromUtf16(row.family);
        if (other != own && installed(other)) {
            return other;
        }
    }
    return {};
}

DegitFont::DegitFont(qint16 degitStyle, qint16 degitSize, bool bold)
    : DegitFont(degitStyle, degitSize, bold, fontDatabaseHasFamily)
{
}

// QFontMetricsF has no default constructor, so m_metrics starts from a default font; both branches
// replace it once the pixel size is set.
DegitFont::DegitFont(qint16 degitStyle, qint16 degitSize, bool bold, const FamilyInstalled &installed)
    : m_metrics(QFont())
    , m_degitStyle(degitStyle)
    , m_degitSize(degitSize)
    , m_bold(bold)
{
    const DegitSizeClass &size = degitSizeClass(degitSize);
    m_positionWidth = size.positionWidth;
    m_family = resolveDegitFamily(degitStyle, installed);
    m_sevenSegment = !m_family.isEmpty();
    // Hard pixel edges: a lit segment covers its unlit segment exactly, as
    // on a real cell.
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_font.setBold(bold);
    if (m_sevenSegment) {
        m_font.setFamily(m_family);
        m_font.setPixelSize(size.glyphPixels);
        m_metrics = QFontMetricsF(m_font);
        m_baseline = size.glyphTop + qRound(m_metrics.ascent());
    } else {
        // A plain monospace face, as large as a digit fits its position
        // and the cell's height.
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        m_family = fixed.family();
        m_font.setFamily(m_family);
        // Goes down from the cell height to the first size at which an 8 fits both ways. If none
        // above 6 does, the loop ends with pixels at 6 but the font still at 7, hence the
        // setPixelSize after it.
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
        // ink.top() is negative above the baseline. Cell height 30, ink height 20 and top -20 give
        // 5 + 20 = 25, so the ink spans 5 to 25.
        m_baseline = qRound((size.cellHeight - ink.height()) / 2 - ink.top());
    }
}

int DegitFont::glyphOffset(QChar c) const
{
    const qreal advance = m_metrics.horizontalAdvance(c);
    if (advance <= 0) {
        return m_positionWidth - 1;
    }
    // With a position of 16, an advance of 10 gives 3 and one of 20 gives -2, left of the
    // position.
    return qRound((m_positionWidth - advance) / 2);
}

} // namespace mireka
