#include "timerframeticker.h"

namespace mireka {

TimerFrameTicker::TimerFrameTicker()
{
    // Precise: a coarse timer may come 5 % early or late, which at one dot
    // column per frame shows as an uneven pace.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { frame(); });
}

void TimerFrameTicker::start(int intervalMs)
{
    m_timer.setSingleShot(false);
    m_timer.start(intervalMs);
}

void TimerFrameTicker::startOnce(int delayMs)
{
    m_timer.setSingleShot(true);
    m_timer.start(delayMs);
}

void TimerFrameTicker::stop()
{
    m_timer.stop();
}

bool TimerFrameTicker::isActive() const
{
    return m_timer.isActive();
}

} // namespace mireka
