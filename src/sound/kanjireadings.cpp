/*
 * Finds a kanji's row by binary search and copies its reading from one shared text; an absent row
 * and an absent reading both give an empty string.
 */
#include "sound/kanjireadings.h"

#include "sound/kanjireadingtable.h"

#include <algorithm>

namespace mireka {

namespace {

const kanjireadingtable::Row *rowOf(char32_t kanji)
{
    const kanjireadingtable::Row *end = kanjireadingtable::rows + kanjireadingtable::rowCount;
    const kanjireadingtable::Row *row = std::lower_bound(
        kanjireadingtable::rows, end, kanji, [](const kanjireadingtable::Row &r, char32_t k) { return r.kanji < k; });
    // The search stops at the first row not below kanji, perhaps a different one or end.
    return row != end && row->kanji == kanji ? row : nullptr;
}

QString textAt(unsigned short offset)
{
    // Copies up to the terminating zero, so offset 0 means no reading only while text begins with
    // a zero.
    return QString::fromUtf16(kanjireadingtable::text + offset);
}

} // namespace

QString KanjiReadings::onReading(char32_t kanji)
{
    const kanjireadingtable::Row *row = rowOf(kanji);
    return row ? textAt(row->on) : QString();
}

QString KanjiReadings::kunReading(char32_t kanji)
{
    const kanjireadingtable::Row *row = rowOf(kanji);
    return row ? textAt(row->kun) : QString();
}

QString KanjiReadings::usualReading(char32_t kanji)
{
    const QString on = onReading(kanji);
    return on.isEmpty() ? kunReading(kanji) : on;
}

} // namespace mireka
