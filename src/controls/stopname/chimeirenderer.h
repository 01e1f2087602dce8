#pragma once

#include "chimeiglyphcell.h"
#include "chimeilayout.h"
#include "chimeiproperties.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace mireka {

// Draws a stop name as dots on the strip, the persistent picture that the
// stop-name display shows and scrolls: the layout by length, the prefix
// 「次」「は」, and each piece printed in the glyph cell and turned into
// 2 x 2 px dots 3 px apart. A name is drawn once; moving the strip and
// showing it is left to the control (ChimeiCtl_C2).
class ChimeiRenderer
{
public:
    static constexpr int kStripHeight = 56;
    static constexpr int kDotPitch = 3;
    static constexpr int kDotSize = 2;
    // The strip's picture is never wider than this (606 cells); a longer
    // name keeps its full width for the scroll, but what lies beyond shows
    // as background. Guards against names of thousands of characters.
    static constexpr int kMaxPictureWidth = 32724;

    ChimeiRenderer();

    // Fills the strip with backColor, keeping its width.
    void clear(quint32 backColor);

    // Which pieces of a name drawName prints: those that reach the picture
    // (what a name of thousands of characters needs), or every one, as a
    // reference that must give the same picture.
    enum class Pieces {
        Shown,
        All
    };

    // Lays out and draws a non-empty name on a strip cleared to the
    // background: strip width by the layout, the prefix when the prefix mode
    // is not 0, then the pieces of the code page 932 form. Returns the
    // layout, which says whether the name scrolls. An empty name draws
    // nothing and returns the layout of length 0.
    ChimeiLayout drawName(const QString &text, const ChimeiProperties &props, Pieces pieces = Pieces::Shown);

    // One piece as dots whose top-left dot lies at pixel x, y of the strip,
    // in the props' FontMode, FontBold and ForeColor.
    void drawDot54(int x, int y, const QString &piece, const ChimeiProperties &props);

    // The prefix 「次」 in cell 0 and 「は」 in cell 1, in the props'
    // TsugiwaMode, TsugiwaFontMode, TsugiwaBold and TsugiwaColor. Does not
    // clear the strip.
    void drawTsugiwa(const ChimeiProperties &props);

    const QImage &strip() const { return m_strip; }
    // The strip at a device pixel ratio: the same dots, each drawn as a
    // square at the device's resolution (2 x 2 logical pixels, 3 apart), so
    // a scaled screen gets sharp square dots and the same pattern. At 1 it
    // is strip(). Made on first use after each drawing and kept.
    const QImage &stripAt(qreal devicePixelRatio);
    // No dot drawn since the last clear.
    bool isBlank() const { return m_blank; }
    ChimeiGlyphCell &glyphCell() { return m_cell; }
    const ChimeiGlyphCell &glyphCell() const { return m_cell; }

private:
    void setStripWidth(int width);
    // Prints text in the glyph cell as it stands (cleared, its face, size
    // and bold set) and gives its black pixels: printed once for each text
    // and font, then remembered, as a print costs far more than its dots.
    const ChimeiGlyphCell::BlackMask &print(const QString &text, int top);
    // Every pure-black pixel (i, j) of mask becomes a dot at
    // (x + 3i, y + 3j), clipped to the strip.
    void stampGlyph(int x, int y, quint32 colour, const ChimeiGlyphCell::BlackMask &mask);

    struct GlyphKey {
        QString text;
        ChimeiFace face;
        int pixelSize;
        bool bold;
        int top;
        bool operator==(const GlyphKey &other) const = default;
    };
    friend size_t qHash(const GlyphKey &key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, int(key.face), key.pixelSize, key.bold, key.top);
    }
    // Enough for every character of many routes; forgotten all at once
    // when full.
    static constexpr qsizetype kMaxGlyphs = 4096;

    struct Dot {
        qint32 left;
        qint32 top;
        QRgb colour;
    };
    // One glyph's dots at x, y.
    struct Stamp {
        qint32 x;
        qint32 y;
        QRgb colour;
        ChimeiGlyphCell::BlackMask mask;
    };
    // The cell's dots reach this far right of and below its corner.
    static constexpr int kStampSpan = kDotPitch * (ChimeiGlyphCell::kSize - 1) + kDotSize;
    // Paints the dots of the stamps from first on, clipped, in their own
    // colours or all in colour.
    void paintStamps(qsizetype first, std::optional<QRgb> colour = std::nullopt);
    // Every dot on the strip, in the order stamped (within a glyph column
    // by column).
    std::vector<Dot> dots() const;

    QImage m_strip;
    QRgb m_background;
    QHash<GlyphKey, ChimeiGlyphCell::BlackMask> m_glyphs;
    // Every glyph stamped on the strip since it was last cleared, in order.
    std::vector<Stamp> m_stamps;
    QImage m_scaledStrip;
    qreal m_scaledRatio = 0; // 0: none made since the last drawing
    bool m_blank = true;
    bool m_holdPaint = false; // a name is being stamped, to be painted at its end
    ChimeiGlyphCell m_cell;
};

} // namespace mireka
