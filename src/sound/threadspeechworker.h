#pragma once

#include "sound/speechworker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace mireka {

// A SpeechWorker on a thread of its own, started with the worker. The
// destruction drops the tasks not yet begun and waits for the running one,
// which its owner has asked to stop (the tasks check their cancel flag
// often), so it ends within a fraction of a second.
class ThreadSpeechWorker : public SpeechWorker
{
public:
    ThreadSpeechWorker();
    ~ThreadSpeechWorker() override;
    ThreadSpeechWorker(const ThreadSpeechWorker &) = delete;
    ThreadSpeechWorker &operator=(const ThreadSpeechWorker &) = delete;

    void post(std::function<void()> task) override;

    // Waits until no task is queued or running, at most timeout; false when
    // the time ran out first.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_tasks;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread; // last: starts when everything above is ready
};

} // namespace mireka
