#pragma once

#include "sound/speechcomponent.h"

#include <QObject>

#include <functional>
#include <thread>

namespace mireka {

// The desktop's SpeechLoader: the work starts on a thread of its own at the
// first turn of the event loop after the call (once the windows made at
// start-up are shown, or inside the route setting's lamp test), so that
// loading the engine neither delays nor competes with what called it; the
// thread ends with the work. The destruction waits
// for a running work and drops a done not yet delivered.
class ThreadSpeechLoader : public SpeechLoader
{
public:
    ThreadSpeechLoader() = default;
    ~ThreadSpeechLoader() override;
    ThreadSpeechLoader(const ThreadSpeechLoader &) = delete;
    ThreadSpeechLoader &operator=(const ThreadSpeechLoader &) = delete;

    void load(std::function<void()> work, std::function<void()> done) override;

private:
    // Receives the timer and the queued done on the window thread.
    QObject m_context;
    std::thread m_thread;
};

} // namespace mireka
