#pragma once

#include <QString>

namespace mireka {

// Reads the numbers of announcements as a Japanese passenger says them:
// digits (a comma or 、 before each group of three allowed: 1,200 and 1、200),
// a 万 or 億 after digits (1万円), a 第 before them, and the counter that
// follows with its sound change (300円 さんびゃくえん, 10分 じゅっぷん,
// 8丁目 はっちょうめ, 4条 よじょう, 3階 さんがい), and clock times (8:30
// はちじさんじゅっぷん). Numbers in kanji are left to the word reader, except
// before 丁目 and ヶ所, ヶ月, ヶ国, where the word reader counts wrongly
// (四丁目 しちょうめ); a run of more than sixteen kanji numerals is not
// counted. A number with a leading zero or of more than sixteen digits is
// read digit by digit.
class NumberReader
{
public:
    // Length of the number starting at pos of text, with what belongs to it,
    // and its reading in hiragana; 0 when no number starts there.
    static qsizetype match(const QString &text, qsizetype pos, QString *reading);

    // n as counted on its own: 1200 せんにひゃく, 10000 いちまん.
    static QString reading(quint64 n);
};

} // namespace mireka
