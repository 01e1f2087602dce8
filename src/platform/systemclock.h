#pragma once

#include "clock.h"

#include <QElapsedTimer>

namespace mireka {

// Clock over the real time and the Qt event loop.
class SystemClock : public Clock
{
public:
    SystemClock();

    qint64 elapsedMs() const override;
    QDateTime now() const override;
    void block(int ms) override;
    void processEvents() override;

private:
    QElapsedTimer m_timer;
};

// Swallows operator input (mouse, keyboard, wheel, touch) while it lives;
// painting and timers go on. Used for every blocking wait of the program.
class InputBlocker
{
public:
    InputBlocker();
    ~InputBlocker();
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

private:
    class Filter;
    Filter *m_filter;
};

} // namespace mireka
