#pragma once

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

// Helpers of the stop-name tests: the expected dots of a character, made
// from a plain monochrome rendering in a named face, and region checks on a
// drawn strip.
namespace mireka::test {

inline QFont plainFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// True when the face is really installed (the test's reference is meaningful).
inline bool hasFace(const QString &family)
{
    return QFontInfo(plainFont(family, 19, false)).family() == family;
}

// The 18 x 18 glyph cell: text printed black on white with its top at row top.
inline QImage referenceCell(const QString &family, int pixelSize, bool bold, const QString &text, int top = 0)
{
    QImage cell(18, 18, QImage::Format_RGB32);
    cell.fill(Qt::white);
    const QFont font = plainFont(family, pixelSize, bold);
    QPainter painter(&cell);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, top + QFontMetrics(font).ascent()), text);
    return cell;
}

// The 54 x 54 px a cell becomes: each black pixel a 2 x 2 dot, 3 px apart.
inline QImage expandDots(const QImage &cell, QRgb fore, QRgb back)
{
    QImage out(54, 54, QImage::Format_RGB32);
    out.fill(back);
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 18; ++j) {
            if ((cell.pixel(i, j) & 0xFFFFFF) == 0) {
                for (int d = 0; d < 4; ++d) {
                    out.setPixel(3 * i + d % 2, 3 * j + d / 2, fore);
                }
            }
        }
    }
    return out;
}

inline QImage region(const QImage &image, int x, int y = 0)
{
    return image.copy(x, y, 54, 54).convertToFormat(QImage::Format_RGB32);
}

inline int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
    }
    return n;
}

inline bool columnHas(const QImage &image, int x, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
            return true;
        }
    }
    return false;
}

inline const QString kGothic = QStringLiteral("IPAGothic");
inline const QString kMincho = QStringLiteral("IPAMincho");

} // namespace mireka::test
