#pragma once

#include <functional>
#include <utility>

namespace mireka {

// Wakes the stop-name display once per screen frame while it scrolls. The
// desktop uses TimerFrameTicker; tests fire the frames themselves. The time
// that passed is read from the Clock, not counted in frames.
class FrameTicker
{
public:
    virtual ~FrameTicker() = default;

    // Set once by the owner, before the first start().
    void setOnFrame(std::function<void()> onFrame) { m_onFrame = std::move(onFrame); }

    // Calls the frame function once per frame from the event loop until stop().
    virtual void start() = 0;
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
