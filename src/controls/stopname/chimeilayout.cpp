#include "chimeilayout.h"

#include <algorithm>

namespace mireka {

namespace {

// One row per character count N; N of 8 or more uses the last row. A width
// of 0 means "as many cells as the name needs" (N cells without the prefix,
// C / 2 cells with it).
struct LayoutRow {
    int n;
    int firstX, pitch, width; // without prefix
    int firstXPrefix, pitchPrefix, widthPrefix; // with prefix
};

const LayoutRow kLayoutRows[] = {
    {0, 0, 0, 432, 0, 0, 432}, // a single one-byte character
    {1, 188, 0, 432, 242, 0, 432},   {2, 81, 216, 432, 162, 162, 432}, {3, 54, 135, 432, 135, 108, 432},
    {4, 27, 108, 432, 135, 71, 432}, {5, 27, 81, 432, 108, 67, 432},   {6, 0, 75, 432, 108, 54, 432},
    {7, 0, 62, 432, 108, 54, 486},   {8, 0, 54, 0, 108, 54, 0},
};

} // namespace

ChimeiLayout ChimeiLayout::forName(int byteLength, bool prefixOn)
{
    ChimeiLayout layout;
    const int bytes = std::max(0, byteLength);
    layout.characterCount = bytes / 2;
    const LayoutRow &row = kLayoutRows[std::min(layout.characterCount, 8)];
    // A single one-byte character keeps x 0 and adds nothing to C even with
    // the prefix drawn.
    layout.prefixCells = prefixOn && layout.characterCount >= 1;
    layout.scrollCount = layout.prefixCells ? bytes + 4 : bytes;
    if (layout.prefixCells) {
        layout.firstX = row.firstXPrefix;
        layout.pitch = row.pitchPrefix;
        layout.stripWidth = row.widthPrefix != 0 ? row.widthPrefix : layout.scrollCount / 2 * kCell;
    } else {
        layout.firstX = row.firstX;
        layout.pitch = row.pitch;
        layout.stripWidth = row.width != 0 ? row.width : layout.characterCount * kCell;
    }
    return layout;
}

} // namespace mireka
