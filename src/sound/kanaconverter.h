#pragma once

#include <QString>

namespace mireka {

class KakasiReader;
class ReadingDictionary;

// Turns an announcement into the kana the Japanese voice of espeak-ng reads
// as a person would (that voice reads every kanji as "Chinese letter"): the
// text is brought into its normal form, the words of the reading dictionary
// take their set readings, the kanji reader reads the rest, and the
// particles は and へ are read わ and え. It only converts; speaking is
// EspeakSpeech's.
class KanaConverter
{
public:
    explicit KanaConverter(const KakasiReader &reader);

    QString toKana(const QString &text, const ReadingDictionary &dictionary) const;
    QString toKana(const QString &text) const;

private:
    const KakasiReader &m_reader;
};

} // namespace mireka
