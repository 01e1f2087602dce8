#include "chimeirenderer.h"

#include "chimeitext.h"
#include "platform/colorref.h"
#include "reslib/cp932.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cstring>

namespace mireka {

namespace {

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
    const QRgb background = rgbFromColorRef(backColor);
    if (background != m_background) {
        m_background = background;
        m_strip.fill(m_background);
    } else {
        // Only the dots go: the strip of a long name is far wider than what
        // its dots cover.
        paintStamps(0, m_background);
    }
    m_blank = true;
    m_stamps.clear();
    m_scaledRatio = 0;
}

void ChimeiRenderer::setStripWidth(int layoutWidth)
{
    const int width = std::clamp(layoutWidth, 1, kMaxPictureWidth);
    if (width == m_strip.width()) {
        return;
    }
    m_strip = QImage(width, kStripHeight, QImage::Format_RGB32);
    m_strip.fill(m_background);
    m_blank = true;
    m_stamps.clear();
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
    for (const Dot &dot : dots()) {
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

ChimeiLayout ChimeiRenderer::drawName(const QString &text, const ChimeiProperties &props, Pieces pieces)
{
    if (text.isEmpty()) {
        return ChimeiLayout::forName(0, false);
    }
    const QByteArray bytes = cp932::fromUnicode(text);
    const ChimeiLayout layout = ChimeiLayout::forName(static_cast<int>(bytes.size()), props.tsugiwaMode != 0);
    setStripWidth(layout.stripWidth);
    // The name's glyphs are painted together once all are stamped.
    const qsizetype firstStamp = static_cast<qsizetype>(m_stamps.size());
    m_holdPaint = true;
    const auto paint = qScopeGuard([this, firstStamp] {
        m_holdPaint = false;
        paintStamps(firstStamp);
    });
    if (props.tsugiwaMode != 0) {
        drawTsugiwa(props);
    }
    // Piece k: bytes 2k and 2k + 1 of the name, at x.
    const qsizetype count = (bytes.size() + 1) / 2;
    auto piece = [&bytes](qsizetype k) { return cp932::toUnicode(bytes.mid(2 * k, 2)); };
    auto xOf = [&layout](qsizetype k) { return layout.firstX + layout.pitch * static_cast<int>(k); };
    qsizetype k = 0;
    for (; k < count && (pieces == Pieces::All || xOf(k) < m_strip.width()); ++k) {
        drawDot54(xOf(k), 0, piece(k), props);
    }
    if (k == count) {
        return layout;
    }
    // The pieces beyond the picture leave no dot on it. Drawn, they would
    // only mark a strip that is still blank as drawn (a piece with a dot
    // anywhere does) and leave the glyph cell in the last piece's face,
    // which a prefix in the face left over follows: so much is done.
    QSet<QString> blank; // pieces without a dot, printed once
    for (; k < count && m_blank; ++k) {
        const QString p = piece(k);
        if (!blank.contains(p)) {
            drawDot54(xOf(k), 0, p, props);
            if (m_blank) {
                blank.insert(p);
            }
        }
    }
    if (k < count) {
        drawDot54(xOf(count - 1), 0, piece(count - 1), props);
    }
    return layout;
}

void ChimeiRenderer::drawDot54(int x, int y, const QString &piece, const ChimeiProperties &props)
{
    if (piece.isEmpty()) {
        return;
    }
    const QString shown = chimeitext::horizontalForm(piece);
    const chimeitext::FontClass fontClass = chimeitext::fontClass(chimeitext::signedCode(shown));
    m_cell.setFace(chimeifonts::faceForFontMode(props.fontMode, fontClass));
    m_cell.setBold(props.fontBold);
    stampGlyph(x, y, props.foreColor, print(shown, 0));
}

void ChimeiRenderer::drawTsugiwa(const ChimeiProperties &props)
{
    m_cell.setPixelSize(chimeifonts::kNamePixelSize);
    m_cell.setBold(props.tsugiwaBold);
    if (const auto face = chimeifonts::tsugiFace(props.tsugiwaFontMode)) {
        m_cell.setFace(*face);
    }
    stampGlyph(0, 0, props.tsugiwaColor, print(QStringLiteral("次"), 0));

    const bool small = props.tsugiwaMode == 1;
    m_cell.setPixelSize(small ? chimeifonts::kSmallPixelSize : chimeifonts::kNamePixelSize);
    if (const auto face = chimeifonts::waFace(props.tsugiwaFontMode)) {
        m_cell.setFace(*face);
    }
    m_cell.setBold(props.tsugiwaBold);
    stampGlyph(ChimeiLayout::kCell, 0, props.tsugiwaColor, print(QStringLiteral("は"), small ? kSmallWaTop : 0));

    // The name's pieces are printed at the full size, from the top, not bold
    // unless FontBold says so.
    m_cell.setPixelSize(chimeifonts::kNamePixelSize);
    m_cell.setBold(false);
}

const ChimeiGlyphCell::BlackMask &ChimeiRenderer::print(const QString &text, int top)
{
    GlyphKey key{text, m_cell.face(), m_cell.pixelSize(), m_cell.bold(), top};
    if (const auto found = m_glyphs.constFind(key); found != m_glyphs.cend()) {
        return *found;
    }
    if (m_glyphs.size() >= kMaxGlyphs) {
        m_glyphs.clear();
    }
    // Only the black pixels are read, and only here: the cell is cleared
    // when something is printed in it.
    m_cell.clear();
    m_cell.print(text, top);
    return *m_glyphs.insert(std::move(key), m_cell.blackMask());
}

std::vector<ChimeiRenderer::Dot> ChimeiRenderer::dots() const
{
    std::vector<Dot> dots;
    for (const Stamp &stamp : m_stamps) {
        // Column i of the cell, row by row, as they were stamped.
        for (int i = 0; i < ChimeiGlyphCell::kSize; ++i) {
            for (int j = 0; j < ChimeiGlyphCell::kSize; ++j) {
                const qint64 left = qint64(stamp.x) + kDotPitch * i;
                const qint64 top = qint64(stamp.y) + kDotPitch * j;
                if ((stamp.mask[static_cast<std::size_t>(j)] >> i & 1) != 0 && left + kDotSize > 0
                    && left < m_strip.width() && top + kDotSize > 0 && top < m_strip.height()) {
                    dots.push_back({static_cast<qint32>(left), static_cast<qint32>(top), stamp.colour});
                }
            }
        }
    }
    return dots;
}

void ChimeiRenderer::paintStamps(qsizetype first, std::optional<QRgb> colour)
{
    const qint64 width = m_strip.width();
    auto *bits = reinterpret_cast<QRgb *>(m_strip.bits());
    const qsizetype stride = m_strip.bytesPerLine() / qsizetype(sizeof(QRgb));
    const Stamp *begin = m_stamps.data() + first;
    const Stamp *end = m_stamps.data() + m_stamps.size();
    // Row by row of the strip, and in each row the stamps in the order they
    // came: every pixel is painted as if stamp after stamp, and the strip's
    // memory is walked through once rather than a few bytes of each row per
    // glyph.
    for (int py = 0; py < m_strip.height(); ++py) {
        QRgb *line = bits + py * stride;
        for (const Stamp *stamp = begin; stamp != end; ++stamp) {
            const qint64 dy = py - qint64(stamp->y);
            if (dy < 0 || dy >= kStampSpan || dy % kDotPitch >= kDotSize) {
                continue;
            }
            quint32 row = stamp->mask[static_cast<std::size_t>(dy / kDotPitch)];
            const QRgb rgb = colour.value_or(stamp->colour);
            const bool inside = stamp->x >= 0 && qint64(stamp->x) + kStampSpan <= width;
            for (; row != 0; row &= row - 1) {
                const qint64 left = qint64(stamp->x) + kDotPitch * std::countr_zero(row);
                if (inside) {
                    // Both pixels of the dot's row in one store.
                    const QRgb pair[kDotSize] = {rgb, rgb};
                    std::memcpy(line + left, pair, sizeof(pair));
                    continue;
                }
                for (qint64 px = std::max<qint64>(left, 0); px < std::min<qint64>(left + kDotSize, width); ++px) {
                    line[px] = rgb;
                }
            }
        }
    }
}

void ChimeiRenderer::stampGlyph(int x, int y, quint32 colour, const ChimeiGlyphCell::BlackMask &mask)
{
    if (std::all_of(mask.cbegin(), mask.cend(), [](quint32 row) { return row == 0; })) {
        return;
    }
    m_blank = false;
    if (qint64(x) + kStampSpan <= 0 || x >= m_strip.width() || qint64(y) + kStampSpan <= 0 || y >= m_strip.height()) {
        return;
    }
    m_stamps.push_back({x, y, rgbFromColorRef(colour), mask});
    m_scaledRatio = 0;
    if (!m_holdPaint) {
        paintStamps(static_cast<qsizetype>(m_stamps.size()) - 1);
    }
}

} // namespace mireka
