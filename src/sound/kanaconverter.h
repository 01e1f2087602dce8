#pragma once

#include "sound/mecabreader.h"

#include <QString>
#include <QStringList>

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
// particles は and へ as わ and え. A kanji that no dictionary word holds is
// read by its usual reading (KanjiReadings), never left out. Only kana and
// pauses come out. It only converts; speaking is EspeakSpeech's.
class KanaConverter
{
public:
    explicit KanaConverter(const MecabReader &reader);

    // guessed, when given, gets each word of the text that no dictionary
    // knows and was read by the usual readings of its kanji.
    QString toKana(const QString &text, const ReadingDictionary &dictionary, QStringList *guessed = nullptr) const;
    QString toKana(const QString &text) const;

private:
    QString readWords(const QString &run, QStringList *guessed) const;
    QString wordReading(const std::vector<MecabReader::Word> &words, size_t k, QStringList *guessed) const;
    QString readByCharacters(const QString &word, QStringList *guessed) const;

    const MecabReader &m_reader;
};

} // namespace mireka
