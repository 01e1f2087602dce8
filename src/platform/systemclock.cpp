/*
 * Provides real time, elapsed time and waiting on top of Qt. A blocking wait combines two parts:
 * an input filter installed on the application object, and a nested event loop that a timer ends.
 * The filter lasts exactly as long as its InputBlocker, so leaving the scope restores input.
 */
#include "systemclock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace mireka {

QString currentDateText(const Clock &clock)
{
    return clock.now().date().toString(QStringLiteral("MM-dd-yyyy"));
}

QString currentTimeText(const Clock &clock)
{
    return clock.now().time().toString(QStringLiteral("HH:mm:ss"));
}

// Returning true stops delivery to the receiver. Ignoring the event as well matters for Close: an
// unaccepted close leaves the window open.
class InputBlocker::Filter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

InputBlocker::InputBlocker()
    : m_filter(new Filter)
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(m_filter);
    }
}

InputBlocker::~InputBlocker()
{
    // Asked for again, since the application object may have gone while the blocker lived; the
    // filter is deleted either way.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(m_filter);
    }
    delete m_filter;
}

SystemClock::SystemClock()
{
    m_timer.start();
}

qint64 SystemClock::elapsedMs() const
{
    return m_timer.elapsed();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::block(int ms)
{
    if (ms <= 0) {
        return;
    }
    // Without an application object there is no event loop to run, so the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    InputBlocker blocker;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // Timers still fire in here and may call block() again; a wait of 100 ms then lasts until an
    // inner one of 500 ms has ended.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SystemClock::processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace mireka
