#include "sound/threadspeechloader.h"

#include <QMetaObject>
#include <QTimer>

namespace mireka {

ThreadSpeechLoader::~ThreadSpeechLoader()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // m_context goes after the thread, taking a done it posted with it.
}

void ThreadSpeechLoader::load(std::function<void()> work, std::function<void()> done)
{
    QTimer::singleShot(0, &m_context, [this, work = std::move(work), done = std::move(done)]() mutable {
        if (m_thread.joinable()) {
            m_thread.join(); // an earlier load
        }
        m_thread = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
            work();
            QMetaObject::invokeMethod(&m_context, std::move(done), Qt::QueuedConnection);
        });
    });
}

} // namespace mireka
