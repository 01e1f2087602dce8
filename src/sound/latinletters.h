#pragma once

#include <QString>

namespace mireka {

// Latin letters in Japanese text (JR, NHK, IC, a model name) as Japanese
// people say them, letter by letter in katakana: JR ジェイアール, NHK
// エヌエイチケー. The Japanese voice would otherwise switch to spelling in
// another language and read the kana after it letter by letter.
class LatinLetters
{
public:
    // Length of the run of ASCII letters starting at pos of text (0: none),
    // with its reading.
    static qsizetype match(const QString &text, qsizetype pos, QString *reading);
    // The katakana name of one letter, either case; empty for any other
    // character.
    static QString nameOf(QChar letter);
};

} // namespace mireka
