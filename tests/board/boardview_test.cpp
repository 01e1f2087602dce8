// The board's view choice without a window: the zoom table, the fit to an
// area, the screen that stands in for one that is gone and the stored
// choice.
#include "board/boardview.h"
#include "board/boardviewsettingsstore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace mireka {
namespace {

TEST(BoardViewTest, ZoomTableInMenuOrder)
{
    const int percents[] = {100, 150, 200, 300, BoardView::FitToScreen};
    ASSERT_EQ(BoardZoomSteps.size(), std::size(percents));
    for (std::size_t i = 0; i < BoardZoomSteps.size(); ++i) {
        EXPECT_EQ(BoardZoomSteps[i].percent, percents[i]) << i;
        EXPECT_TRUE(isBoardZoom(percents[i]));
    }
    EXPECT_EQ(QString::fromUtf8(BoardZoomSteps[2].text), QStringLiteral("表示倍率 200%"));
    EXPECT_EQ(QString::fromUtf8(BoardZoomSteps[4].text), QStringLiteral("画面に合わせる"));
    for (int other : {1, 50, 99, 250, 400, -100}) {
        EXPECT_FALSE(isBoardZoom(other)) << other;
    }
    EXPECT_EQ(leaveFullScreenText(), QStringLiteral("全画面表示を終了"));
}

TEST(BoardViewTest, OffersTheZoomsTheAreaTakesWhole)
{
    struct Case {
        QSize area;
        int percent;
        bool offered;
    };
    const Case cases[] = {
        {QSize(1920, 1080), 100, true},
        {QSize(1920, 1080), 150, true},
        {QSize(1920, 1080), 200, true},
        {QSize(1920, 1080), 300, false}, // 1956 px wide
        {QSize(1956, 792), 300, true}, // exactly the board at 300 %
        {QSize(2560, 791), 300, false}, // one pixel too low
        {QSize(1280, 1024), 200, false}, // 1304 px wide
        {QSize(800, 600), 150, false}, // 978 px wide
        {QSize(640, 200), 100, true}, // the plain board, whatever the screen
        {QSize(800, 600), BoardView::FitToScreen, true},
        {QSize(), BoardView::FitToScreen, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(offersZoom(c.percent, QSize(652, 264), c.area), c.offered)
            << c.percent << " on " << c.area.width() << "x" << c.area.height();
    }
}

// A zoom kept from a larger screen (or another display scale) is shown at
// the largest one the area takes whole; one that fits, and the fit, stay.
TEST(BoardViewTest, KeptZoomIsShownAtTheLargestTheAreaTakesWhole)
{
    struct Case {
        QSize area;
        int kept;
        int shown;
    };
    const Case cases[] = {
        {QSize(2560, 1440), 300, 300},
        {QSize(1920, 1080), 300, 200}, // 1956 px would be cut off
        {QSize(1920, 1080), 200, 200},
        {QSize(1280, 1024), 300, 150}, // 200 % is 1304 px wide
        {QSize(1280, 1024), 200, 150},
        {QSize(960, 540), 200, 100}, // 1920 x 1080 at display scale 2
        {QSize(800, 600), 150, 100},
        {QSize(640, 200), 300, 100}, // smaller than the plain board
        {QSize(800, 600), BoardView::FitToScreen, BoardView::FitToScreen},
        {QSize(800, 600), 100, 100},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zoomShownWhole(c.kept, QSize(652, 264), c.area), c.shown)
            << c.kept << " on " << c.area.width() << "x" << c.area.height();
    }
}

// Two screens of one name (or of none) are told apart by their size and
// place, in the menu and in the key the choice is kept by.
TEST(BoardViewTest, ScreensAreNamedWithTheirSizeAndPlace)
{
    struct Case {
        ScreenInfo screen;
        const char *text;
        const char *key;
    };
    const Case cases[] = {
        {{QStringLiteral("HDMI-1"), QRect(0, 0, 1920, 1080)},
         "全画面表示（HDMI-1、1920×1080、位置 0, 0）",
         "HDMI-1 1920x1080+0+0"},
        {{QStringLiteral("screen"), QRect(0, 0, 1920, 1080)},
         "全画面表示（screen、1920×1080、位置 0, 0）",
         "screen 1920x1080+0+0"},
        {{QStringLiteral("screen"), QRect(1920, 0, 1280, 1024)},
         "全画面表示（screen、1280×1024、位置 1920, 0）",
         "screen 1280x1024+1920+0"},
        {{QString(), QRect(-1280, 0, 1280, 1024)}, "全画面表示（1280×1024、位置 -1280, 0）", " 1280x1024+-1280+0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fullScreenText(c.screen), QString::fromUtf8(c.text));
        EXPECT_EQ(screenKey(c.screen), QString::fromUtf8(c.key));
    }
    EXPECT_NE(fullScreenText(cases[1].screen), fullScreenText(cases[2].screen));
}

TEST(BoardViewTest, FitScaleIsTheSmallerOfWidthAndHeight)
{
    struct Case {
        QSize area;
        double scale;
    };
    const Case cases[] = {
        {QSize(652, 264), 1.0},
        {QSize(1304, 1000), 2.0}, // the width decides
        {QSize(5000, 528), 2.0}, // the height decides
        {QSize(1920, 1080), 1920.0 / 652},
        {QSize(326, 264), 0.5}, // smaller than the board
        {QSize(0, 600), 1.0}, // no area: unscaled
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(fitScale(QSize(652, 264), c.area), c.scale) << c.area.width() << "x" << c.area.height();
    }
}

TEST(BoardViewTest, ScreenIsChosenByItsKeyThenByNameElseThePrimary)
{
    const QList<ScreenInfo> screens{
        {QStringLiteral("DP-1"), QRect(0, 0, 1920, 1080)},
        {QStringLiteral("screen"), QRect(1920, 0, 1920, 1080)},
        {QStringLiteral("screen"), QRect(3840, 0, 1280, 1024)},
    };
    struct Case {
        const char *wanted;
        int primary;
        int chosen;
    };
    const Case cases[] = {
        {"screen 1280x1024+3840+0", 0, 2}, // the second of one name
        {"screen 1920x1080+1920+0", 2, 1},
        {"DP-1 1920x1080+0+0", 1, 0},
        {"DP-1 2560x1440+0+0", 1, 0}, // resized since: by its name
        {"DP-1", 2, 0}, // a plain name, as kept before
        {"screen", 0, 1},
        {"VGA-1 1024x768+0+0", 1, 1}, // unplugged since: the primary
        {"dp-1", 2, 2}, // names are exact
        {"", 2, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(chooseScreen(screens, c.primary, QString::fromUtf8(c.wanted)), c.chosen) << c.wanted;
    }
}

TEST(BoardViewSettingsStoreTest, ChoiceComesBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("boardview.ini"));
    // All views go through the same file in turn. The last one has no screen, so saving it must
    // also clear the name HDMI-1 left by the one before.
    const BoardView views[] = {
        {300, QString()},
        {BoardView::FitToScreen, QString()},
        {150, QStringLiteral("HDMI-1")},
        {100, QString()},
    };
    for (const BoardView &view : views) {
        // Saving and loading use separate store objects, so the choice can only have come back
        // through the file.
        BoardViewSettingsStore(path).save(view);
        EXPECT_EQ(BoardViewSettingsStore(path).load(), view) << view.zoomPercent;
    }
}

TEST(BoardViewSettingsStoreTest, MissingFileAndStrangeZoomGiveTheWindowAtOneHundred)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("boardview.ini"));
    // Nothing has been written yet, so this is the case of the missing file.
    EXPECT_EQ(BoardViewSettingsStore(path).load(), BoardView());
    for (const char *zoom : {"250", "abc", "-1"}) {
        {
            // The inner block matters: QSettings writes its changes out when it is destroyed,
            // before the store reads the file.
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("BoardView/Zoom"), QString::fromLatin1(zoom));
        }
        EXPECT_EQ(BoardViewSettingsStore(path).load().zoomPercent, 100) << zoom;
    }
}

TEST(BoardViewSettingsStoreTest, EmptyPathKeepsNothing)
{
    BoardViewSettingsStore store{QString()};
    store.save({200, QStringLiteral("HDMI-1")});
    // Loaded from the very object that saved, so the choice isn't kept in memory either.
    EXPECT_EQ(store.load(), BoardView());
}

} // namespace
} // namespace mireka
