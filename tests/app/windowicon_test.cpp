// The program's icon: given once both main windows have been painted.
#include "app/windowicon.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QIcon>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace mireka {
namespace {

class WindowIconTest : public testing::Test
{
protected:
    void SetUp() override { QApplication::setWindowIcon(QIcon()); }
    void TearDown() override { QApplication::setWindowIcon(QIcon()); }

    // Lets the windows be painted and the icon's turn come.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    static bool painted(QWidget &window)
    {
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        settle();
        return exposed;
    }

    QWidget owner;
};

TEST_F(WindowIconTest, WaitsForBothWindowsFirstPaint)
{
    QWidget board;
    QWidget panel;
    board.resize(100, 50);
    panel.resize(100, 50);
    QPointer<WindowIcon> icon = new WindowIcon({&board, &panel}, &owner);
    QSignalSpy told(icon.data(), &WindowIcon::given);

    ASSERT_TRUE(painted(board));
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    EXPECT_EQ(told.count(), 0);
    ASSERT_FALSE(icon.isNull());

    ASSERT_TRUE(painted(panel));
    const QDeadlineTimer deadline(30000);
    while (QApplication::windowIcon().isNull() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    const QIcon given = QApplication::windowIcon();
    ASSERT_FALSE(given.isNull());
    EXPECT_EQ(given.pixmap(QSize(256, 256)).size(), QSize(256, 256));
    EXPECT_EQ(board.windowIcon().cacheKey(), given.cacheKey());
    EXPECT_EQ(told.count(), 1) << "start-up's end told once, with the icon";
    // Its work done, it goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(icon.isNull());
}

TEST_F(WindowIconTest, WindowsNeverPaintedStillGetItAtTheLatest)
{
    // As a program started minimised: neither window is ever painted.
    QWidget board;
    QWidget panel;
    QPointer<WindowIcon> icon = new WindowIcon({&board, &panel}, &owner, 0);
    QSignalSpy told(icon.data(), &WindowIcon::given);
    settle();

    const QIcon given = QApplication::windowIcon();
    ASSERT_FALSE(given.isNull());
    EXPECT_EQ(given.pixmap(QSize(256, 256)).size(), QSize(256, 256));
    // A paint after that gives nothing twice, and it goes all the same.
    ASSERT_TRUE(painted(board));
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), given.cacheKey());
    EXPECT_EQ(told.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(icon.isNull());
}

} // namespace
} // namespace mireka
