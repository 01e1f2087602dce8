#include "reslib/cp932.h"

#include <gtest/gtest.h>

using namespace mireka;

TEST(Cp932, EncodesJapaneseAndAscii)
{
    // 次 = 8E9F, は = 82CD, 系統設定 = 8C6E 939D 90DD 92E8
    EXPECT_EQ(cp932::fromUnicode(QStringLiteral("次は")), QByteArray("\x8E\x9F\x82\xCD"));
    EXPECT_EQ(cp932::fromUnicode(QStringLiteral("系統設定")), QByteArray("\x8C\x6E\x93\x9D\x90\xDD\x92\xE8"));
    EXPECT_EQ(cp932::fromUnicode(QStringLiteral("A1 ")), QByteArray("A1 "));
    // Half-width katakana is one byte.
    EXPECT_EQ(cp932::fromUnicode(QStringLiteral("ｽｸ")), QByteArray("\xBD\xB8"));
}

TEST(Cp932, MicrosoftExtensionsRoundTrip)
{
    // NEC special characters and IBM extensions that plain Shift_JIS lacks.
    for (const QString &s : {QStringLiteral("①"), QStringLiteral("髙"), QStringLiteral("～"), QStringLiteral("∑")}) {
        const QByteArray b = cp932::fromUnicode(s);
        EXPECT_EQ(b.size(), 2) << s.toStdString();
        EXPECT_EQ(cp932::toUnicode(b), s) << s.toStdString();
    }
}

TEST(Cp932, UnmappableCharacterBecomesOneQuestionMark)
{
    EXPECT_EQ(cp932::fromUnicode(QStringLiteral("a\u00E9b")), QByteArray("a?b"));
    EXPECT_EQ(cp932::fromUnicode(QStringLiteral("駅\U0001F68C前")), QByteArray("\x89\x77?\x91\x4F"));
    EXPECT_FALSE(cp932::canEncode(QStringLiteral("\U0001F68C")));
    EXPECT_TRUE(cp932::canEncode(QStringLiteral("市役所前")));
}

TEST(Cp932, CharactersThatShareAFormComeBackAsTheOther)
{
    // Each has a form, but it is the form of another character, which is
    // what a read gives back.
    struct Case {
        char16_t written;
        char16_t readBack;
    };
    static const Case cases[] = {
        {u'\u301C', u'\uFF5E'}, // 〜 wave dash, as input methods type it -> ～
        {u'\u2212', u'\uFF0D'}, // − minus -> －
        {u'\u2016', u'\u2225'}, // ‖ -> ∥
        {u'\u00A2', u'\uFFE0'}, // ¢ -> ￠
        {u'\u00A3', u'\uFFE1'}, // £ -> ￡
        {u'\u00AC', u'\uFFE2'}, // ¬ -> ￢
        {u'\u2014', u'\u2015'}, // — em dash -> ―
    };
    for (const Case &c : cases) {
        const QString written = QStringLiteral("/data/") + QChar(c.written);
        EXPECT_TRUE(cp932::canEncode(written)) << int(c.written);
        EXPECT_EQ(cp932::roundTrip(written), QStringLiteral("/data/") + QChar(c.readBack)) << int(c.written);
        EXPECT_FALSE(cp932::roundTrips(written)) << int(c.written);
        // What is read back goes out and comes back the same.
        EXPECT_TRUE(cp932::roundTrips(QString(QChar(c.readBack)))) << int(c.readBack);
    }
    EXPECT_TRUE(cp932::roundTrips(QStringLiteral("/data/運賃/ｳﾝﾁﾝ①髙")));
    EXPECT_TRUE(cp932::roundTrips(QString()));
    EXPECT_FALSE(cp932::roundTrips(QStringLiteral("caf\u00E9"))); // no form at all
}

TEST(Cp932, InvalidBytesDecodeToReplacementCharacter)
{
    // 0xA0 is no character; a lead byte at the end is cut short.
    EXPECT_EQ(cp932::toUnicode(QByteArray("a\xA0" "b")), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(cp932::toUnicode(QByteArray("a\x82")), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(cp932::toUnicode(QByteArray()), QString());
}

TEST(Cp932, ByteLengthAndMiddle)
{
    EXPECT_EQ(cp932::LenB_ASCII(QStringLiteral("次はA")), 5);
    EXPECT_EQ(cp932::LenB_ASCII(QString()), 0);
    const QString s = QStringLiteral("A次は");
    EXPECT_EQ(cp932::MidB_ASCII(s, 1, 1), QByteArray("A"));
    EXPECT_EQ(cp932::MidB_ASCII(s, 2, 2), QByteArray("\x8E\x9F"));
    // A cut inside a character gives its single byte.
    EXPECT_EQ(cp932::MidB_ASCII(s, 3, 2), QByteArray("\x9F\x82"));
    EXPECT_EQ(cp932::MidB_ASCII(s, 5, 9), QByteArray("\xCD"));
    EXPECT_EQ(cp932::MidB_ASCII(s, 9, 2), QByteArray());
    EXPECT_EQ(cp932::MidB_ASCII(s, 0, 2), QByteArray("A"));
}
