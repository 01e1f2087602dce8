// The warning at OK that names the sound files that would play nothing.
#include "settings/unplayablesounds.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

// One collector takes an accepted sound and three refused ones, one for each problem. The expected
// text therefore also shows that the accepted sound leaves no entry and that entries keep the
// order of the checks.
TEST(UnplayableSoundsTest, WarningNamesEachSilentSoundWithWhyAndItsPath)
{
    UnplayableSounds silent;
    // check() answers whether the sound was refused, so None gives false and adds nothing.
    EXPECT_FALSE(
        silent.check(QStringLiteral("リセット時のサウンド"), QStringLiteral("/s/key.wav"), SoundFileProblem::None));
    EXPECT_TRUE(silent.isEmpty());
    EXPECT_TRUE(
        silent.check(QStringLiteral("系統設定時のサウンド"), QStringLiteral("/s/なし.wav"), SoundFileProblem::Missing));
    EXPECT_TRUE(silent.check(QStringLiteral("送り・戻し時のサウンド"), QStringLiteral("/s/chime.ogg"),
                             SoundFileProblem::UnknownType));
    EXPECT_TRUE(silent.check(QStringLiteral("放送前のサウンド（「1」の場合）"), QStringLiteral("/s/broken.mp3"),
                             SoundFileProblem::Undecodable));
    EXPECT_FALSE(silent.isEmpty());

    const MessageRequest m = silent.message();
    // A blank line parts the heading from the entries. An entry opens with CR LF, so the text ends
    // without one, and puts its path on a second line behind two spaces.
    EXPECT_EQ(m.text,
              QString::fromUtf16(
                  u"次のサウンドは鳴りません。設定はそのまま残します。\r\n"
                  u"（鳴らさない項目にはファイル名を入れないで下さい）\r\n"
                  u"\r\n系統設定時のサウンド：ファイルが見つかりません。\r\n  /s/なし.wav"
                  u"\r\n送り・戻し時のサウンド：名前が .wav、.mp3、.mid のどれでも終わっていません。\r\n  /s/chime.ogg"
                  u"\r\n放送前のサウンド（「1」の場合）：サウンドとして読み込めません（壊れているか、中身が名前の種類と"
                  u"違います）。"
                  u"\r\n  /s/broken.mp3"));
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    EXPECT_TRUE(m.caption.isEmpty()); // the program's title
}

} // namespace
} // namespace mireka
