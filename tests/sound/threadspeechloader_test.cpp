// The desktop's speech loader: the work runs on a thread of its own only
// once the event loop turns (after the windows are shown), the end comes
// back on the window thread, and a loader that goes first drops both.
#include "sound/threadspeechloader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <thread>

namespace mireka {
namespace {

TEST(ThreadSpeechLoader, WorksOnItsOwnThreadAfterTheEventLoopTurnsAndEndsOnThisOne)
{
    ThreadSpeechLoader loader;
    std::atomic<bool> worked = false;
    std::thread::id workThread;
    bool done = false;
    std::thread::id doneThread;
    loader.load(
        [&] {
            workThread = std::this_thread::get_id();
            worked = true;
        },
        [&] {
            EXPECT_TRUE(worked) << "the end comes after the work";
            doneThread = std::this_thread::get_id();
            done = true;
        });
    EXPECT_FALSE(worked) << "nothing starts before the event loop turns";
    EXPECT_FALSE(done);

    const QDeadlineTimer deadline(30'000);
    while (!done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_TRUE(done);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(doneThread, std::this_thread::get_id());
}

TEST(ThreadSpeechLoader, GoneBeforeTheEventLoopTurnsItDoesNothing)
{
    bool worked = false;
    bool done = false;
    {
        ThreadSpeechLoader loader;
        loader.load([&] { worked = true; }, [&] { done = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(worked);
    EXPECT_FALSE(done);
}

TEST(ThreadSpeechLoader, GoneOnceStartedItWaitsForTheWorkAndDropsTheEnd)
{
    std::atomic<bool> worked = false;
    bool done = false;
    {
        ThreadSpeechLoader loader;
        loader.load([&] { worked = true; }, [&] { done = true; });
        QCoreApplication::processEvents(); // starts the thread
    }
    EXPECT_TRUE(worked) << "the destruction waited for the work";
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
}

} // namespace
} // namespace mireka
