#pragma once

#include "controls/stopname/frameticker.h"
#include "support/manualclock.h"

#include <algorithm>

namespace mireka::test {

// A FrameTicker on a manual clock: runFor() moves the clock and fires each
// frame or wake-up when it falls due, as the event loop would with a timer
// that is never late; fire() is a late one.
class ManualTicker : public FrameTicker
{
public:
    explicit ManualTicker(ManualClock &clock)
        : m_clock(clock)
    {
    }

    void start(int intervalMs) override
    {
        schedule(intervalMs, intervalMs);
        ++starts;
    }
    void startOnce(int delayMs) override
    {
        schedule(delayMs, 0);
        ++onceStarts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    bool repeats() const { return m_active && m_intervalMs > 0; }
    int intervalMs() const { return m_intervalMs; }
    qint64 dueMs() const { return m_dueMs; }

    // Lets ms pass on the clock, firing what falls due meanwhile.
    void runFor(qint64 ms)
    {
        const qint64 end = m_clock.elapsedMs() + ms;
        while (m_active && m_dueMs <= end) {
            m_clock.advance(std::max<qint64>(m_dueMs - m_clock.elapsedMs(), 0));
            fire();
        }
        m_clock.advance(end - m_clock.elapsedMs());
    }

    // Fires now, whenever it was due.
    void fire()
    {
        if (!m_active) {
            return;
        }
        if (m_intervalMs > 0) {
            // Like a repeating QTimer: the next one an interval after this
            // was due, or after now when that has passed already.
            m_dueMs += m_intervalMs;
            if (m_dueMs < m_clock.elapsedMs()) {
                m_dueMs = m_clock.elapsedMs() + m_intervalMs;
            }
        } else {
            m_active = false;
        }
        ++fires;
        frame();
    }

    int starts = 0;
    int onceStarts = 0;
    int fires = 0;

private:
    void schedule(int delayMs, int intervalMs)
    {
        m_active = true;
        m_intervalMs = intervalMs;
        m_dueMs = m_clock.elapsedMs() + delayMs;
    }

    ManualClock &m_clock;
    bool m_active = false;
    int m_intervalMs = 0;
    qint64 m_dueMs = 0;
};

} // namespace mireka::test
