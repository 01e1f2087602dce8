#include "sound/kanaconverter.h"

#include "sound/kakasireader.h"
#include "sound/readingdictionary.h"
#include "sound/speechtext.h"

#include <vector>

namespace mireka {

namespace {

using namespace speechtext;

// What stands before a character, for telling a particle from a kana inside
// a word.
enum class Before { Start, Kanji, Katakana, Hiragana, AsciiAlnum, Reading, Other };

Before classOf(QChar ch)
{
    const char32_t c = ch.unicode();
    if (isKanji(c)) {
        return Before::Kanji;
    }
    if (isKatakana(c)) {
        return Before::Katakana;
    }
    if (isHiragana(c)) {
        return Before::Hiragana;
    }
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) {
        return Before::AsciiAlnum;
    }
    return Before::Other;
}

// は and へ are particles after a word written in kanji, katakana, digits or
// letters, or a word of the reading dictionary; after kana only behind the
// endings of the words and particles they follow in announcements (では,
// には, とは, からは, のは, ては, へは, さんは, これは, まずは, こんにちは; ここへ,
// こちらへ), since inside a kana word (おはよう, ごはん, たいへん) they keep
// their sound. At the start of a phrase they never are.
bool isParticle(QChar ch, Before before, QChar previous)
{
    if (ch != QChar(U'は') && ch != QChar(U'へ')) {
        return false;
    }
    switch (before) {
    case Before::Kanji:
    case Before::Katakana:
    case Before::AsciiAlnum:
    case Before::Reading:
        return true;
    case Before::Hiragana: {
        static const QString beforeWa = QStringLiteral("でにとらのてんれずちへ");
        static const QString beforeE = QStringLiteral("こらち");
        return (ch == QChar(U'は') ? beforeWa : beforeE).contains(previous);
    }
    case Before::Start:
    case Before::Other:
        return false;
    }
    return false;
}

struct Piece {
    QString text;
    bool fixedReading = false; // a reading from the dictionary, not converted
    QChar particle;            // the particle that ends a converted piece
};

} // namespace

KanaConverter::KanaConverter(const KakasiReader &reader)
    : m_reader(reader)
{
}

QString KanaConverter::toKana(const QString &text) const
{
    return toKana(text, ReadingDictionary());
}

QString KanaConverter::toKana(const QString &text, const ReadingDictionary &dictionary) const
{
    const QString normal = normalize(text);

    // Cut the text into pieces: set readings, and converted runs that end
    // just after a particle. The particle stays at the end of its run so
    // that the kanji reader sees the word with it (方は is read かたは, 方
    // alone ほう).
    std::vector<Piece> pieces;
    Piece run;
    auto endRun = [&](QChar particle) {
        if (!run.text.isEmpty()) {
            run.particle = particle;
            pieces.push_back(run);
        }
        run = Piece();
    };
    Before before = Before::Start;
    QChar previous;
    qsizetype i = 0;
    while (i < normal.size()) {
        QString reading;
        const qsizetype length = dictionary.match(normal, i, &reading);
        if (length > 0) {
            endRun(QChar());
            pieces.push_back(Piece{reading, true, QChar()});
            i += length;
            before = Before::Reading;
            previous = QChar();
            continue;
        }
        const QChar ch = normal[i];
        run.text += ch;
        if (isParticle(ch, before, previous)) {
            endRun(ch);
        }
        before = classOf(ch);
        previous = ch;
        ++i;
    }
    endRun(QChar());

    QString reading;
    for (const Piece &piece : pieces) {
        if (piece.fixedReading) {
            reading += piece.text;
            continue;
        }
        QString converted = m_reader.toHiragana(piece.text);
        if (!piece.particle.isNull() && converted.endsWith(piece.particle)) {
            converted.chop(1);
            converted += piece.particle == QChar(U'は') ? QStringLiteral("わ") : QStringLiteral("え");
        }
        reading += converted;
    }
    return sanitizeReading(reading);
}

} // namespace mireka
