// The ride-along settings beside the board view's file: the bell's file and
// the recent routes, kept between runs and written only when used.
#include "settings/ridealongsettingsstore.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mireka;

namespace {

// Checks that the bell file and the recent routes go through the ini file and not just through
// memory: after a write, the values are mostly read by a second store built on the same path,
// which stands for the next run. A temporary folder made inside the test gives it a path where no
// file exists yet, so whatever is read there was written by that same test.
TEST(RideAlongSettingsStore, NothingStoredReadsAsNothingAndWritesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ridealong.ini"));
    const RideAlongSettingsStore store(path);
    EXPECT_TRUE(store.bellSound().isEmpty());
    EXPECT_TRUE(store.recentRoutes().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(RideAlongSettingsStore, TheBellFileComesBackInANewRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ridealong.ini"));
    RideAlongSettingsStore(path).setBellSound(QStringLiteral("/sounds/ピンポン.wav"));
    EXPECT_EQ(RideAlongSettingsStore(path).bellSound(), QStringLiteral("/sounds/ピンポン.wav"));
}

TEST(RideAlongSettingsStore, RecentRoutesLatestFirstOnceEachAndBounded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ridealong.ini"));
    RideAlongSettingsStore store(path);
    store.noteRecentRoute(QStringLiteral("12"));
    store.noteRecentRoute(QStringLiteral("305"));
    // Noting 12 a second time must move it to the front, not add a second entry.
    store.noteRecentRoute(QStringLiteral("12"));
    EXPECT_EQ(RideAlongSettingsStore(path).recentRoutes(), (QStringList{"12", "305"}));
    // Twenty new routes, 1000 to 1019, push out 12 and 305. With a bound of N the list runs from
    // 1019 down to 1020 - N, so the check of the last entry holds only while RecentRouteCount is
    // at most 20.
    for (int i = 0; i < 20; ++i) {
        store.noteRecentRoute(QString::number(1000 + i));
    }
    const QStringList recent = RideAlongSettingsStore(path).recentRoutes();
    ASSERT_EQ(recent.size(), RideAlongSettingsStore::RecentRouteCount);
    EXPECT_EQ(recent.front(), QStringLiteral("1019"));
    EXPECT_EQ(recent.back(), QString::number(1020 - RideAlongSettingsStore::RecentRouteCount));
}

TEST(RideAlongSettingsStore, AnEmptyPathKeepsNothing)
{
    RideAlongSettingsStore store{QString()};
    store.setBellSound(QStringLiteral("x.wav"));
    store.noteRecentRoute(QStringLiteral("12"));
    EXPECT_TRUE(store.bellSound().isEmpty());
    EXPECT_TRUE(store.recentRoutes().isEmpty());
}

} // namespace
