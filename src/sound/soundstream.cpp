/*
 * Passes decoded sound from a filling side to a reading side through a ring of stereo frames.
 * m_write and m_read count frames from the start of the sound; a count modulo m_capacity is the
 * place in the ring, and their difference is what is buffered. FinishedBit shares m_write with the
 * count, so a reader gets both in one load. fill() decodes a part, pushes what fits and leaves the
 * rest in m_part for its next call, while read() takes frames without a lock. The mutex guards
 * m_streamer and m_whole and serves the waiters on m_changed.
 */
#include "soundstream.h"

#include "sounddecoder.h"
#include "soundstreamer.h"

#include <algorithm>
#include <cstring>

namespace mireka {

namespace {

// A sound of 24000 frames gets a ring of at most that size. An empty one still gets 1 frame, since
// the capacity is used as a divisor.
qint64 capacityFor(qint64 totalFrames)
{
    // A sound of known length needs no more ring than itself.
    return totalFrames >= 0 ? std::clamp<qint64>(totalFrames, 1, SoundStream::AheadFrames) : SoundStream::AheadFrames;
}

} // namespace

// An unknown length (-1) passes the MaxWholeFrames test, so such a sound is gathered until fill()
// finds it too long. Without a decoder the stream is finished and empty from the start.
SoundStream::SoundStream(std::unique_ptr<SoundDecoder> decoder)
    : m_decoder(std::move(decoder))
    , m_totalFrames(m_decoder ? m_decoder->totalFrames() : 0)
    , m_capacity(capacityFor(m_totalFrames))
    , m_ring(size_t(m_capacity) * PcmBuffer::Channels)
    , m_keepWhole(m_totalFrames <= MaxWholeFrames)
{
    if (!m_decoder) {
        m_write.store(FinishedBit);
    }
}

SoundStream::~SoundStream() = default;

qint64 SoundStream::read(qint16 *stereo, qint64 frames)
{
    // Acquire pairs with the release store in pushPart(), so the samples behind this count are
    // visible here.
    const qint64 written = qint64(m_write.load(std::memory_order_acquire) & ~FinishedBit);
    const qint64 read = m_read.load(std::memory_order_relaxed);
    const qint64 n = std::min(frames, written - read);
    if (n <= 0) {
        return 0;
    }
    const qint64 at = read % m_capacity;
    // The copy may wrap: with capacity 10, read at 8 and n 5, 2 frames come from the ring's end
    // and 3 from its start.
    const qint64 first = std::min(n, m_capacity - at);
    std::memcpy(stereo, m_ring.data() + at * PcmBuffer::Channels, size_t(first) * PcmBuffer::Channels * sizeof(qint16));
    std::memcpy(stereo + first * PcmBuffer::Channels, m_ring.data(),
                size_t(n - first) * PcmBuffer::Channels * sizeof(qint16));
    // Stored only after the copying, because it frees these frames for pushPart() to overwrite.
    m_read.store(read + n, std::memory_order_release);
    return n;
}

qint64 SoundStream::bufferedFrames() const
{
    const qint64 written = qint64(m_write.load(std::memory_order_acquire) & ~FinishedBit);
    return written - m_read.load(std::memory_order_acquire);
}

bool SoundStream::isFinished() const
{
    return (m_write.load(std::memory_order_acquire) & FinishedBit) != 0;
}

bool SoundStream::isAtEnd() const
{
    return isFinished() && bufferedFrames() == 0;
}

qint64 SoundStream::remainingFrames() const
{
    const quint64 write = m_write.load(std::memory_order_acquire);
    const qint64 buffered = qint64(write & ~FinishedBit) - m_read.load(std::memory_order_acquire);
    // Once finished, nothing more will come, whatever length the file told. With an unknown length
    // the buffered frames are all that can be counted.
    if ((write & FinishedBit) != 0 || m_totalFrames < 0) {
        return buffered;
    }
    return std::max(buffered, m_totalFrames - framesRead());
}

// Copies as much of m_part as the ring has room for; true once the part is used up. An empty last
// part still has to go through here, as it sets FinishedBit.
bool SoundStream::pushPart(bool last)
{
    const quint64 write = m_write.load(std::memory_order_relaxed);
    const qint64 written = qint64(write & ~FinishedBit);
    const qint64 space = m_capacity - (written - m_read.load(std::memory_order_acquire));
    const qint64 left = m_part.frames() - m_partAt;
    const qint64 n = std::min(space, left);
    const qint16 *from = m_part.data() + m_partAt * PcmBuffer::Channels;
    for (qint64 done = 0; done < n;) {
        const qint64 at = (written + done) % m_capacity;
        const qint64 piece = std::min(n - done, m_capacity - at);
        std::memcpy(m_ring.data() + at * PcmBuffer::Channels, from + done * PcmBuffer::Channels,
                    size_t(piece) * PcmBuffer::Channels * sizeof(qint16));
        done += piece;
    }
    m_partAt += n;
    const bool empty = m_partAt == m_part.frames();
    // The end is told only when the last part is in completely; until then a later fill() pushes
    // the remainder.
    m_write.store(quint64(written + n) | (empty && last ? FinishedBit : 0), std::memory_order_release);
    const qint64 ahead = written + n - m_read.load(std::memory_order_acquire) + (m_part.frames() - m_partAt);
    m_peakAhead.store(std::max(m_peakAhead.load(), ahead));
    if (empty) {
        m_part = PcmBuffer();
        m_partAt = 0;
    }
    return empty;
}

// One step of filling: at most one call to the decoder, and none while an earlier part still has
// frames left over. Full means that no frame could be moved, Waiting that the decoder has nothing
// yet.
SoundStream::Fill SoundStream::fill()
{
    if (isFinished()) {
        m_decoder.reset();
        return Fill::Done;
    }
    if (m_cancelled.load()) {
        m_decoder.reset(); // a MIDI synthesiser goes back to its pool now
        m_write.fetch_or(FinishedBit, std::memory_order_release);
        wake();
        return Fill::Done;
    }
    const qint64 before = qint64(m_write.load(std::memory_order_relaxed) & ~FinishedBit);
    // Whatever the decoder made last goes in first.
    if (!m_part.isEmpty() && !pushPart(m_decoderDone)) {
        const bool moved = qint64(m_write.load(std::memory_order_relaxed) & ~FinishedBit) > before;
        if (moved) {
            wake();
        }
        return moved ? Fill::Progress : Fill::Full;
    }
    if (!m_decoderDone) {
        PcmBuffer part;
        const SoundDecoder::Status status = m_decoder->next(part);
        if (status == SoundDecoder::Status::Wait) {
            return Fill::Waiting;
        }
        if (status == SoundDecoder::Status::Failed) {
            // A failure ends the stream like a normal end, with an empty last part: frames already
            // buffered still play, but no whole sound is kept.
            m_keepWhole = false;
            m_building = PcmBuffer();
            part = PcmBuffer();
        }
        m_decoderDone = status != SoundDecoder::Status::More;
        if (m_keepWhole) {
            if (m_building.frames() + part.frames() > MaxWholeFrames) {
                m_keepWhole = false;
                m_building = PcmBuffer();
            } else {
                m_building.append(part);
                m_peakWhole.store(std::max(m_peakWhole.load(), m_building.frames()));
            }
        }
        if (m_decoderDone && m_keepWhole) {
            // Before the end is told: whoever sees the stream finished finds
            // the whole sound already there.
            const std::lock_guard lock(m_mutex);
            m_whole = std::make_shared<const PcmBuffer>(std::move(m_building));
        }
        m_part = std::move(part);
        m_partAt = 0;
        pushPart(m_decoderDone);
    }
    if (isFinished()) {
        m_decoder.reset();
        m_building = PcmBuffer();
        wake();
        return Fill::Done;
    }
    wake();
    return Fill::Progress;
}

void SoundStream::wake()
{
    {
        // A waiter checks its condition under this mutex. Passing through it keeps the
        // notification from falling between that check and the sleep, where it would be lost.
        const std::lock_guard lock(m_mutex);
    }
    m_changed.notify_all();
}

void SoundStream::attach(SoundStreamer *streamer)
{
    const std::lock_guard lock(m_mutex);
    m_streamer = streamer;
}

void SoundStream::detach()
{
    {
        const std::lock_guard lock(m_mutex);
        m_streamer = nullptr;
        // Marks the end so that waiters return, as no streamer will fill the ring further.
        m_write.fetch_or(FinishedBit, std::memory_order_release);
    }
    m_changed.notify_all();
}

void SoundStream::cancel()
{
    // Only fill() acts on the flag, so it is set before the streamer is woken. The lock keeps
    // detach() from clearing m_streamer during the call.
    m_cancelled.store(true);
    const std::lock_guard lock(m_mutex);
    if (m_streamer) {
        m_streamer->wake();
    }
}

bool SoundStream::waitForFrames(qint64 frames, std::chrono::milliseconds timeout) const
{
    // The ring never holds more than its capacity, so a larger request could only be met by the
    // stream's end.
    frames = std::min(frames, m_capacity);
    std::unique_lock lock(m_mutex);
    if (m_streamer) {
        m_streamer->wake();
    }
    return m_changed.wait_for(lock, timeout, [&] { return bufferedFrames() >= frames || isFinished(); });
}

std::shared_ptr<const PcmBuffer> SoundStream::whole() const
{
    const std::lock_guard lock(m_mutex);
    return m_whole;
}

} // namespace mireka
