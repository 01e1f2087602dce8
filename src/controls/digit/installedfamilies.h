#pragma once

#include "controls/digit/digitfaces.h"
#include "controls/digit/digitpainter.h"

#include <QHash>
#include <QString>

#include <deque>

namespace mireka {

// Whether font families are installed, each asked of the font database only
// once. Every question costs the font database a fontconfig substitution
// (about half a millisecond), and the board's 33 cells ask the same three
// families at start-up. The system's fonts do not change under a running
// program's font database, so an answer stays true for the whole run. The
// painters of the faces made from those answers are kept too (painter()):
// a face of the same style, size and weight is the same for every cell, so
// the cells share its font, its backgrounds and its glyphs, each made once.
// The owner hands it to the cells that share it; it must outlive them.
class InstalledFamilies
{
public:
    // By default the program's font database answers.
    InstalledFamilies();
    explicit InstalledFamilies(FamilyInstalled ask);

    bool contains(const QString &family) const;
    // contains() as the digit faces take it.
    FamilyInstalled installed() const;
    // The painter of a style's face at a size class, made once from
    // installed(); it stays while this lives. Shared, so drawn on by every
    // cell that asks.
    DigitPainter &painter(qint16 degitStyle, qint16 degitSize, bool bold) const;

private:
    FamilyInstalled m_ask;
    mutable QHash<QString, bool> m_known;
    mutable std::deque<DigitPainter> m_painters; // a few at most: styles x sizes in use
};

} // namespace mireka
