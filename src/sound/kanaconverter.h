#pragma once

#include "sound/mecabreader.h"

#include <QString>

#include <vector>

namespace mireka {

class ReadingDictionary;

// Turns an announcement into the kana the Japanese voice of espeak-ng reads
// as a person would (that voice reads every kanji as "Chinese letter" and
// spells Latin letters in another language): the text is brought into its
// normal form, where the ヶ of place names is marked; then, at each place,
// a word of the reading dictionary takes its set reading, a number its
// counted reading (NumberReader), Latin letters their names
// (LatinLetters); the word reader (MecabReader) reads the rest in context,
// particles は and へ as わ and え. Only kana and pauses come out. It only
// converts; speaking is EspeakSpeech's.
class KanaConverter
{
public:
    explicit KanaConverter(const MecabReader &reader);

    QString toKana(const QString &text, const ReadingDictionary &dictionary) const;
    QString toKana(const QString &text) const;

private:
    QString readWords(const QString &run) const;
    static QString wordReading(const std::vector<MecabReader::Word> &words, size_t k);

    const MecabReader &m_reader;
};

} // namespace mireka
