// How well announcements are read: the table of realistic stop names and
// sentences (readingcases.h) through the program's reader, with the share
// read as a passenger expects.
#include "readingcases.h"

#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mireka {
namespace {

// Hiragana and katakana sound the same, and blanks are not heard.
QString sound(const QString &kana)
{
    QString out;
    for (QChar ch : kana) {
        char16_t c = ch.unicode();
        if (c >= 0x30A1 && c <= 0x30F6) {
            c = char16_t(c - 0x60);
        }
        if (c != u' ') {
            out += QChar(c);
        }
    }
    return out;
}

struct Score {
    int passed = 0;
    int total = 0;
    std::string failures;
    double percent() const { return total ? 100.0 * passed / total : 0.0; }
};

Score score(const KanaConverter &converter)
{
    Score s;
    for (const test::ReadingCase &c : test::readingCases) {
        ++s.total;
        const QString got = converter.toKana(QString::fromUtf8(c.text));
        if (sound(got) == sound(QString::fromUtf8(c.kana))) {
            ++s.passed;
        } else {
            s.failures += std::string("  ") + c.text + " -> " + got.toStdString() + " (expected " + c.kana + ")\n";
        }
    }
    return s;
}

TEST(Readings, TheCaseListHasEveryKindOfStopAndSentence)
{
    EXPECT_GE(std::size(test::readingCases), 150u);
}

TEST(Readings, AtLeast97PercentAreReadAsAPassengerExpects)
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable()) << "no MeCab dictionary at " << reader.dictionary().toStdString();
    const Score s = score(KanaConverter(reader));
    std::printf("readings: %d of %d (%.1f %%) with %s\n", s.passed, s.total, s.percent(),
                reader.dictionary().toUtf8().constData());
    EXPECT_GE(s.percent(), 97.0) << "read wrongly:\n" << s.failures;
    if (!s.failures.empty()) {
        std::printf("read wrongly:\n%s", s.failures.c_str());
    }
}

// The word reader's dictionary was chosen by this list: the other dictionary
// of Debian, UniDic (unidic-mecab, some 5 GB installed), read fewer of the
// cases right (前 ぜん, 口 くち, 寺 てら). It is not installed for the tests,
// so no test compares the two.

} // namespace
} // namespace mireka
