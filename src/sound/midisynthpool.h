#pragma once

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct _fluid_synth_t;
struct _fluid_hashtable_t;

namespace mireka {

class FluidSynthLibrary;

// FluidSynth synthesisers with the General MIDI sound font loaded, made on a
// background thread and lent to the tunes being rendered. Loading the font
// takes far longer than a tune may wait for its first note (a tenth of a
// second and more), so the program has one made at start-up (warmUp()), and
// whenever the last ready one is taken another is made, so that a second
// tune sounding with the first need not wait either. FluidSynth itself is
// opened on that thread the first time (FluidSynthLibrary). Used from any
// thread.
class MidiSynthPool
{
public:
    // One synthesiser with its settings and the font.
    class Synth
    {
    public:
        ~Synth();
        _fluid_synth_t *get() const { return m_synth; }
        // The library it was made with, for the calls on it.
        const FluidSynthLibrary &library() const { return *m_library; }

    private:
        friend class MidiSynthPool;
        std::shared_ptr<const FluidSynthLibrary> m_library;
        _fluid_hashtable_t *m_settings = nullptr;
        _fluid_synth_t *m_synth = nullptr;
    };

    // fontPath: the .sf2 file to load; empty means none can be made.
    explicit MidiSynthPool(const QString &fontPath);
    // Waits for a synthesiser being made.
    ~MidiSynthPool();
    MidiSynthPool(const MidiSynthPool &) = delete;
    MidiSynthPool &operator=(const MidiSynthPool &) = delete;

    // Starts making a synthesiser unless one is ready or being made.
    void warmUp();
    // A ready synthesiser (another is then made), or null: none is ready
    // yet, and one is being made unless failed().
    std::unique_ptr<Synth> tryTake();
    // Waits until a synthesiser is ready; null when none can be made.
    std::unique_ptr<Synth> take();
    // Takes a synthesiser back after a tune, reset for the next.
    void giveBack(std::unique_ptr<Synth> synth);
    // True once making a synthesiser failed (no font, one that does not
    // load, or no FluidSynth): none is tried again, and MIDI sounds play
    // nothing.
    bool failed() const;

private:
    static std::unique_ptr<Synth> make(std::shared_ptr<const FluidSynthLibrary> library, const QString &fontPath);
    void run();
    // Asks the thread for one more synthesiser unless one is ready or being
    // made; with m_mutex held.
    void wantOneLocked();

    const QString m_fontPath;
    std::shared_ptr<const FluidSynthLibrary> m_library; // on the pool's thread only
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Synth>> m_ready;
    bool m_wanted = false; // the thread is to make one
    bool m_making = false; // the thread is making one
    bool m_failed = false;
    bool m_stopping = false;
    std::thread m_thread; // started on the first want
};

} // namespace mireka
