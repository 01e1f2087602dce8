#pragma once

#include "frameticker.h"

#include <QTimer>

namespace mireka {

// FrameTicker over a precise QTimer at about 60 frames per second.
class TimerFrameTicker : public FrameTicker
{
public:
    static constexpr int kFrameIntervalMs = 16;

    TimerFrameTicker();

    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
};

} // namespace mireka
