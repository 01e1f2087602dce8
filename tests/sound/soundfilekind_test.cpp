// Sound files of the wrong kind or size: nothing is handed to the decoding
// libraries but an open regular file, so each is silence at once.
#include "sound/midirenderer.h"
#include "sound/mixer.h"
#include "sound/recordingaudiooutput.h"
#include "sound/sndfiledecoder.h"
#include "sound/soundloader.h"
#include "sound/soundplayer.h"

#include "support/hostilefiles.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <limits>

#include <QTemporaryDir>

namespace mireka {
namespace {

const char *const kEndings[] = {".wav", ".mp3", ".mid"};

class SoundFileKindTest : public testing::Test
{
protected:
    QString hostile(test::HostileKind kind, const char *ending)
    {
        const QString path =
            dir.filePath(QString::fromLatin1(test::hostileKindName(kind)) + QString::fromLatin1(ending));
        EXPECT_TRUE(test::makeHostileFile(path, kind));
        return path;
    }

    QTemporaryDir dir;
};

// No cut: a decoder that got a file would decode all of it.
constexpr qint64 kAnyLength = std::numeric_limits<qint64>::max();

TEST_F(SoundFileKindTest, DecodersRefuseHostileFiles)
{
    MidiRenderer renderer;
    for (const test::HostileKind kind : test::HostileKinds) {
        SCOPED_TRACE(test::hostileKindName(kind));
        EXPECT_FALSE(decodeWithSndfile(hostile(kind, ".wav"), true, kAnyLength));
        EXPECT_FALSE(decodeWithSndfile(hostile(kind, ".mp3"), false, kAnyLength));
        EXPECT_FALSE(renderer.render(hostile(kind, ".mid"), kAnyLength));
    }
}

TEST_F(SoundFileKindTest, ThePlayerPlaysNothingAndWaitsForNothing)
{
    RecordingAudioOutput output;
    Mixer mixer{output};
    test::ManualClock clock;
    SoundPlayer player{mixer, clock};
    for (const test::HostileKind kind : test::HostileKinds) {
        for (const char *ending : kEndings) {
            SCOPED_TRACE(std::string(test::hostileKindName(kind)) + ending);
            const QString path = hostile(kind, ending);
            player.PlaySoundFile(path, QStringLiteral("S1"), true, 0);
            player.PlaySoundFile(path, QStringLiteral("S2"), false, 0);
            EXPECT_TRUE(clock.blocks.empty());
            EXPECT_FALSE(player.channel(QStringLiteral("S2"))->isOpen());
        }
    }
}

} // namespace
} // namespace mireka
