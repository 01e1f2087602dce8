#include "timerframeticker.h"

namespace mireka {

TimerFrameTicker::TimerFrameTicker()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kFrameIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { frame(); });
}

void TimerFrameTicker::start()
{
    m_timer.start();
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
