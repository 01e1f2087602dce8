/*
 * Lays down silence for the whole request first, then lets the source render over it block by
 * block, so a paused block needs no writing. The pause flag is read before each block and set
 * after one that leaves the source idle. The two searches scan the finished recording from
 * opposite ends.
 */
#include "recordingaudiooutput.h"

#include "audiosource.h"
#include "pcmbuffer.h"

#include <algorithm>
#include <cmath>

namespace mireka {

bool RecordingAudioOutput::start(AudioSource *source)
{
    m_source = source;
    // A restart clears only the pause; the recording and the counters carry on.
    m_paused.store(false);
    return source != nullptr;
}

void RecordingAudioOutput::stop()
{
    m_source = nullptr;
}

void RecordingAudioOutput::pull(qint64 frames)
{
    if (frames <= 0) {
        return;
    }
    const size_t at = m_recorded.size();
    // Two floats per frame: 1000 frames pulled into an empty recording give 2000 zeros, then
    // rendered over as blocks of 512 and 488.
    m_recorded.resize(at + size_t(frames) * 2, 0.0f);
    if (!m_source) {
        return;
    }
    for (qint64 done = 0; done < frames; done += BlockFrames) {
        if (m_paused.load()) {
            continue; // the silence is in place
        }
        const int block = int(std::min<qint64>(BlockFrames, frames - done));
        m_source->waitUntilReady(block);
        m_source->render(m_recorded.data() + at + size_t(done) * 2, block);
        m_renderedFrames += block;
        if (m_source->isIdle()) {
            // Paused first, then looked again: a sound added (by another
            // thread) before the second look is seen by it, one added after
            // it resumes the output.
            m_paused.store(true);
            if (m_source->isIdle()) {
                ++m_pauseCount;
            } else {
                m_paused.store(false);
            }
        }
    }
}

void RecordingAudioOutput::pullMs(qint64 ms)
{
    pull(ms * PcmBuffer::SampleRate / 1000);
}

qint64 RecordingAudioOutput::firstLoudFrame(qint64 from, float threshold) const
{
    // A negative from starts at frame 0, which keeps the size_t index from wrapping.
    for (qint64 i = std::max<qint64>(from, 0); i < recordedFrames(); ++i) {
        if (std::fabs(m_recorded[size_t(i) * 2]) > threshold || std::fabs(m_recorded[size_t(i) * 2 + 1]) > threshold) {
            return i;
        }
    }
    return -1;
}

qint64 RecordingAudioOutput::endOfSound(float threshold) const
{
    for (qint64 i = recordedFrames() - 1; i >= 0; --i) {
        if (std::fabs(m_recorded[size_t(i) * 2]) > threshold || std::fabs(m_recorded[size_t(i) * 2 + 1]) > threshold) {
            return i + 1;
        }
    }
    return 0;
}

} // namespace mireka
