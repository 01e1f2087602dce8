#pragma once

#include "sound/speechworker.h"

#include <deque>

namespace mireka::test {

// A SpeechWorker that runs nothing by itself: the test runs the posted tasks
// on its own thread, one at a time or all, so that a synthesis is
// deterministic and a cancel can be made between two pieces.
class ManualSpeechWorker : public SpeechWorker
{
public:
    void post(std::function<void()> task) override { m_tasks.push_back(std::move(task)); }

    // Runs the oldest task; false when none is waiting.
    bool runOne()
    {
        if (m_tasks.empty()) {
            return false;
        }
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        task();
        return true;
    }
    // Runs the tasks until none is left (also those posted meanwhile);
    // returns how many ran.
    int runAll()
    {
        int count = 0;
        while (runOne()) {
            ++count;
        }
        return count;
    }
    size_t waiting() const { return m_tasks.size(); }

private:
    std::deque<std::function<void()>> m_tasks;
};

} // namespace mireka::test
