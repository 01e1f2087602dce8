#pragma once

#include "midisynthpool.h"
#include "sounddecoder.h"

#include <QByteArray>

#include <memory>
#include <vector>

struct _fluid_player_t;

namespace mireka {

// Renders one standard MIDI file, part by part, on a synthesiser lent by the
// pool: the tune as it sounds, its release tail included and the silence
// after it trimmed. Until the pool has a synthesiser ready, next() answers
// Wait; the tune then starts from its beginning.
class MidiDecoder : public SoundDecoder
{
public:
    // tune: the standard MIDI file's bytes (MidiRenderer::standardMidiFile).
    MidiDecoder(QByteArray tune, std::shared_ptr<MidiSynthPool> pool);
    ~MidiDecoder() override;
    MidiDecoder(const MidiDecoder &) = delete;
    MidiDecoder &operator=(const MidiDecoder &) = delete;

    Status next(PcmBuffer &part) override;
    void waitUntilReady() override;

private:
    bool begin();
    void renderBlock();
    bool playing() const;
    // FluidSynth's functions; only while the decoder holds a synthesiser.
    const FluidSynthLibrary &fluid() const { return m_synth->library(); }
    // Hands out the first frames rendered frames as part.
    void deliver(qint64 frames, PcmBuffer &part);
    void finish();

    QByteArray m_tune;
    std::shared_ptr<MidiSynthPool> m_pool;
    std::unique_ptr<MidiSynthPool::Synth> m_synth;
    _fluid_player_t *m_player = nullptr;
    enum class Phase {
        Start,
        Tune,
        Tail,
        Done
    } m_phase = Phase::Start;
    bool m_ok = true;
    // Rendered samples wait here while they may be the silence at the very
    // end, which is never handed out.
    std::vector<float> m_pending;
    qint64 m_silentFrames = 0; // at the end of what was rendered
    qint64 m_tailFrames = 0; // rendered after the last event
    qint64 m_partFrames; // the size of the next part
};

} // namespace mireka
