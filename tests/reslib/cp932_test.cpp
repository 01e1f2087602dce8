#include "reslib/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <utility>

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
    EXPECT_EQ(cp932::toUnicode(QByteArray("a\xA0"
                                          "b")),
              QStringLiteral("a\uFFFDb"));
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

namespace {

// The conversions as iconv makes them, one call at a time: what the tables
// must give for every code. A sequence iconv refuses becomes U+FFFD (one
// byte skipped) when decoding, '?' (one UTF-8 sequence skipped) when
// encoding.
class IconvReference
{
public:
    IconvReference()
        : m_decoder(iconv_open("UTF-8", "CP932"))
        , m_encoder(iconv_open("CP932", "UTF-8"))
    {
    }
    ~IconvReference()
    {
        iconv_close(m_decoder);
        iconv_close(m_encoder);
    }
    bool valid() const { return m_decoder != iconv_t(-1) && m_encoder != iconv_t(-1); }

    QString toUnicode(const QByteArray &bytes)
    {
        return QString::fromUtf8(convert(m_decoder, bytes, "\xEF\xBF\xBD", [](char) { return 1; }));
    }
    // The bytes, and whether every character had a code.
    std::pair<QByteArray, bool> fromUnicode(const QString &text)
    {
        bool ok = true;
        const QByteArray bytes = convert(m_encoder, text.toUtf8(), "?", [&ok](char lead) {
            ok = false;
            return cp932::utf8SequenceLength(static_cast<unsigned char>(lead));
        });
        return {bytes, ok};
    }

private:
    template<typename Skip>
    static QByteArray convert(iconv_t cd, const QByteArray &input, const char *replacement, Skip skip)
    {
        QByteArray out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        while (inLeft > 0) {
            char buffer[64];
            char *outPtr = buffer;
            size_t outLeft = sizeof(buffer);
            const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<qsizetype>(sizeof(buffer) - outLeft));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                out.append(replacement);
                const size_t n = std::min(inLeft, static_cast<size_t>(skip(*in)));
                in += n;
                inLeft -= n;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

    iconv_t m_decoder;
    iconv_t m_encoder;
};

} // namespace

TEST(Cp932Tables, DecodeEveryOneAndTwoByteCodeAsIconvDoes)
{
    IconvReference iconvRef;
    ASSERT_TRUE(iconvRef.valid());
    int mismatches = 0;
    for (int a = 0; a < 256; ++a) {
        const QByteArray one(1, static_cast<char>(a));
        EXPECT_EQ(cp932::toUnicode(one), iconvRef.toUnicode(one)) << "byte " << a;
        for (int b = 0; b < 256 && mismatches < 20; ++b) {
            const QByteArray two = one + static_cast<char>(b);
            const QString mine = cp932::toUnicode(two);
            const QString theirs = iconvRef.toUnicode(two);
            if (mine != theirs) {
                ++mismatches;
                ADD_FAILURE() << "bytes " << a << " " << b;
            }
        }
    }
}

TEST(Cp932Tables, EncodeEveryCharacterAsIconvDoes)
{
    IconvReference iconvRef;
    ASSERT_TRUE(iconvRef.valid());
    int mismatches = 0;
    auto check = [&](const QString &text) {
        const auto [bytes, ok] = iconvRef.fromUnicode(text);
        if (mismatches < 20
            && (cp932::fromUnicode(text) != bytes || cp932::canEncode(text) != ok
                || cp932::LenB_ASCII(text) != bytes.size() || cp932::encode(text).bytes != bytes
                || cp932::encode(text).complete != ok)) {
            ++mismatches;
            ADD_FAILURE() << "text " << text.toStdString() << " (first unit " << int(text.at(0).unicode()) << ")";
        }
    };
    // Every code unit alone (a half of a surrogate pair too), and between
    // two characters.
    for (int c = 1; c < 0x10000; ++c) {
        check(QString(QChar(c)));
        check(QStringLiteral("駅") + QChar(c) + QStringLiteral("a"));
    }
    // Beyond the Basic Multilingual Plane, and halves out of order.
    for (const char32_t c : {U'\U00010000', U'\U0001F68C', U'\U00020B9F', U'\U0010FFFF'}) {
        check(QString::fromUcs4(&c, 1));
    }
    check(QString(QChar(0xDC00)) + QChar(0xD800));
    check(QString(QChar(0xD800)) + QChar(0xD800) + QChar(0xDC00));
}

TEST(Cp932Tables, DecodeMixedTextAsIconvDoes)
{
    IconvReference iconvRef;
    ASSERT_TRUE(iconvRef.valid());
    // Lead bytes before every kind of byte, cut pieces, one-byte kana.
    const QByteArray cases[] = {
        QByteArray("\x82\xA0\x82"),
        QByteArray("\x81\x20\x81\x7F\x81\x80"),
        QByteArray("\xFD\xFE\xFF\x80\xA0"),
        QByteArray("A\xB1\xDF\x82\xCD\x00z", 7),
        QByteArray("\xF0\x40\xF9\xFC\xFA\x40\xFC\x4B\xFC\xFC"),
        cp932::fromUnicode(QStringLiteral("美礼香駅前①髙～ｳﾝﾁﾝ")),
    };
    for (const QByteArray &bytes : cases) {
        EXPECT_EQ(cp932::toUnicode(bytes), iconvRef.toUnicode(bytes)) << bytes.toHex().toStdString();
    }
}
