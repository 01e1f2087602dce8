#include "sound/fileexists.h"
#include "sound/soundtype.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mireka {
namespace {

struct EndingCase
{
    const char *path;
    std::optional<SoundType> type;
};

class SoundTypeForPath : public testing::TestWithParam<EndingCase>
{
};

TEST_P(SoundTypeForPath, ChoosesByTheLastThreeCharacters)
{
    EXPECT_EQ(soundTypeForPath(QString::fromUtf8(GetParam().path)), GetParam().type) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SoundTypeForPath,
    testing::Values(EndingCase{"/s/chime.wav", SoundType::Wave}, EndingCase{"/s/chime.Wav", SoundType::Wave},
                    EndingCase{"/s/chime.WAV", SoundType::Wave}, EndingCase{"/s/chime.mp3", SoundType::Mpeg},
                    EndingCase{"/s/chime.Mp3", SoundType::Mpeg}, EndingCase{"/s/tune.mid", SoundType::Midi},
                    EndingCase{"/s/tune.MID", SoundType::Midi},
                    // Only the last three characters count, dot or not.
                    EndingCase{"/s/chimewav", SoundType::Wave}, EndingCase{"/s/chime.xmid", SoundType::Midi},
                    EndingCase{"/s/chime.wave", std::nullopt}, EndingCase{"/s/tune.midi", std::nullopt},
                    // A blank after the name leaves two characters once trimmed.
                    EndingCase{"/s/chime.wav ", std::nullopt}, EndingCase{"/s/tune.mid  ", std::nullopt},
                    EndingCase{"/s/chime.ogg", std::nullopt}, EndingCase{"/s/chime.wma", std::nullopt},
                    EndingCase{"av", std::nullopt}, EndingCase{"", std::nullopt},
                    // Trimming is of blanks only: a tab stays and spoils the ending.
                    EndingCase{"/s/chime.wa\t", std::nullopt}));

TEST(FileExists, IsTrueOnlyForAnOrdinaryVisibleFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("chime.wav"));
    const QString hidden = dir.filePath(QStringLiteral(".chime.wav"));
    const QString folder = dir.filePath(QStringLiteral("folder.wav"));
    const QString fileLink = dir.filePath(QStringLiteral("link.wav"));
    const QString folderLink = dir.filePath(QStringLiteral("folderlink.wav"));
    const QString dangling = dir.filePath(QStringLiteral("dangling.wav"));
    for (const QString &path : {file, hidden}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(file, fileLink));
    ASSERT_TRUE(QFile::link(folder, folderLink));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.wav")), dangling));

    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(fileLink));
    EXPECT_FALSE(FileExists(hidden));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folderLink));
    EXPECT_FALSE(FileExists(dangling));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(FileExists(QString()));
}

} // namespace
} // namespace mireka
