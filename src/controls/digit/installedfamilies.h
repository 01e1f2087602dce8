#pragma once

#include "controls/digit/degitfaces.h"

#include <QHash>
#include <QList>
#include <QString>

namespace mireka {

// Whether font families are installed, each asked of the font database only
// once. Every question costs the font database a fontconfig substitution
// (about half a millisecond), and the board's 33 cells ask the same three
// families at start-up. The system's fonts do not change under a running
// program's font database, so an answer stays true for the whole run. The
// faces made from those answers are kept too (font()): a face of the same
// style, size and weight is the same for every cell, and making one costs
// a font metrics lookup. The owner hands it to the cells that share it; it
// must outlive them.
class InstalledFamilies
{
public:
    // By default the program's font database answers.
    InstalledFamilies();
    explicit InstalledFamilies(FamilyInstalled ask);

    bool contains(const QString &family) const;
    // contains() as the digit faces take it.
    FamilyInstalled installed() const;
    // The face of a style at a size class, made once from installed().
    DegitFont font(qint16 degitStyle, qint16 degitSize, bool bold) const;

private:
    FamilyInstalled m_ask;
    mutable QHash<QString, bool> m_known;
    mutable QList<DegitFont> m_fonts; // a few at most: styles x sizes in use
};

} // namespace mireka
