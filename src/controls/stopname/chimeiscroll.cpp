#include "chimeiscroll.h"

#include <algorithm>
#include <cmath>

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

void ChimeiScroll::advanceMs(qint64 ms)
{
    if (!m_running || ms <= 0) {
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
