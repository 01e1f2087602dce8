#pragma once

#include "pcmbuffer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace mireka {

class SoundDecoder;
class SoundStreamer;

// One playing of a sound file: its decoder, run ahead of playing by a few
// seconds on the streamer's thread, and the ring of decoded samples between
// the two, read by the mixer on the output's thread without locking. So a
// sound of any length starts at once and takes bounded memory. A short
// sound is also kept whole while it is decoded, for the loader to keep.
class SoundStream
{
public:
    // At most this much is decoded ahead of playing (2 s), besides the one
    // part the decoder last made (about a second).
    static constexpr qint64 AheadFrames = qint64(PcmBuffer::SampleRate) * 2;
    // A sound no longer than this (20 s) is also kept whole.
    static constexpr qint64 MaxWholeFrames = qint64(PcmBuffer::SampleRate) * 20;

    enum class Fill {
        Progress, // decoded something
        Full, // decoded ahead as far as it may
        Waiting, // the decoder has nothing yet
        Done, // decoded to the end, failed or cancelled
    };

    explicit SoundStream(std::unique_ptr<SoundDecoder> decoder);
    ~SoundStream();
    SoundStream(const SoundStream &) = delete;
    SoundStream &operator=(const SoundStream &) = delete;

    // --- the reader (the mixer, on the output's thread): never blocks.
    // Takes up to frames frames into interleaved stereo; how many it took.
    qint64 read(qint16 *stereo, qint64 frames);
    // Decoded frames not yet read.
    qint64 bufferedFrames() const;
    // Nothing more will be decoded: the end was reached, the decoder failed
    // or the stream was cancelled. What is buffered can still be read.
    bool isFinished() const;
    // Finished and all read.
    bool isAtEnd() const;
    qint64 framesRead() const { return m_read.load(std::memory_order_acquire); }
    // Frames still to be read: exact when the length is known or the end
    // decoded, else only what is buffered.
    qint64 remainingFrames() const;
    // The sound's length when the file told it; -1 while unknown.
    qint64 totalFrames() const { return m_totalFrames; }

    // --- the streamer's thread (or whoever made the stream, before handing
    // it to the streamer): decodes one part more, unless it is far enough
    // ahead.
    Fill fill();
    void attach(SoundStreamer *streamer);
    // The streamer is going: the stream is finished where it stands.
    void detach();

    // --- anyone.
    // Stops decoding (what is buffered stays readable); the decoder, and a
    // MIDI synthesiser with it, is let go at the streamer's next round.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }
    // Waits until at least frames frames are buffered or the stream is
    // finished, at most timeout; true when so. For outputs not bound to
    // real time, and for a synchronous wait whose sound has not begun.
    bool waitForFrames(qint64 frames, std::chrono::milliseconds timeout) const;
    // The whole sound, once it was short enough and decoded to its end
    // without failing or being cancelled; null before and otherwise.
    std::shared_ptr<const PcmBuffer> whole() const;
    // The most frames held decoded ahead at once (ring and the part waiting
    // to go in), and the most kept whole; to check that memory is bounded.
    qint64 peakAheadFrames() const { return m_peakAhead.load(); }
    qint64 peakWholeFrames() const { return m_peakWhole.load(); }

private:
    // Packs the write count with the finished flag, so that a reader sees the
    // last samples and the end together.
    static constexpr quint64 FinishedBit = quint64(1) << 63;
    // Moves what fits of m_part into the ring; true when m_part is empty.
    bool pushPart(bool last);
    // Tells a waitForFrames() that something changed.
    void wake();

    std::unique_ptr<SoundDecoder> m_decoder; // the streamer's thread only
    const qint64 m_totalFrames;
    const qint64 m_capacity;
    std::vector<qint16> m_ring;
    std::atomic<quint64> m_write{0}; // frames written | FinishedBit
    std::atomic<qint64> m_read{0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_peakAhead{0};
    std::atomic<qint64> m_peakWhole{0};

    // The streamer's thread only.
    PcmBuffer m_part; // decoded, not yet all in the ring
    qint64 m_partAt = 0; // frames of m_part already in the ring
    bool m_decoderDone = false;
    bool m_keepWhole;
    PcmBuffer m_building; // the whole sound so far, while m_keepWhole

    mutable std::mutex m_mutex; // guards the rest
    mutable std::condition_variable m_changed;
    SoundStreamer *m_streamer = nullptr;
    std::shared_ptr<const PcmBuffer> m_whole;
};

} // namespace mireka
