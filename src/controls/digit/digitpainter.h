#pragma once

#include "controls/digit/digitfaces.h"

#include <QImage>
#include <QList>
#include <QString>

#include <map>
#include <tuple>

namespace mireka {

// What one repaint of a cell draws: Keta unlit "8"s from the left edge and
// the lit text right-aligned, in the cell's colours (Qt RGB).
struct DigitPicture {
    QString litText;
    int keta = 0;
    QRgb backColor = 0;
    QRgb unlitColor = 0;
    QRgb litColor = 0;
};

// Repaints a whole cell surface. Every character is drawn at its own
// position of the size class's width (the seven-segment faces have a narrow
// space and a zero-width decimal point, so a string drawn at once would
// drift off the positions): unlit 8 number i at x = i * width, lit character
// j of n at x = surface width - (n - j) * width. The same face draws both,
// so a lit glyph falls exactly on its unlit 8. A space lights nothing.
// Positions outside the surface are skipped; nothing here can fail.
// A surface with a device pixel ratio above 1 is drawn at its own
// resolution, from the face's outlines: positions stay in logical pixels,
// the segments get the device's pixels (no pixel doubling).
void paintDigits(QImage &surface, const DigitFont &font, const DigitPicture &picture);

// An empty surface for a cell of logical size at a device pixel ratio.
QImage digitSurface(const QSize &logicalSize, qreal devicePixelRatio);
// The logical size of a surface.
QSize logicalSize(const QImage &surface);

// The same drawing for cells that repaint often: it keeps the backgrounds
// with their unlit 8s and each lit glyph once drawn, so a repaint is a copy
// and a few small blits. The result is pixel for pixel that of paintDigits
// (at a fractional scale, where glyphs would fall between device pixels, it
// is paintDigits). Cells of one face may share a painter: it keeps a few
// backgrounds (sizes, Keta and colours) and the glyphs of a few colours.
class DigitPainter
{
public:
    explicit DigitPainter(const DigitFont &font);

    const DigitFont &font() const { return m_font; }
    void paint(QImage &surface, const DigitPicture &picture);

    // How many backgrounds and glyphs are kept at most; the oldest
    // background goes first, the glyphs all at once.
    static constexpr int MaxBackgrounds = 8;
    static constexpr std::size_t MaxGlyphs = 512;

private:
    struct Background {
        QImage image;
        int keta = -1;
        QRgb back = 0;
        QRgb unlit = 0;
    };

    QImage background(const QSize &size, qreal ratio, const DigitPicture &picture);
    const QImage &glyph(QChar c, QRgb litColor, int height, qreal ratio);

    DigitFont m_font;
    QList<Background> m_backgrounds; // the last used first
    // Lit glyphs, 3 positions wide, on transparent: by character, colour,
    // cell height and device pixel ratio.
    std::map<std::tuple<char16_t, QRgb, int, qreal>, QImage> m_glyphs;
};

} // namespace mireka
