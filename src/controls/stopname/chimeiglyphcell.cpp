/*
 * Prints text with a QPainter into a small RGB32 picture and reads the result back as bits. The
 * setters only mark the font stale, and font() rebuilds it together with its ascent on the next
 * use. print() paints over what is already there, so a caller wanting one piece alone calls
 * clear() first.
 */
#include "chimeiglyphcell.h"

#include <QFontMetrics>
#include <QPainter>

namespace mireka {

ChimeiGlyphCell::ChimeiGlyphCell()
    : m_image(kSize, kSize, QImage::Format_RGB32)
{
    clear();
}

void ChimeiGlyphCell::clear()
{
    m_image.fill(Qt::white);
}

void ChimeiGlyphCell::setFace(ChimeiFace face)
{
    if (face != m_face) {
        m_face = face;
        m_fontValid = false;
    }
}

void ChimeiGlyphCell::setPixelSize(int pixelSize)
{
    if (pixelSize != m_pixelSize) {
        m_pixelSize = pixelSize;
        m_fontValid = false;
    }
}

void ChimeiGlyphCell::setBold(bool bold)
{
    if (bold != m_bold) {
        m_bold = bold;
        m_fontValid = false;
    }
}

const QFont &ChimeiGlyphCell::font() const
{
    if (!m_fontValid) {
        m_font = chimeifonts::font(m_face, m_pixelSize, m_bold);
        m_ascent = QFontMetrics(m_font).ascent();
        m_fontValid = true;
    }
    return m_font;
}

void ChimeiGlyphCell::print(const QString &text, int top)
{
    if (text.isEmpty()) {
        return;
    }
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Has to run before drawText: font() also refreshes m_ascent, from which the baseline is
    // computed.
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, top + m_ascent), text);
}

bool ChimeiGlyphCell::isBlack(int i, int j) const
{
    if (i < 0 || j < 0 || i >= kSize || j >= kSize) {
        return false;
    }
    const auto *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(j));
    // RGB32 keeps 0xFF in the top byte, so black is stored as 0xFF000000 and equals 0 only once
    // that byte is masked off.
    return (line[i] & 0x00FFFFFF) == 0;
}

ChimeiGlyphCell::BlackMask ChimeiGlyphCell::blackMask() const
{
    BlackMask mask{};
    for (int j = 0; j < kSize; ++j) {
        const auto *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(j));
        for (int i = 0; i < kSize; ++i) {
            if ((line[i] & 0x00FFFFFF) == 0) {
                // Pixel (3, 5) sets bit 3, adding 8 to mask[5].
                mask[static_cast<std::size_t>(j)] |= quint32(1) << i;
            }
        }
    }
    return mask;
}

} // namespace mireka
