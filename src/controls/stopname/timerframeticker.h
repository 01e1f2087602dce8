#pragma once

#include "frameticker.h"

#include <QTimer>

namespace mireka {

// FrameTicker over one precise QTimer, repeating for frames and single-shot
// for the end of a pause.
class TimerFrameTicker : public FrameTicker
{
public:
    TimerFrameTicker();

    void start(int intervalMs) override;
    void startOnce(int delayMs) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
};

} // namespace mireka
