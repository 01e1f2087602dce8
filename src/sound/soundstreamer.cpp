#include "soundstreamer.h"

#include "soundstream.h"

#include <algorithm>
#include <chrono>

namespace mireka {

namespace {

// How often the streams are topped up while they play; far less than what
// they hold decoded ahead.
constexpr auto TopUpInterval = std::chrono::milliseconds(10);
// How often a stream whose decoder has nothing yet (a MIDI synthesiser still
// loading) is asked again.
constexpr auto WaitingInterval = std::chrono::milliseconds(2);

} // namespace

SoundStreamer::~SoundStreamer()
{
    if (!m_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SoundStreamer::add(std::shared_ptr<SoundStream> stream)
{
    stream->attach(this);
    {
        const std::lock_guard lock(m_mutex);
        m_added.push_back(std::move(stream));
    }
    if (!m_thread.joinable()) {
        m_thread = std::thread(&SoundStreamer::run, this);
    }
    wake();
}

void SoundStreamer::wake()
{
    {
        const std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_news.store(true);
    m_wake.notify_all();
}

void SoundStreamer::takeAddedLocked(std::vector<std::shared_ptr<SoundStream>> &active)
{
    active.insert(active.end(), std::make_move_iterator(m_added.begin()), std::make_move_iterator(m_added.end()));
    m_added.clear();
    m_woken = false;
    m_news.store(false);
}

void SoundStreamer::run()
{
    std::vector<std::shared_ptr<SoundStream>> active;
    std::vector<SoundStream::Fill> state;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        takeAddedLocked(active);
        lock.unlock();
        // One part at a time to the stream with the least decoded, until all
        // are full or waiting for their decoder.
        state.assign(active.size(), SoundStream::Fill::Progress);
        for (;;) {
            qint64 least = -1;
            size_t pick = 0;
            for (size_t i = 0; i < active.size(); ++i) {
                if (state[i] == SoundStream::Fill::Progress && (least < 0 || active[i]->bufferedFrames() < least)) {
                    least = active[i]->bufferedFrames();
                    pick = i;
                }
            }
            if (least < 0 || m_news.load()) {
                break;
            }
            state[pick] = active[pick]->fill();
        }
        bool waiting = false;
        for (size_t i = active.size(); i-- > 0;) {
            if (state[i] == SoundStream::Fill::Done || active[i]->isFinished()) {
                active.erase(active.begin() + qint64(i)); // let go here, not on the output's thread
            } else if (state[i] == SoundStream::Fill::Waiting) {
                waiting = true;
            }
        }
        lock.lock();
        if (m_stopping || m_woken || !m_added.empty()) {
            continue;
        }
        if (active.empty()) {
            m_wake.wait(lock, [this] { return m_stopping || m_woken; });
        } else {
            m_wake.wait_for(lock, waiting ? WaitingInterval : TopUpInterval, [this] { return m_stopping || m_woken; });
        }
    }
    takeAddedLocked(active);
    lock.unlock(); // a stream's lock is never taken inside this one
    for (const auto &stream : active) {
        stream->detach();
    }
}

} // namespace mireka
