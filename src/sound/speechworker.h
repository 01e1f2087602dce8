#pragma once

#include <functional>
#include <memory>

namespace mireka {

// Where the speech component's synthesis runs: off the window thread, one
// task after another in the order they were posted, so that a long
// announcement never holds the windows. The desktop's is ThreadSpeechWorker;
// tests run the tasks themselves, step by step. A task that must reach the
// window thread posts back to it (Qt's queued calls).
class SpeechWorker
{
public:
    virtual ~SpeechWorker() = default;

    // Queues task behind those posted before; returns at once.
    virtual void post(std::function<void()> task) = 0;
};

// Makes the worker of a speech component; an empty one leaves the choice to
// the component (a thread of its own).
using SpeechWorkerFactory = std::function<std::unique_ptr<SpeechWorker>()>;

} // namespace mireka
