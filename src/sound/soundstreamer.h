#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mireka {

class SoundStream;

// The thread that decodes the playing streams ahead of the mixer. Each round
// it gives one part to the stream that has the least decoded, so that a
// sound just started gets its first part at once however many play; when
// all are as far ahead as they may go it sleeps a few milliseconds, and
// while none plays it sleeps until one is added. The thread starts with the
// first stream: a run that plays nothing has none.
class SoundStreamer
{
public:
    SoundStreamer() = default;
    // Stops the thread; the streams it had are finished where they stand.
    ~SoundStreamer();
    SoundStreamer(const SoundStreamer &) = delete;
    SoundStreamer &operator=(const SoundStreamer &) = delete;

    // From the thread that owns the streamer.
    void add(std::shared_ptr<SoundStream> stream);
    // Makes the thread look at its streams now.
    void wake();

private:
    void run();
    // Takes the added streams into active; with m_mutex held.
    void takeAddedLocked(std::vector<std::shared_ptr<SoundStream>> &active);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::shared_ptr<SoundStream>> m_added;
    bool m_woken = false;
    bool m_stopping = false;
    std::atomic<bool> m_news{false}; // something added or asked for
    std::thread m_thread; // started by the first add()
};

} // namespace mireka
