/*
 * Runs posted tasks one at a time, in order, on a thread of its own. One mutex guards the queue
 * and both flags; m_wake tells the thread of work or of the end, and m_idle tells waiters that the
 * queue has run dry.
 */
#include "sound/threadspeechworker.h"

namespace mireka {

ThreadSpeechWorker::ThreadSpeechWorker()
    : m_thread([this] { run(); })
{
}

ThreadSpeechWorker::~ThreadSpeechWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        m_quit = true;
        m_tasks.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void ThreadSpeechWorker::post(std::function<void()> task)
{
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

bool ThreadSpeechWorker::waitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // The running task has already left the queue, so an empty queue alone does not mean idle.
    return m_idle.wait_for(lock, timeout, [this] { return m_tasks.empty() && !m_running; });
}

void ThreadSpeechWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
        if (m_quit) {
            return;
        }
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_running = true;
        // The task runs unlocked, so post does not wait for it and a task may itself post another.
        lock.unlock();
        task();
        task = nullptr; // what it held goes before the worker says it is idle
        lock.lock();
        m_running = false;
        if (m_tasks.empty()) {
            m_idle.notify_all();
        }
    }
}

} // namespace mireka
