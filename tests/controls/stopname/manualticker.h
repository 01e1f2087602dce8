#pragma once

#include "controls/stopname/frameticker.h"

namespace mireka::test {

// A FrameTicker whose frames the test fires.
class ManualTicker : public FrameTicker
{
public:
    void start() override
    {
        m_active = true;
        ++starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void fire()
    {
        if (m_active) {
            frame();
        }
    }

    int starts = 0;

private:
    bool m_active = false;
};

} // namespace mireka::test
