/*
 * Paints digit cells onto images, with unlit 8s below and the lit text on top. paintDegits draws
 * every character afresh; DegitPainter::paint builds the same picture from a cached background and
 * cached glyph images, and falls back to paintDegits when the device pixel ratio is not whole. It
 * remembers one background, and the glyphs of one colour, height and ratio, so a change in any of
 * these means drawing them again.
 */
#include "degitpainter.h"

#include <QPainter>

#include <cmath>

namespace mireka {

namespace {

void drawAt(QPainter &painter, const DegitFont &font, QChar c, int x)
{
    painter.drawText(QPoint(x + font.glyphOffset(c), font.baseline()), QString(c));
}

void prepareText(QPainter &painter, const DegitFont &font)
{
    // Without antialiasing a glyph has no blended edge pixels, so a lit segment leaves no fringe
    // over its unlit one.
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
    // The 2 allows for a partly visible position and for a glyph that reaches out of its own. With
    // surface 60, width 20 and 10 characters, first is 5 and x runs from -40 to 40. width must not
    // be 0.
    const qsizetype first = qMax<qsizetype>(0, n - (surfaceWidth / width + 2));
    for (qsizetype j = first; j < n; ++j) {
        if (text[j] != u' ') {
            draw(text[j], surfaceWidth - static_cast<int>(n - j) * width);
        }
    }
}

} // namespace

QImage degitSurface(const QSize &logicalSize, qreal devicePixelRatio)
{
    // The image has physical pixels, while the ratio set on it lets painters use logical
    // coordinates. Its pixels start uninitialised, so it must be filled before use.
    QImage surface(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(devicePixelRatio);
    return surface;
}

QSize logicalSize(const QImage &surface)
{
    // Rounding recovers the logical size at fractional ratios: 33 at 1.25 is stored as 41 pixels,
    // and 41 / 1.25 = 32.8 gives 33 again.
    return surface.deviceIndependentSize().toSize();
}

void paintDegits(QImage &surface, const DegitFont &font, const DegitPicture &picture)
{
    if (surface.isNull()) {
        return;
    }
    surface.fill(picture.backColor);
    const int width = font.positionWidth();
    const int surfaceWidth = logicalSize(surface).width();

    QPainter painter(&surface);
    prepareText(painter, font);

    painter.setPen(QColor::fromRgb(picture.unlitColor));
    const int unlit = qMin(picture.keta, surfaceWidth / width + 1);
    // A keta of 0 or less draws no 8s.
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
    const QSize size = logicalSize(surface);
    const qreal ratio = surface.devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        // At a fractional scale a glyph drawn once would land between
        // device pixels at most positions: draw the whole cell instead.
        paintDegits(surface, m_font, picture);
        return;
    }
    prepareBackground(size, ratio, picture);
    // The assignment only shares the pixels. Opening a painter on surface detaches it, so the
    // cached background stays free of lit characters.
    surface = m_background;
    if (picture.litText.isEmpty()) {
        return;
    }
    const int width = m_font.positionWidth();
    QPainter painter(&surface);
    forEachLit(picture.litText, size.width(), width, [&](QChar c, int x) {
        // The glyph sits one position inside its image, so the image starts one position left of
        // x.
        painter.drawImage(QPointF(x - width, 0), glyph(c, picture.litColor, size.height(), ratio));
    });
}

void DegitPainter::prepareBackground(const QSize &size, qreal ratio, const DegitPicture &picture)
{
    // The lit text and its colour are not compared because the background holds neither.
    if (logicalSize(m_background) == size && m_background.devicePixelRatio() == ratio
        && m_backgroundKeta == picture.keta && m_backgroundBack == picture.backColor
        && m_backgroundUnlit == picture.unlitColor) {
        return;
    }
    m_background = degitSurface(size, ratio);
    paintDegits(m_background, m_font, {QString(), picture.keta, picture.backColor, picture.unlitColor, 0});
    m_backgroundKeta = picture.keta;
    m_backgroundBack = picture.backColor;
    m_backgroundUnlit = picture.unlitColor;
}

const QImage &DegitPainter::glyph(QChar c, QRgb litColor, int height, qreal ratio)
{
    if (litColor != m_glyphColor || height != m_glyphHeight || ratio != m_glyphRatio) {
        // Glyphs are looked up by character alone, so those of another colour, height or ratio
        // have to go first.
        m_glyphs.clear();
        m_glyphColor = litColor;
        m_glyphHeight = height;
        m_glyphRatio = ratio;
    }
    auto found = m_glyphs.find(c);
    if (found == m_glyphs.end()) {
        // One position of room on each side for glyphs wider than theirs.
        const int width = m_font.positionWidth();
        QImage image(QSize(3 * width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        prepareText(painter, m_font);
        painter.setPen(QColor::fromRgb(litColor));
        drawAt(painter, m_font, c, width);
        painter.end();
        found = m_glyphs.insert(c, image);
    }
    // The reference points into the cache; use it before the next call, which may clear it.
    return *found;
}

} // namespace mireka
