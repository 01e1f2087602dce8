#pragma once

namespace mireka {

// Where the characters of a stop name go on the strip: the first x, the
// pitch, the strip's width and the scroll count, chosen by the name's length.
// Pure geometry; the drawing and the scroll are done by others.
struct ChimeiLayout {
    static constexpr int kCell = 54; // one character: 18 dots, 3 px apart
    static constexpr int kFrameWidth = 432; // the display: 8 cells

    int characterCount = 0; // N: byte length / 2, rounded down
    int firstX = 0;
    int pitch = 0;
    int stripWidth = kFrameWidth;
    int scrollCount = 0; // C: byte length, + 4 when the prefix takes two cells
    bool prefixCells = false; // the prefix occupies cells 0 and 1, the name the rest

    // A name needing nine or more cells (the prefix counted) scrolls.
    bool scrolls() const { return scrollCount / 2 > 8; }

    // byteLength: the name's length in code page 932 bytes; prefixOn: the
    // prefix mode is not 0.
    static ChimeiLayout forName(int byteLength, bool prefixOn);
};

} // namespace mireka
