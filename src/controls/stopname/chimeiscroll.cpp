#include "chimeiscroll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mireka {

ChimeiScroll::ChimeiScroll(Params &params)
    : m_params(params)
{
}

void ChimeiScroll::start(int stripWidth)
{
    m_running = true;
    m_stripWidth = stripWidth;
    m_position = 0.0;
    m_left = 0;
    m_timeMs = 0;
    m_stepsDone = 0;
    m_passes = 0;
    beginPause(Phase::FirstPause);
}

void ChimeiScroll::stop()
{
    m_running = false;
    m_position = 0.0;
    m_left = 0;
}

void ChimeiScroll::beginPause(Phase phase)
{
    m_phase = phase;
    // A negative wait would be an endless pause; it waits nothing.
    m_pauseLeft = stepsFor(std::max<qint32>(m_params.scrollStartWait(), 0));
}

qint64 ChimeiScroll::msToPauseEnd() const
{
    if (!isPausing()) {
        return 0;
    }
    // Every millisecond is a whole number of steps, so the pause ends on a
    // millisecond boundary.
    constexpr qint64 stepsPerMs = kStepsPerSecond / 1000;
    static_assert(stepsPerMs * 1000 == kStepsPerSecond);
    return (m_pauseLeft + stepsPerMs - 1) / stepsPerMs;
}

qint64 ChimeiScroll::msToMove(int px, qint16 speed)
{
    const qint64 stepSize = std::abs(qint64(speed)); // in 1/200 px
    if (stepSize == 0) {
        return 0;
    }
    const qint64 steps = (qint64(px) * 200 + stepSize - 1) / stepSize;
    return (steps * 1000 + kStepsPerSecond - 1) / kStepsPerSecond;
}

void ChimeiScroll::advanceMs(qint64 ms)
{
    // 0 ms still ends a pause that has no time left (a ScrollStartWait of 0).
    if (!m_running || ms < 0) {
        return;
    }
    m_timeMs += ms;
    qint64 budget = stepsFor(m_timeMs) - m_stepsDone;
    m_stepsDone += budget;
    while (budget > 0 || (m_phase != Phase::Moving && m_pauseLeft == 0)) {
        if (m_phase != Phase::Moving) {
            const qint64 waited = std::min(budget, m_pauseLeft);
            m_pauseLeft -= waited;
            budget -= waited;
            if (m_pauseLeft > 0) {
                return;
            }
            if (m_phase == Phase::FirstPause && m_params.scrollSpeed() == 0) {
                m_params.setScrollSpeed(1);
            }
            m_phase = Phase::Moving;
            continue;
        }
        // One step.
        --budget;
        m_position -= m_params.scrollSpeed() / 200.0;
        m_left = std::llround(m_position);
        if (-kFrameWidth >= m_left + m_stripWidth) {
            m_left = 0;
            m_position = 0.0;
            ++m_passes;
            beginPause(Phase::Pause);
        }
    }
}

} // namespace mireka
