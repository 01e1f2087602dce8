// Which characters of a path the settings file cannot hold, and the message
// that refuses such a path.
#include "settings/unsavablepaths.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

TEST(UnsavablePathsTest, FindsEachCharacterWithoutCodePage932FormOnce)
{
    struct Case {
        const char16_t *text;
        QStringList characters;
    };
    const Case cases[] = {
        {u"", {}},
        {u"C:\\Fare\\運賃", {}},
        {u"/data/ｳﾝﾁﾝ/①", {}}, // half-width kana and a circled digit are in it
        {u"/tmp/café", {QStringLiteral("é")}},
        {u"/tmp/éte/ü/é", {QStringLiteral("é"), QStringLiteral("ü")}}, // in order, each once
        {u"/bus/🚌.wav", {QString::fromUtf16(u"🚌")}}, // beyond U+FFFF: one character
        {u"/a\u200Bb", {QString(QChar(0x200B))}}, // invisible, still named
        // A form of another character's: it would come back as that one.
        {u"/home/u/運賃\u301Cデータ", {QString(QChar(0x301C))}}, // 〜 as input methods type it
        {u"/\u2212\u2016\u00A2\u00A3\u00AC\u2014",
         {QString(QChar(0x2212)), QString(QChar(0x2016)), QString(QChar(0x00A2)), QString(QChar(0x00A3)),
          QString(QChar(0x00AC)), QString(QChar(0x2014))}},
        {u"/home/u/運賃\uFF5E\uFF0D\u2225\uFFE0\uFFE1\uFFE2\u2015", {}}, // the forms they come back as
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(UnsavablePaths::charactersOf(text), c.characters) << text.toStdString();
        UnsavablePaths refused;
        EXPECT_EQ(refused.check(QStringLiteral("項目"), text), !c.characters.isEmpty()) << text.toStdString();
        EXPECT_EQ(refused.isEmpty(), c.characters.isEmpty());
    }
}

TEST(UnsavablePathsTest, MessageNamesEveryRefusedFieldAndItsCharacters)
{
    UnsavablePaths refused;
    EXPECT_TRUE(refused.check(QStringLiteral("運賃データのフォルダー"), QStringLiteral("/tmp/café")));
    EXPECT_FALSE(refused.check(QStringLiteral("放送用データのフォルダー"), QStringLiteral("/tmp/放送")));
    EXPECT_TRUE(refused.check(QStringLiteral("系統設定時のサウンド"), QString::fromUtf16(u"/s/🚌ü.wav")));
    EXPECT_EQ(refused.fields(),
              (QStringList{QStringLiteral("運賃データのフォルダー"), QStringLiteral("系統設定時のサウンド")}));

    const MessageRequest m = refused.message();
    EXPECT_EQ(m.text,
              QString::fromUtf16(u"設定ファイルに保存できない文字を含むパスは指定できません。\r\n"
                                 u"次の項目は元の値に戻しました。\r\n"
                                 u"\r\n運賃データのフォルダー：「é」(U+00E9)"
                                 u"\r\n系統設定時のサウンド：「🚌」(U+1F68C)、「ü」(U+00FC)"));
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    EXPECT_TRUE(m.caption.isEmpty()); // the program's title

    UnsavablePaths changed;
    EXPECT_TRUE(changed.check(QStringLiteral("運賃データのフォルダー"), QString::fromUtf16(u"/home/u/運賃\u301C")));
    EXPECT_TRUE(changed.message().text.endsWith(
        QString::fromUtf16(u"\r\n運賃データのフォルダー：「\u301C」(U+301C、「\uFF5E」(U+FF5E)に変わります)")))
        << changed.message().text.toStdString();
}

} // namespace
} // namespace mireka
