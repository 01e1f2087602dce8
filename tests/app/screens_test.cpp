// The windows on a desktop of two screens side by side (Left 1280x1024 at
// 0,0 and Right 1920x1080 at 1280,0, tests/app/twoscreens.json): the board
// goes full screen on the screen chosen in its menu, stored places come
// back whole on the nearest screen, and a full screen kept from the last
// run starts full screen only away from the panel.
#include "app/application.h"
#include "board/boardview.h"
#include "board/boardviewsettingsstore.h"
#include "board/form1.h"
#include "run/panel/frmctl.h"
#include "settings/settingscodec.h"
#include "sound/recordingaudiooutput.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace mireka;

namespace {

const QRect kLeft(0, 0, 1280, 1024);
const QRect kRight(1280, 0, 1920, 1080);

class TwoScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2) << "run with -platform offscreen:configfile=twoscreens.json";
        ASSERT_EQ(screens[0]->geometry(), kLeft);
        ASSERT_EQ(screens[1]->geometry(), kRight);
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    }

    std::unique_ptr<Application> startProgram()
    {
        Platform platform{
            clock,
            modal,
            audio,
            SettingsFileLocation(dir.filePath(QStringLiteral("bin/T52-000")), dir.filePath(QStringLiteral("config"))),
            dir.filePath(QStringLiteral("voice.ini")),
            viewPath()};
        auto app = std::make_unique<Application>(platform);
        app->start();
        QCoreApplication::processEvents();
        return app;
    }

    QString viewPath() const { return dir.filePath(QStringLiteral("boardview.ini")); }

    // The panel's and the board's places as a settings file holds them.
    void storePlaces(QPoint panel, QPoint board)
    {
        Settings s;
        s.ControlPanel.ControlPanelLeft = panel.x() * 15;
        s.ControlPanel.ControlPanelTop = panel.y() * 15;
        s.Board = BoardPosition{board.x() * 15, board.y() * 15};
        QFile file(dir.filePath(QStringLiteral("bin/T52-000.in4")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SettingsCodec::encode(s));
    }

    static QStringList fullScreenItems(Form1 &board)
    {
        std::unique_ptr<QMenu> menu(board.createViewMenu());
        QStringList texts;
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("全画面表示（"))) {
                texts << action->text();
            }
        }
        return texts;
    }

    static void choose(Form1 &board, const QString &text)
    {
        std::unique_ptr<QMenu> menu(board.createViewMenu());
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }

    QTemporaryDir dir;
    test::ManualClock clock;
    test::FakeModalHost modal;
    RecordingAudioOutput audio;
};

// Each screen is offered once, by name, size and place, and the board goes
// full screen on the one chosen, also from full screen on the other.
TEST_F(TwoScreensTest, BoardGoesFullScreenOnTheScreenChosenByItsItem)
{
    auto app = startProgram();
    Form1 &board = app->board();
    const QStringList items = fullScreenItems(board);
    ASSERT_EQ(items,
              (QStringList{QStringLiteral("全画面表示（Left、1280×1024、位置 0, 0）"),
                           QStringLiteral("全画面表示（Right、1920×1080、位置 1280, 0）")}));
    const struct {
        int item;
        QRect geometry;
    } steps[] = {{1, kRight}, {0, kLeft}, {1, kRight}};
    for (const auto &step : steps) {
        choose(board, items[step.item]);
        EXPECT_TRUE(board.isShownFullScreen());
        EXPECT_EQ(board.geometry(), step.geometry) << step.item;
        EXPECT_EQ(board.screen()->geometry(), step.geometry) << step.item;
        EXPECT_EQ(board.view().fullScreen, screenKey({board.screen()->name(), step.geometry}));
    }
    choose(board, leaveFullScreenText());
    EXPECT_FALSE(board.isShownFullScreen());
    EXPECT_EQ(board.size(), QSize(652, 264));
}

// Places stored on a larger desktop come back, keeping the windows' sizes,
// whole on the screen nearest to them; places whole on either screen stay.
TEST_F(TwoScreensTest, StoredPlacesComeBackWholeOnTheNearestScreen)
{
    struct Case {
        const char *what;
        QPoint panel;
        QPoint board;
        QRect panelScreen;
        QRect boardScreen;
    };
    const Case cases[] = {
        {"whole on each screen", QPoint(100, 100), QPoint(1500, 600), kLeft, kRight},
        {"below the right screen", QPoint(2000, 1300), QPoint(1400, 1050), kRight, kRight},
        {"beyond the right screen", QPoint(3300, 500), QPoint(3100, 20), kRight, kRight},
        {"below the left screen", QPoint(300, 1500), QPoint(10, 2100), kLeft, kLeft},
        {"across both, nearer the right", QPoint(1200, 100), QPoint(1000, 500), kRight, kRight},
        {"across both, nearer the left", QPoint(1000, 100), QPoint(700, 500), kLeft, kLeft},
    };
    for (const Case &c : cases) {
        storePlaces(c.panel, c.board);
        auto app = startProgram();
        const QRect panel = app->panel().frameGeometry();
        const QRect board = app->board().frameGeometry();
        EXPECT_TRUE(c.panelScreen.contains(panel)) << c.what << ": panel at " << panel.x() << "," << panel.y();
        EXPECT_TRUE(c.boardScreen.contains(board)) << c.what << ": board at " << board.x() << "," << board.y();
        EXPECT_EQ(board.size(), QSize(652, 264)) << c.what;
    }
}

// A full screen kept from the last run comes back on its screen where the
// panel is not; on the panel's screen the board starts windowed at its zoom,
// and the choice stays kept for a start with the panel elsewhere.
TEST_F(TwoScreensTest, KeptFullScreenStartsAwayFromThePanelOnly)
{
    struct Case {
        const char *what;
        QPoint panel;
        QRect fullScreen;
        bool shownFullScreen;
    };
    const Case cases[] = {
        {"panel on the left, board on the right", QPoint(100, 100), kRight, true},
        {"panel on the right, board on the left", QPoint(2000, 100), kLeft, true},
        {"both on the left", QPoint(100, 100), kLeft, false},
        {"both on the right", QPoint(2000, 100), kRight, false},
    };
    for (const Case &c : cases) {
        storePlaces(c.panel, QPoint(300, 300));
        const QScreen *screen = QGuiApplication::screenAt(c.fullScreen.center());
        const QString key = screenKey({screen->name(), screen->geometry()});
        // 150 %: a zoom both screens show whole.
        BoardViewSettingsStore(viewPath()).save({150, key});
        auto app = startProgram();
        Form1 &board = app->board();
        EXPECT_EQ(board.isShownFullScreen(), c.shownFullScreen) << c.what;
        if (c.shownFullScreen) {
            EXPECT_EQ(board.geometry(), c.fullScreen) << c.what;
        } else {
            EXPECT_EQ(board.size(), QSize(978, 396)) << c.what;
            EXPECT_FALSE(board.frameGeometry().intersects(app->panel().frameGeometry())) << c.what;
        }
        EXPECT_EQ(BoardViewSettingsStore(viewPath()).load().fullScreen, key) << c.what;
    }
}

} // namespace
