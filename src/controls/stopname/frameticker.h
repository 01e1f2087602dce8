#pragma once

#include <functional>
#include <utility>

namespace mireka {

// Wakes the stop-name display while it scrolls: every frame while the strip
// moves, once at the end of a pause, never while nothing changes on the
// screen. The desktop uses TimerFrameTicker; tests run it on their manual
// clock. The time that passed is read from the Clock, not counted in wake-ups.
class FrameTicker
{
public:
    virtual ~FrameTicker() = default;

    // Set once by the owner, before the first start().
    void setOnFrame(std::function<void()> onFrame) { m_onFrame = std::move(onFrame); }

    // Calls the frame function every intervalMs from the event loop until
    // stop(); replaces whatever was scheduled.
    virtual void start(int intervalMs) = 0;
    // Calls it once, delayMs from now; replaces whatever was scheduled.
    virtual void startOnce(int delayMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

protected:
    void frame()
    {
        if (m_onFrame) {
            m_onFrame();
        }
    }

private:
    std::function<void()> m_onFrame;
};

} // namespace mireka
