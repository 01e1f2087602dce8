/*
 * Paints digit cells onto images, either whole through paintDigits or, at whole device pixel
 * ratios, from the caches of DigitPainter. A cached paint copies a background with its unlit 8s
 * and then lays one glyph image per lit character over it. Both caches hold several entries under
 * their full set of properties, so one painter can alternate between sizes and colours without
 * redrawing each time, and both are bounded in size.
 */
#include "digitpainter.h"

#include <QPainter>

#include <cmath>

namespace mireka {

namespace {

void drawAt(QPainter &painter, const DigitFont &font, QChar c, int x)
{
    painter.drawText(QPoint(x + font.glyphOffset(c), font.baseline()), QString(c));
}

void prepareText(QPainter &painter, const DigitFont &font)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font.font());
}

// The lit characters that can reach the surface (a huge stored Keta may ask
// for thousands), each with its x.
template<typename Draw>
void forEachLit(const QString &text, int surfaceWidth, int width, Draw draw)
{
    const qsizetype n = text.size();
    // Counts back from the right end, since the text is right-aligned. With surface 100, width 30
    // and 12 characters, first is 12 - 5 = 7, and x runs from -50 to 70. width must not be 0.
    const qsizetype first = qMax<qsizetype>(0, n - (surfaceWidth / width + 2));
    for (qsizetype j = first; j < n; ++j) {
        if (text[j] != u' ') {
            draw(text[j], surfaceWidth - static_cast<int>(n - j) * width);
        }
    }
}

} // namespace

QImage digitSurface(const QSize &logicalSize, qreal devicePixelRatio)
{
    // The new image's pixels are uninitialised; paintDigits fills them before drawing.
    QImage surface(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(devicePixelRatio);
    return surface;
}

QSize logicalSize(const QImage &surface)
{
    return surface.deviceIndependentSize().toSize();
}

void paintDigits(QImage &surface, const DigitFont &font, const DigitPicture &picture)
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
    // The extra one covers a position cut off by the right edge: surface 100 and width 30 allow 4,
    // the last at x = 90. A smaller keta wins.
    const int unlit = qMin(picture.keta, surfaceWidth / width + 1);
    for (int i = 0; i < unlit; ++i) {
        drawAt(painter, font, u'8', i * width);
    }

    painter.setPen(QColor::fromRgb(picture.litColor));
    // Drawn after the unlit 8s, so that the lit segments cover them.
    forEachLit(picture.litText, surfaceWidth, width, [&](QChar c, int x) { drawAt(painter, font, c, x); });
}

DigitPainter::DigitPainter(const DigitFont &font)
    : m_font(font)
{
}

void DigitPainter::paint(QImage &surface, const DigitPicture &picture)
{
    if (surface.isNull()) {
        return;
    }
    const QSize size = logicalSize(surface);
    const qreal ratio = surface.devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        // At a fractional scale a glyph drawn once would land between
        // device pixels at most positions: draw the whole cell instead.
        paintDigits(surface, m_font, picture);
        return;
    }
    // This shares the cached pixels until the painter below detaches surface, so a cell with no
    // lit text needs no pixel copy and the cached image is never drawn on.
    surface = background(size, ratio, picture);
    if (picture.litText.isEmpty()) {
        return;
    }
    const int width = m_font.positionWidth();
    QPainter painter(&surface);
    forEachLit(picture.litText, size.width(), width, [&](QChar c, int x) {
        painter.drawImage(QPointF(x - width, 0), glyph(c, picture.litColor, size.height(), ratio));
    });
}

QImage DigitPainter::background(const QSize &size, qreal ratio, const DigitPicture &picture)
{
    // The list is kept with the most recently used background first; a hit moves to the front.
    for (qsizetype i = 0; i < m_backgrounds.size(); ++i) {
        const Background &b = m_backgrounds.at(i);
        if (logicalSize(b.image) == size && b.image.devicePixelRatio() == ratio && b.keta == picture.keta
            && b.back == picture.backColor && b.unlit == picture.unlitColor) {
            if (i != 0) {
                m_backgrounds.move(i, 0);
            }
            // After a move, b no longer names the found entry, so the image is read from the
            // front.
            return m_backgrounds.constFirst().image;
        }
    }
    Background b;
    b.image = digitSurface(size, ratio);
    // An empty text leaves just the back colour and the unlit 8s, which makes the entry reusable
    // for any lit text and colour.
    paintDigits(b.image, m_font, {QString(), picture.keta, picture.backColor, picture.unlitColor, 0});
    b.keta = picture.keta;
    b.back = picture.backColor;
    b.unlit = picture.unlitColor;
    // Drops the background unused for longest, before adding, so the list does not grow past its
    // limit.
    if (m_backgrounds.size() >= MaxBackgrounds) {
        m_backgrounds.removeLast();
    }
    m_backgrounds.prepend(b);
    return b.image;
}

const QImage &DigitPainter::glyph(QChar c, QRgb litColor, int height, qreal ratio)
{
    // Comparing the ratio exactly works because paint sends only whole ratios here.
    const auto key = std::make_tuple(c.unicode(), litColor, height, ratio);
    auto found = m_glyphs.find(key);
    if (found == m_glyphs.end()) {
        if (m_glyphs.size() >= MaxGlyphs) {
            // A full cache is emptied at once instead of tracking ages; glyphs still in use are
            // drawn again when next asked for.
            m_glyphs.clear();
        }
        // One position of room on each side for glyphs wider than theirs.
        const int width = m_font.positionWidth();
        // With width 30, height 50 and ratio 2 the image has 180 x 100 pixels, and the glyph's
        // position starts at logical x 30. paint subtracts that margin again.
        QImage image(QSize(3 * width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        prepareText(painter, m_font);
        painter.setPen(QColor::fromRgb(litColor));
        drawAt(painter, m_font, c, width);
        // The painter has to be finished with the image before it goes into the cache.
        painter.end();
        found = m_glyphs.emplace(key, image).first;
    }
    // Refers to the cached image itself, so it holds only until a later call clears the cache;
    // paint draws it at once.
    return found->second;
}

} // namespace mireka
