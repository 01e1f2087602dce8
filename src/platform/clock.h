#pragma once

#include <QDateTime>
#include <QString>

namespace mireka {

// The program's one source of time. Everything that waits, measures or
// reads the date goes through it, so that tests run a 3-second lamp test or
// a scroll pause without sleeping. The host's implementation is SystemClock.
class Clock
{
public:
    virtual ~Clock() = default;

    // Monotonic milliseconds since an arbitrary start.
    virtual qint64 elapsedMs() const = 0;
    // Wall-clock local date and time.
    virtual QDateTime now() const = 0;
    // Blocks the operator for ms milliseconds: windows keep painting and
    // timers run, but mouse and keyboard input is not handled meanwhile. A
    // click made then stays queued and runs at the next processEvents(), or
    // when control is back in the event loop.
    virtual void block(int ms) = 0;
    // Lets pending window events run once (a click made meanwhile runs here).
    virtual void processEvents() = 0;
};

// Date text as the run and the ticket use it: mm-dd-yyyy.
QString currentDateText(const Clock &clock);
// Time text: hh:mm:ss, 24-hour.
QString currentTimeText(const Clock &clock);

} // namespace mireka
