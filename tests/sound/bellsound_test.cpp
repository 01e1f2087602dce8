// The built-in passenger bell: a wave file the sound player's decoder reads,
// of a chime that starts at once and has died away within its length, and
// written once where the program keeps it.
#include "sound/bellsound.h"
#include "sound/sndfiledecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using namespace mireka;

namespace {

TEST(BellSound, TheChimeIsAWaveTheDecoderReads)
{
    QTemporaryDir dir;
    const QString path = bellsound::ensureWritten(dir.filePath(QStringLiteral("sub/bell.wav")));
    ASSERT_EQ(path, dir.filePath(QStringLiteral("sub/bell.wav")));
    const std::optional<PcmBuffer> pcm = decodeWithSndfile(path, true, std::numeric_limits<qint64>::max());
    ASSERT_TRUE(pcm);
    // 1.4 s at the mixer's 48 kHz.
    EXPECT_NEAR(double(pcm->frames()), 1.4 * 48000, 48);
    const qint16 *s = pcm->data();
    int loudEarly = 0;
    for (qint64 i = 0; i < 48 * 20 * 2; ++i) {
        loudEarly = std::max(loudEarly, std::abs(int(s[i])));
    }
    EXPECT_GT(loudEarly, 3000) << "heard within 20 ms";
    const qint64 last = pcm->frames() * 2 - 1;
    EXPECT_LT(std::abs(int(s[last])), 64) << "faded out at the end";
}

TEST(BellSound, AFileAlreadyThereIsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bell.wav"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    EXPECT_EQ(bellsound::ensureWritten(path), path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST(BellSound, NoPlaceMeansNoBell)
{
    EXPECT_TRUE(bellsound::ensureWritten(QString()).isEmpty());
    EXPECT_TRUE(bellsound::ensureWritten(QStringLiteral("/proc/no/such/bell.wav")).isEmpty());
}

} // namespace
