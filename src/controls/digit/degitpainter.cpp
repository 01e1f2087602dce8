#include "degitpainter.h"

#include <QPainter>

namespace mireka {

namespace {

void drawAt(QPainter &painter, const DegitFont &font, QChar c, int x)
{
    painter.drawText(QPoint(x + font.glyphOffset(c), font.baseline()), QString(c));
}

void prepareText(QPainter &painter, const DegitFont &font)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font.font());
}

// The lit characters that can reach the surface (a huge stored Keta may ask
// for thousands), each with its x.
template <typename Draw>
void forEachLit(const QString &text, int surfaceWidth, int width, Draw draw)
{
    const qsizetype n = text.size();
    const qsizetype first = qMax<qsizetype>(0, n - (surfaceWidth / width + 2));
    for (qsizetype j = first; j < n; ++j) {
        if (text[j] != u' ') {
            draw(text[j], surfaceWidth - static_cast<int>(n - j) * width);
        }
    }
}

} // namespace

void paintDegits(QImage &surface, const DegitFont &font, const DegitPicture &picture)
{
    if (surface.isNull()) {
        return;
    }
    surface.fill(picture.backColor);
    const int width = font.positionWidth();
    const int surfaceWidth = surface.width();

    QPainter painter(&surface);
    prepareText(painter, font);

    painter.setPen(QColor::fromRgb(picture.unlitColor));
    const int unlit = qMin(picture.keta, surfaceWidth / width + 1);
    for (int i = 0; i < unlit; ++i) {
        drawAt(painter, font, u'8', i * width);
    }

    painter.setPen(QColor::fromRgb(picture.litColor));
    forEachLit(picture.litText, surfaceWidth, width, [&](QChar c, int x) { drawAt(painter, font, c, x); });
}

DegitPainter::DegitPainter(const DegitFont &font)
    : m_font(font)
{
}

void DegitPainter::paint(QImage &surface, const DegitPicture &picture)
{
    if (surface.isNull()) {
        return;
    }
    prepareBackground(surface.size(), picture);
    surface = m_background;
    if (picture.litText.isEmpty()) {
        return;
    }
    const int width = m_font.positionWidth();
    QPainter painter(&surface);
    forEachLit(picture.litText, surface.width(), width, [&](QChar c, int x) {
        painter.drawImage(x - width, 0, glyph(c, picture.litColor, surface.height()));
    });
}

void DegitPainter::prepareBackground(const QSize &size, const DegitPicture &picture)
{
    if (m_background.size() == size && m_backgroundKeta == picture.keta && m_backgroundBack == picture.backColor
        && m_backgroundUnlit == picture.unlitColor) {
        return;
    }
    m_background = QImage(size, QImage::Format_RGB32);
    paintDegits(m_background, m_font, {QString(), picture.keta, picture.backColor, picture.unlitColor, 0});
    m_backgroundKeta = picture.keta;
    m_backgroundBack = picture.backColor;
    m_backgroundUnlit = picture.unlitColor;
}

const QImage &DegitPainter::glyph(QChar c, QRgb litColor, int height)
{
    if (litColor != m_glyphColor || height != m_glyphHeight) {
        m_glyphs.clear();
        m_glyphColor = litColor;
        m_glyphHeight = height;
    }
    auto found = m_glyphs.find(c);
    if (found == m_glyphs.end()) {
        // One position of room on each side for glyphs wider than theirs.
        const int width = m_font.positionWidth();
        QImage image(3 * width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        prepareText(painter, m_font);
        painter.setPen(QColor::fromRgb(litColor));
        drawAt(painter, m_font, c, width);
        painter.end();
        found = m_glyphs.insert(c, image);
    }
    return *found;
}

} // namespace mireka
