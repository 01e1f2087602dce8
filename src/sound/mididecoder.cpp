#include "mididecoder.h"

#include "fluidsynthlibrary.h"

#include <cmath>

namespace mireka {

namespace {

// After the last event, notes still ring out; up to this much more is
// rendered and the silence at its end is trimmed.
constexpr qint64 ReleaseTailFrames = PcmBuffer::SampleRate * 3;
constexpr int Block = 512;
// Below this a rendered sample counts as silence (about -78 dBFS).
constexpr float SilenceLevel = 1.0f / 8192;
// A longer silence inside the tune is handed out once it is longer than this.
constexpr qint64 HeldSilence = PcmBuffer::SampleRate / 2;
// The tail ends after this much silence.
constexpr qint64 TailSilence = PcmBuffer::SampleRate / 4;

} // namespace

MidiDecoder::MidiDecoder(QByteArray tune, std::shared_ptr<MidiSynthPool> pool)
    : m_tune(std::move(tune))
    , m_pool(std::move(pool))
    , m_partFrames(PcmBuffer::SampleRate / 10) // the first part: 0.1 s
{
}

MidiDecoder::~MidiDecoder()
{
    finish();
}

void MidiDecoder::finish()
{
    if (m_player) {
        fluid().fluid_player_stop(m_player);
        fluid().delete_fluid_player(m_player);
        m_player = nullptr;
    }
    if (m_synth) {
        m_pool->giveBack(std::move(m_synth));
    }
}

bool MidiDecoder::begin()
{
    fluid_synth_t *synth = m_synth->get();
    fluid().fluid_synth_system_reset(synth);
    m_player = fluid().new_fluid_player(synth);
    return m_player && fluid().fluid_player_add_mem(m_player, m_tune.constData(), size_t(m_tune.size())) == FLUID_OK
        && fluid().fluid_player_play(m_player) == FLUID_OK;
}

void MidiDecoder::waitUntilReady()
{
    if (m_phase == Phase::Start && !m_synth) {
        m_synth = m_pool->take();
    }
}

bool MidiDecoder::playing() const
{
    // The player reports playing for seconds after its last event; the tune
    // ends at that event's tick (the total is known once the file is loaded).
    const int total = fluid().fluid_player_get_total_ticks(m_player);
    return fluid().fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING
        && (total <= 0 || fluid().fluid_player_get_current_tick(m_player) < total);
}

void MidiDecoder::renderBlock()
{
    const size_t at = m_pending.size();
    m_pending.resize(at + Block * 2);
    float *out = m_pending.data() + at;
    m_ok = fluid().fluid_synth_write_float(m_synth->get(), Block, out, 0, 2, out, 1, 2) == FLUID_OK;
    qint64 frame = Block;
    while (frame > 0 && std::fabs(out[frame * 2 - 1]) < SilenceLevel && std::fabs(out[frame * 2 - 2]) < SilenceLevel) {
        --frame;
    }
    m_silentFrames = frame > 0 ? Block - frame : m_silentFrames + Block;
}

void MidiDecoder::deliver(qint64 frames, PcmBuffer &part)
{
    part = PcmBuffer::fromFloat(m_pending.data(), frames, 2, PcmBuffer::SampleRate);
    m_pending.erase(m_pending.begin(), m_pending.begin() + frames * 2);
}

SoundDecoder::Status MidiDecoder::next(PcmBuffer &part)
{
    part = PcmBuffer();
    if (m_phase == Phase::Done) {
        return Status::End;
    }
    if (m_phase == Phase::Start) {
        if (!m_synth) {
            m_synth = m_pool->tryTake();
        }
        if (!m_synth) {
            if (m_pool->failed()) {
                m_phase = Phase::Done;
                return Status::Failed;
            }
            return Status::Wait;
        }
        if (!begin()) {
            m_phase = Phase::Done;
            finish();
            return Status::Failed;
        }
        m_phase = Phase::Tune;
    }
    // What is ready to go out: all but the silence that may be the end.
    const auto ready = [this] { return qint64(m_pending.size()) / 2 - std::min(m_silentFrames, HeldSilence); };
    while (m_ok) {
        if (m_phase == Phase::Tune && !playing()) {
            fluid().fluid_player_stop(m_player);
            fluid().delete_fluid_player(m_player);
            m_player = nullptr;
            m_phase = Phase::Tail;
        }
        // The notes still sounding at the end ring out, until a quarter of
        // a second of silence or the longest tail.
        if (m_phase == Phase::Tail && (m_tailFrames >= ReleaseTailFrames || m_silentFrames >= TailSilence)) {
            break;
        }
        renderBlock();
        if (m_phase == Phase::Tail) {
            m_tailFrames += Block;
        }
        if (m_ok && ready() >= m_partFrames) {
            deliver(ready(), part);
            m_partFrames = PcmBuffer::SampleRate;
            return Status::More;
        }
    }
    m_phase = Phase::Done;
    finish();
    if (!m_ok) {
        return Status::Failed;
    }
    const qint64 heard = qint64(m_pending.size()) / 2 - std::min(m_silentFrames, qint64(m_pending.size()) / 2);
    deliver(heard, part);
    m_pending.clear();
    return Status::End;
}

} // namespace mireka
