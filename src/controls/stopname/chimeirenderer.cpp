/*
 * Turns a stop name into square dots on a strip picture and also keeps the dots as a list, from
 * which the same pattern can be redrawn at another device scale. drawName sizes the strip from the
 * byte length, draws the prefix if it is on, then each piece; every glyph passes through the one
 * shared cell and stampGlyph. Drawing adds to the strip, and a strip whose width stays the same
 * keeps its old dots, so clear it before a new name. Clearing, resizing and adding dots reset the
 * scaled ratio, which makes stripAt build its copy again.
 */
#include "chimeirenderer.h"

#include "chimeitext.h"
#include "reslib/colorref.h"
#include "reslib/cp932.h"

#include <algorithm>

namespace mireka {

namespace {

// The glyph cell is sampled one step past its edge (i, j = 0 .. 18), as the
// dot grid has 19 positions; the extra row and column never hold a dot.
constexpr int kSamples = ChimeiGlyphCell::kSize + 1;
// The small 「は」 is printed this far below the top of the glyph cell.
constexpr int kSmallWaTop = 4;

} // namespace

ChimeiRenderer::ChimeiRenderer()
    : m_strip(ChimeiLayout::kFrameWidth, kStripHeight, QImage::Format_RGB32)
    , m_background(rgbFromColorRef(ChimeiProperties().backColor))
{
    m_strip.fill(m_background);
}

void ChimeiRenderer::clear(quint32 backColor)
{
    m_background = rgbFromColorRef(backColor);
    m_strip.fill(m_background);
    m_blank = true;
    m_dots.clear();
    m_scaledRatio = 0;
}

void ChimeiRenderer::setStripWidth(int layoutWidth)
{
    // The lower bound matters because a QImage of width 0 is a null image; the upper one limits
    // only the picture, while the layout returned to the caller keeps the full width.
    const int width = std::clamp(layoutWidth, 1, kMaxPictureWidth);
    if (width == m_strip.width()) {
        return;
    }
    m_strip = QImage(width, kStripHeight, QImage::Format_RGB32);
    m_strip.fill(m_background);
    m_blank = true;
    m_dots.clear();
    m_scaledRatio = 0;
}

const QImage &ChimeiRenderer::stripAt(qreal ratio)
{
    if (ratio == 1.0) {
        return m_strip;
    }
    if (m_scaledRatio == ratio) {
        return m_scaledStrip;
    }
    const QSize device(qCeil(m_strip.width() * ratio), qCeil(m_strip.height() * ratio));
    m_scaledStrip = QImage(device, QImage::Format_RGB32);
    m_scaledStrip.setDevicePixelRatio(ratio);
    m_scaledStrip.fill(m_background);
    // Every dot is the same square: its size is rounded once, its corner
    // to the nearest device pixel.
    const int size = std::max(1, qRound(kDotSize * ratio));
    for (const Dot &dot : m_dots) {
        // At ratio 1.5 a dot is 3 device pixels wide and the lefts 0, 3 and 6 land on 0, 5 and 9:
        // the gaps differ by a pixel, the squares do not.
        const int left = qRound(dot.left * ratio);
        const int top = qRound(dot.top * ratio);
        for (int py = std::max(top, 0); py < std::min(top + size, device.height()); ++py) {
            auto *line = reinterpret_cast<QRgb *>(m_scaledStrip.scanLine(py));
            for (int px = std::max(left, 0); px < std::min(left + size, device.width()); ++px) {
                line[px] = dot.colour;
            }
        }
    }
    m_scaledRatio = ratio;
    return m_scaledStrip;
}

ChimeiLayout ChimeiRenderer::drawName(const QString &text, const ChimeiProperties &props)
{
    if (text.isEmpty()) {
        return ChimeiLayout::forName(0, false);
    }
    const QByteArray bytes = cp932::fromUnicode(text);
    // The layout counts bytes of the code page 932 form, not QString characters, so that it agrees
    // with the pieces cut from the same bytes below.
    const ChimeiLayout layout = ChimeiLayout::forName(static_cast<int>(bytes.size()), props.tsugiwaMode != 0);
    setStripWidth(layout.stripWidth);
    if (props.tsugiwaMode != 0) {
        drawTsugiwa(props);
    }
    const QList<QByteArray> pieces = chimeitext::splitPieces(bytes);
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        // Five double-byte characters with the prefix have firstX 108 and pitch 67, so the third
        // piece (k = 2) starts at 242.
        const int x = layout.firstX + layout.pitch * static_cast<int>(k);
        drawDot54(x, 0, cp932::toUnicode(pieces.at(k)), props);
    }
    return layout;
}

void ChimeiRenderer::drawDot54(int x, int y, const QString &piece, const ChimeiProperties &props)
{
    m_cell.clear();
    if (piece.isEmpty()) {
        return;
    }
    const QString shown = chimeitext::horizontalForm(piece);
    // The class comes from the form that is printed, so a piece replaced by horizontalForm is
    // classed by its replacement's code.
    const chimeitext::FontClass fontClass = chimeitext::fontClass(chimeitext::signedCode(shown));
    // The pixel size is not set here: the cell starts at kNamePixelSize and drawTsugiwa puts it
    // back after the small glyph.
    m_cell.setFace(chimeifonts::faceForFontMode(props.fontMode, fontClass));
    m_cell.setBold(props.fontBold);
    m_cell.print(shown, 0);
    stampGlyph(x, y, props.foreColor);
}

void ChimeiRenderer::drawTsugiwa(const ChimeiProperties &props)
{
    m_cell.clear();
    m_cell.setPixelSize(chimeifonts::kNamePixelSize);
    m_cell.setBold(props.tsugiwaBold);
    if (const auto face = chimeifonts::tsugiFace(props.tsugiwaFontMode)) {
        m_cell.setFace(*face);
    }
    m_cell.print(QStringLiteral("次"), 0);
    stampGlyph(0, 0, props.tsugiwaColor);

    // Without this clear, the pixels of the first prefix glyph would be stamped again together
    // with the second.
    m_cell.clear();
    const bool small = props.tsugiwaMode == 1;
    m_cell.setPixelSize(small ? chimeifonts::kSmallPixelSize : chimeifonts::kNamePixelSize);
    if (const auto face = chimeifonts::waFace(props.tsugiwaFontMode)) {
        m_cell.setFace(*face);
    }
    m_cell.setBold(props.tsugiwaBold);
    m_cell.print(QStringLiteral("は"), small ? kSmallWaTop : 0);
    stampGlyph(ChimeiLayout::kCell, 0, props.tsugiwaColor);

    // The name's pieces are printed at the full size, from the top, not bold
    // unless FontBold says so.
    m_cell.setPixelSize(chimeifonts::kNamePixelSize);
    m_cell.setBold(false);
}

void ChimeiRenderer::stampGlyph(int x, int y, quint32 colour)
{
    const QRgb rgb = rgbFromColorRef(colour);
    const int width = m_strip.width();
    const int height = m_strip.height();
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            if (!m_cell.isBlack(i, j)) {
                continue;
            }
            // Set before clipping, so a glyph that lies wholly outside the strip still makes it
            // count as not blank.
            m_blank = false;
            // 64-bit sums keep an x near the int limit from overflowing. The last glyph column, i
            // = 17, starts at x + 51 and covers 51 and 52, which leaves one empty column before
            // the next 54 px cell.
            const qint64 left = qint64(x) + kDotPitch * i;
            const qint64 top = qint64(y) + kDotPitch * j;
            // Only dots with at least one visible pixel are listed. A left of -1 passes, as -1 + 2
            // > 0, and the loops below then paint just its column 0.
            if (left + kDotSize > 0 && left < width && top + kDotSize > 0 && top < height) {
                m_dots.push_back({static_cast<qint32>(left), static_cast<qint32>(top), rgb});
                m_scaledRatio = 0;
            }
            for (qint64 py = std::max<qint64>(top, 0); py < std::min<qint64>(top + kDotSize, height); ++py) {
                auto *line = reinterpret_cast<QRgb *>(m_strip.scanLine(static_cast<int>(py)));
                for (qint64 px = std::max<qint64>(left, 0); px < std::min<qint64>(left + kDotSize, width); ++px) {
                    line[px] = rgb;
                }
            }
        }
    }
}

} // namespace mireka
