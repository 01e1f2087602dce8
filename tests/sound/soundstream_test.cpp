/*
 * Streams are fed by a decoder whose samples are a running count, so a lost, doubled or misplaced
 * frame shows as a wrong number. Most tests work both ends by hand: fill() takes a part from the
 * decoder into the buffer and read() takes frames out, and once enough lies ahead fill() makes no
 * progress until something is read. The last test hands a stream to a SoundStreamer and lets its
 * thread do the filling.
 */
#include "sound/sounddecoder.h"
#include "sound/soundstream.h"
#include "sound/soundstreamer.h"

#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace mireka {
namespace {

// A decoder of parts of the given sizes, whose samples count the frames
// (frame i holds i modulo 30000 on both channels), so that order and gaps
// show; it may first answer Wait a number of times, or fail after its parts.
class CountingDecoder : public SoundDecoder
{
public:
    // A total of -1 means that the length is not known beforehand.
    CountingDecoder(std::vector<qint64> parts, qint64 total = -1, int waits = 0, bool fails = false)
        : m_parts(std::move(parts))
        , m_total(total)
        , m_waits(waits)
        , m_fails(fails)
    {
    }
    ~CountingDecoder() override
    {
        // The flag belongs to the test and outlives the decoder, so it can show that the stream
        // has let the decoder go.
        if (destroyed) {
            *destroyed = true;
        }
    }

    Status next(PcmBuffer &part) override
    {
        if (m_waits > 0) {
            --m_waits;
            part = PcmBuffer();
            return Status::Wait;
        }
        // Without a failure the last part already came with End, so this is reached by a decoder
        // that fails, has no parts or is asked again.
        if (m_next == m_parts.size()) {
            part = PcmBuffer();
            return m_fails ? Status::Failed : Status::End;
        }
        std::vector<qint16> samples(size_t(m_parts[m_next]) * 2);
        for (size_t i = 0; i < samples.size(); i += 2) {
            // The count runs on from part to part. Modulo 30000 keeps it within a qint16, which
            // ends at 32767.
            samples[i] = samples[i + 1] = qint16(m_frame++ % 30000);
        }
        part = PcmBuffer(std::move(samples));
        ++m_next;
        // End comes together with the last part, so a stream that looked only at the status would
        // lose those frames. A failing decoder says More here and Failed, without frames, at the
        // next call.
        return m_next == m_parts.size() && !m_fails ? Status::End : Status::More;
    }
    qint64 totalFrames() const override { return m_total; }

    bool *destroyed = nullptr;

private:
    std::vector<qint64> m_parts;
    qint64 m_total;
    int m_waits;
    bool m_fails;
    size_t m_next = 0;
    qint64 m_frame = 0;
};

constexpr qint64 Second = PcmBuffer::SampleRate;

// Reads everything the stream has, checking that the frames count on from
// expected; false at the first wrong one.
bool readCounting(SoundStream &stream, qint64 &expected)
{
    std::vector<qint16> buffer(1000 * 2);
    // Zero frames mean that nothing is buffered now, not that the stream is over. So expected is
    // kept by the caller and counts on over several calls, with fills in between.
    for (qint64 n; (n = stream.read(buffer.data(), 1000)) > 0;) {
        for (qint64 i = 0; i < n; ++i, ++expected) {
            if (buffer[size_t(i) * 2] != qint16(expected % 30000)
                || buffer[size_t(i) * 2 + 1] != qint16(expected % 30000)) {
                return false;
            }
        }
    }
    return true;
}

TEST(SoundStream, DecodesOnlyAFewSecondsAheadAndHandsOutAllInOrder)
{
    // 40 s of sound in parts of half a second, of a length not told.
    auto stream = std::make_shared<SoundStream>(std::make_unique<CountingDecoder>(std::vector<qint64>(80, Second / 2)));
    qint64 expected = 0;
    int fills = 0;
    while (!stream->isAtEnd()) {
        // Decode as far ahead as the stream lets, then play a second.
        SoundStream::Fill fill;
        while ((fill = stream->fill()) == SoundStream::Fill::Progress) {
            ASSERT_LE(stream->bufferedFrames(), SoundStream::AheadFrames);
            // Some 80 fills are enough for 80 parts; 1000 would mean progress reported without
            // end.
            ASSERT_LT(++fills, 1000);
        }
        ASSERT_NE(fill, SoundStream::Fill::Waiting);
        // Finished speaks of the decoding only: frames may still wait to be read, so isAtEnd() can
        // come later.
        EXPECT_EQ(stream->isFinished(), fill == SoundStream::Fill::Done);
        std::vector<qint16> second(size_t(Second) * 2);
        const qint64 n = stream->read(second.data(), Second);
        for (qint64 i = 0; i < n; ++i, ++expected) {
            ASSERT_EQ(second[size_t(i) * 2], qint16(expected % 30000)) << expected;
        }
    }
    EXPECT_EQ(expected, 40 * Second);
    // Parts are taken whole, so the peak may pass the limit by one part of half a second.
    EXPECT_LE(stream->peakAheadFrames(), SoundStream::AheadFrames + Second / 2);
    // Longer than may be kept whole: not kept, and not built up for long.
    EXPECT_FALSE(stream->whole());
    EXPECT_LE(stream->peakWholeFrames(), SoundStream::MaxWholeFrames);
}

TEST(SoundStream, KeepsOnlyAShortSoundWhole)
{
    struct Case {
        const char *what;
        std::vector<qint64> parts;
        qint64 total;
        bool kept;
        qint64 mostBuilt; // at most this much was ever held whole
    };
    // A long sound whose length is told is never built up, hence 0. If the length is not told, the
    // copy grows up to MaxWholeFrames before it is given up. The first case adds up to 0.1 + 0.5 +
    // 0.5 = 1.1 s.
    const Case cases[] = {
        {"short, length told", {Second / 10, Second / 2, Second / 2}, Second * 11 / 10, true, Second * 11 / 10},
        {"short, length not told", {Second / 10, Second / 2}, -1, true, Second * 6 / 10},
        {"long, length told", std::vector<qint64>(50, Second / 2), 25 * Second, false, 0},
        {"long, length not told", std::vector<qint64>(50, Second / 2), -1, false, SoundStream::MaxWholeFrames},
    };
    for (const Case &c : cases) {
        SoundStream stream(std::make_unique<CountingDecoder>(c.parts, c.total));
        qint64 expected = 0;
        while (stream.fill() != SoundStream::Fill::Done) {
            // Emptying the buffer after each fill keeps the 25 s sounds from stopping at the limit
            // ahead, where this loop would not get to Done.
            ASSERT_TRUE(readCounting(stream, expected)) << c.what;
        }
        // The fill that answers Done may itself have brought the last part, so the rest is read
        // once more.
        ASSERT_TRUE(readCounting(stream, expected)) << c.what;
        EXPECT_TRUE(stream.isAtEnd()) << c.what;
        ASSERT_EQ(bool(stream.whole()), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(stream.whole()->frames(), expected) << c.what;
        }
        EXPECT_LE(stream.peakWholeFrames(), c.mostBuilt) << c.what;
    }
}

TEST(SoundStream, WaitsForItsDecoderAndLetsItGoWhenCancelled)
{
    bool destroyed = false;
    auto decoder = std::make_unique<CountingDecoder>(std::vector<qint64>(20, Second / 2), -1, 3);
    decoder->destroyed = &destroyed;
    SoundStream stream(std::move(decoder));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stream.fill(), SoundStream::Fill::Waiting);
        EXPECT_EQ(stream.bufferedFrames(), 0);
        EXPECT_FALSE(stream.isFinished());
        EXPECT_FALSE(stream.waitForFrames(1, std::chrono::milliseconds(0)));
    }
    EXPECT_EQ(stream.fill(), SoundStream::Fill::Progress);
    EXPECT_TRUE(stream.waitForFrames(Second / 2, std::chrono::milliseconds(0)));
    stream.cancel();
    // The decoder is looked for only after this fill, so it need not be gone when cancel()
    // returns.
    EXPECT_EQ(stream.fill(), SoundStream::Fill::Done);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(stream.isFinished());
    // What was decoded can still be read (a fade-out needs it), nothing more.
    qint64 expected = 0;
    EXPECT_TRUE(readCounting(stream, expected));
    EXPECT_EQ(expected, Second / 2);
    EXPECT_TRUE(stream.isAtEnd());
    EXPECT_FALSE(stream.whole());
}

TEST(SoundStream, ADecoderThatFailsEndsTheStreamAfterWhatItHad)
{
    SoundStream stream(std::make_unique<CountingDecoder>(std::vector<qint64>{Second / 10, Second / 4}, -1, 0, true));
    // No reads are needed in between, as the 0.35 s in all stay within what may be decoded ahead.
    while (stream.fill() != SoundStream::Fill::Done) {
    }
    qint64 expected = 0;
    EXPECT_TRUE(readCounting(stream, expected));
    EXPECT_EQ(expected, Second * 35 / 100);
    EXPECT_TRUE(stream.isAtEnd());
    EXPECT_FALSE(stream.whole()) << "a sound that failed is not kept";
}

qsizetype threadCount()
{
    // Linux keeps one folder here for each thread of the process.
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

TEST(SoundStreamer, StartsItsThreadOnlyWithTheFirstStream)
{
    // The test process may have other threads, so only the difference from this count is checked.
    const qsizetype before = threadCount();
    {
        SoundStreamer idle;
        EXPECT_EQ(threadCount(), before) << "a streamer that never streamed has a thread";
    }
    EXPECT_EQ(threadCount(), before);
    SoundStreamer streamer;
    auto stream = std::make_shared<SoundStream>(std::make_unique<CountingDecoder>(std::vector<qint64>(4, Second / 4)));
    streamer.add(stream);
    EXPECT_EQ(threadCount(), before + 1);
    // The thread decodes it through (a second in all).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline turns a thread that is stuck into a failed test instead of one that hangs.
    while (!stream->isFinished() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(stream->isFinished());
    // Nothing reads here, so all four quarter seconds must still be in the buffer.
    EXPECT_EQ(stream->bufferedFrames(), Second);
}

} // namespace
} // namespace mireka
