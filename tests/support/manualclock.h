#pragma once

#include "platform/clock.h"

#include <functional>
#include <vector>

namespace mireka::test {

// A Clock that only moves when told: block() advances it at once and records
// how long was asked, so a test never sleeps.
class ManualClock : public Clock
{
public:
    qint64 elapsedMs() const override { return m_elapsed; }
    QDateTime now() const override { return m_wallStart.addMSecs(m_elapsed); }
    void block(int ms) override
    {
        blocks.push_back(ms);
        if (onBlock) {
            onBlock(ms);
        }
        m_elapsed += ms;
    }
    void processEvents() override
    {
        ++processEventsCalls;
        if (onProcessEvents) {
            onProcessEvents();
        }
    }

    void advance(qint64 ms) { m_elapsed += ms; }
    void setWallClock(const QDateTime &start) { m_wallStart = start; }

    std::vector<int> blocks;
    int processEventsCalls = 0;
    std::function<void(int)> onBlock;
    std::function<void()> onProcessEvents;

private:
    qint64 m_elapsed = 0;
    QDateTime m_wallStart = QDateTime(QDate(2026, 4, 1), QTime(9, 30, 15));
};

} // namespace mireka::test
