#include "midisynthpool.h"

#include "fluidsynthlibrary.h"
#include "pcmbuffer.h"

#include <QFile>

namespace mireka {

namespace {

// Ready synthesisers kept beyond this many are let go: two tunes at once
// are rare, more rarer still.
constexpr size_t MaxKept = 2;

} // namespace

MidiSynthPool::Synth::~Synth()
{
    if (m_synth) {
        m_library->delete_fluid_synth(m_synth);
    }
    if (m_settings) {
        m_library->delete_fluid_settings(m_settings);
    }
}

MidiSynthPool::MidiSynthPool(const QString &fontPath)
    : m_fontPath(fontPath)
{
    m_failed = fontPath.isEmpty();
}

MidiSynthPool::~MidiSynthPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::unique_ptr<MidiSynthPool::Synth> MidiSynthPool::make(std::shared_ptr<const FluidSynthLibrary> library,
                                                          const QString &fontPath)
{
    if (!library) {
        return nullptr;
    }
    const FluidSynthLibrary &fluid = *library;
    auto synth = std::unique_ptr<Synth>(new Synth);
    synth->m_library = std::move(library);
    synth->m_settings = fluid.new_fluid_settings();
    if (!synth->m_settings) {
        return nullptr;
    }
    fluid_settings_t *settings = synth->m_settings;
    fluid.fluid_settings_setnum(settings, "synth.sample-rate", PcmBuffer::SampleRate);
    // FluidSynth's own default gain (0.2) is far quieter than usual sound
    // files; 0.8 brings a tune near the level of the sample chimes.
    fluid.fluid_settings_setnum(settings, "synth.gain", 0.8);
    // The chorus runs on between renders and would make the same tune come
    // out a little different each time.
    fluid.fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid.fluid_settings_setint(settings, "synth.cpu-cores", 1);
    // Only the samples of the instruments a tune selects are read, when it
    // selects them: the font loads in a third of the time, and a tune sounds
    // the same.
    fluid.fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // Rendering ahead of playing: the player must follow the rendered
    // samples, not the wall clock.
    fluid.fluid_settings_setstr(settings, "player.timing-source", "sample");
    synth->m_synth = fluid.new_fluid_synth(settings);
    if (!synth->m_synth
        || fluid.fluid_synth_sfload(synth->m_synth, QFile::encodeName(fontPath).constData(), 1) == FLUID_FAILED) {
        return nullptr;
    }
    return synth;
}

void MidiSynthPool::wantOneLocked()
{
    if (m_failed || m_stopping || !m_ready.empty() || m_making || m_wanted) {
        return;
    }
    m_wanted = true;
    if (!m_thread.joinable()) {
        m_thread = std::thread(&MidiSynthPool::run, this);
    }
    m_changed.notify_all();
}

void MidiSynthPool::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_wanted; });
        if (m_stopping) {
            return;
        }
        m_wanted = false;
        m_making = true;
        lock.unlock();
        if (!m_library) {
            // Opened here, the first time a synthesiser is wanted, off the
            // thread that asked.
            m_library = FluidSynthLibrary::load();
        }
        std::unique_ptr<Synth> synth = make(m_library, m_fontPath);
        lock.lock();
        m_making = false;
        if (synth) {
            m_ready.push_back(std::move(synth));
        } else {
            m_failed = true;
        }
        m_changed.notify_all();
    }
}

void MidiSynthPool::warmUp()
{
    const std::lock_guard lock(m_mutex);
    wantOneLocked();
}

std::unique_ptr<MidiSynthPool::Synth> MidiSynthPool::tryTake()
{
    const std::lock_guard lock(m_mutex);
    std::unique_ptr<Synth> synth;
    if (!m_ready.empty()) {
        synth = std::move(m_ready.back());
        m_ready.pop_back();
    }
    wantOneLocked();
    return synth;
}

std::unique_ptr<MidiSynthPool::Synth> MidiSynthPool::take()
{
    std::unique_lock lock(m_mutex);
    wantOneLocked();
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_failed || m_stopping; });
    if (m_ready.empty()) {
        return nullptr;
    }
    std::unique_ptr<Synth> synth = std::move(m_ready.back());
    m_ready.pop_back();
    wantOneLocked();
    return synth;
}

void MidiSynthPool::giveBack(std::unique_ptr<Synth> synth)
{
    if (!synth) {
        return;
    }
    synth->library().fluid_synth_system_reset(synth->get());
    std::unique_ptr<Synth> extra;
    {
        const std::lock_guard lock(m_mutex);
        if (m_ready.size() < MaxKept) {
            m_ready.push_back(std::move(synth));
            m_changed.notify_all();
            return;
        }
        extra = std::move(synth); // let go outside the lock
    }
}

bool MidiSynthPool::failed() const
{
    const std::lock_guard lock(m_mutex);
    return m_failed;
}

} // namespace mireka
