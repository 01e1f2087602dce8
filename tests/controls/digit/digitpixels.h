#pragma once

// Reading a digit cell's picture position by position: which pixels carry
// a colour, and what one character looks like drawn alone in a position.

#include "controls/digit/digitfaces.h"
#include "controls/digit/digitpainter.h"

#include <QImage>
#include <QRect>

namespace mireka::test {

// A mask (Grayscale8, 255 where the picture has exactly colour) of a region.
inline QImage colorMask(const QImage &picture, const QRect &region, QRgb color)
{
    QImage mask(region.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x) {
            const QPoint p = region.topLeft() + QPoint(x, y);
            if (rgb.rect().contains(p) && (rgb.pixel(p) & 0xFFFFFF) == (color & 0xFFFFFF)) {
                mask.scanLine(y)[x] = 255;
            }
        }
    }
    return mask;
}

inline int countColor(const QImage &picture, const QRect &region, QRgb color)
{
    const QImage mask = colorMask(picture, region, color);
    int n = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            n += mask.constScanLine(y)[x] == 255;
        }
    }
    return n;
}

// The lit pixels of one character drawn alone in a one-position cell.
inline QImage glyphMask(const DigitFont &font, int cellHeight, QChar c)
{
    QImage one(font.positionWidth(), cellHeight, QImage::Format_RGB32);
    const QRgb back = qRgb(0, 0, 0), lit = qRgb(255, 255, 255);
    paintDigits(one, font, {QString(c), 0, back, back, lit});
    return colorMask(one, one.rect(), lit);
}

} // namespace mireka::test
