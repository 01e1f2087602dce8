#pragma once

#include "chimeifonts.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <array>

namespace mireka {

// The glyph cell of the stop-name display: an 18 x 18 off-screen picture in
// which one piece of a name is printed, black on white, without
// anti-aliasing, so that its pure-black pixels can be turned into dots. It
// keeps its font state (face, size, bold) between prints, as the prefix
// relies on (a prefix font mode outside 0 .. 3 prints in the face the cell was
// left in). The dots themselves are drawn by ChimeiRenderer.
class ChimeiGlyphCell
{
public:
    static constexpr int kSize = 18;

    ChimeiGlyphCell();

    // Fills the cell white.
    void clear();

    ChimeiFace face() const { return m_face; }
    void setFace(ChimeiFace face);
    int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int pixelSize);
    bool bold() const { return m_bold; }
    void setBold(bool bold);

    // Prints text in black with the top of its line at row top (the
    // baseline at top + the font's ascent) and its left edge at column 0.
    void print(const QString &text, int top = 0);

    // True when pixel (i, j) has the colour value 0 (pure black). Points
    // outside the cell (i or j of 18 and above, or below 0) never do.
    bool isBlack(int i, int j) const;
    // The pure-black pixels, row j's bit i for pixel (i, j).
    using BlackMask = std::array<quint32, kSize>;
    BlackMask blackMask() const;

    const QImage &image() const { return m_image; }
    // The font a print uses now.
    const QFont &font() const;

private:
    QImage m_image;
    ChimeiFace m_face = ChimeiFace::Gothic;
    int m_pixelSize = chimeifonts::kNamePixelSize;
    bool m_bold = false;
    mutable QFont m_font;
    mutable int m_ascent = 0;
    mutable bool m_fontValid = false;
};

} // namespace mireka
