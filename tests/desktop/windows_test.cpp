// The program's windows under a real X server with a reparenting window
// manager (openbox in CI): what the offscreen tests cannot see. Stored
// positions come back over three starts, the start-up placement touches the
// corner of the available area, a position off every screen is brought back,
// the options dialog has no minimise or maximise button and comes back when
// minimised anyway, the board stays when the window manager closes it, and
// it goes full screen from its menu, comes back from it, and is full screen
// again at the next start.
#include "app/application.h"
#include "board/boardlayout.h"
#include "board/boardview.h"
#include "board/boardviewsettingsstore.h"
#include "board/form1.h"
#include "reslib/widgetmodalhost.h"
#include "run/panel/frmctl.h"
#include "settings/options/frmoption.h"
#include "settings/settings.h"
#include "sound/recordingaudiooutput.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace mireka;

namespace {

// Long enough for a loaded machine; the waits end as soon as the condition holds.
constexpr int kWaitMs = 15000;

// The fixed tail of the settings file: ControlPanelSettings, BoardPosition, ...
constexpr int kFixedTail = 280;
constexpr int kPanelLeftAt = 14;
constexpr int kBoardLeftAt = 22;

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The atoms of an ATOM-list property of a window.
QList<xcb_atom_t> atomsOf(QWidget *window, const char *property)
{
    QList<xcb_atom_t> atoms;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, xcb_window_t(window->winId()), atom(property), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (reply) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < n; ++i) {
            atoms.append(values[i]);
        }
        std::free(reply);
    }
    return atoms;
}

// A request to the window manager about a window, as pagers and wmctrl send it.
void askWindowManager(QWidget *window, const char *message, std::uint32_t data0, std::uint32_t data1 = 0)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom(message);
    event.data.data32[0] = data0;
    event.data.data32[1] = data1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_send_event(connection(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection());
}

bool framed(const QWidget *window)
{
    return window->frameGeometry() != window->geometry();
}

class DesktopWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            GTEST_SKIP() << "no X server (DISPLAY); scripts/test provides Xvfb with openbox";
        }
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        settingsPath = dir.filePath(QStringLiteral("bin/T52-000.in4"));
    }

    // A start as main makes it; returns when the window manager has framed the
    // panel and the panel's placement has settled.
    Platform platform()
    {
        return Platform{
            clock,
            modal,
            audio,
            SettingsFileLocation(dir.filePath(QStringLiteral("bin/T52-000")), dir.filePath(QStringLiteral("config"))),
            dir.filePath(QStringLiteral("voice.ini")),
            dir.filePath(QStringLiteral("boardview.ini"))};
    }

    std::unique_ptr<Application> start()
    {
        auto app = std::make_unique<Application>(platform());
        app->start();
        settleStarted(*app);
        return app;
    }

    void settleStarted(Application &started)
    {
        Application *app = &started;
        frmCtl &panel = app->panel();
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isVisible() && framed(&panel); }, kWaitMs))
            << "the panel was never framed: is a reparenting window manager (openbox) running?";
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&app->board(), kWaitMs));
        settle(panel);
    }

    // Waits until the window's frame stays where it is across X round trips.
    static void settle(QWidget &window)
    {
        QRect last;
        // A frame that never comes to rest is what the checks after this
        // report, with the place it was left at.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                xcb_aux_sync();
                QCoreApplication::processEvents();
                const QRect now = window.frameGeometry();
                const bool same = now == last;
                last = now;
                return same;
            },
            kWaitMs));
    }

    static void xcb_aux_sync()
    {
        // An X round trip: every request made so far has been handled.
        std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    }

    void quit(std::unique_ptr<Application> app)
    {
        modal.messageAnswers.push_back(MessageAnswer::Yes);
        app->panel().close();
        ASSERT_TRUE(QFile::exists(settingsPath));
    }

    // Stored frame top-left of the panel (or the board) in pixels.
    QPoint stored(int offset) const
    {
        QFile file(settingsPath);
        if (!file.open(QIODevice::ReadOnly)) {
            return QPoint(-1, -1);
        }
        const QByteArray all = file.readAll();
        const QByteArray field = all.size() >= kFixedTail ? all.right(kFixedTail).mid(offset, 8) : QByteArray();
        if (field.size() != 8) {
            return QPoint(-1, -1); // no settings file the program wrote
        }
        const auto twips = [&field](int at) {
            quint32 value = 0;
            for (int i = 3; i >= 0; --i) {
                value = (value << 8) | quint8(field.at(at + i));
            }
            return qint32(value);
        };
        return QPoint(twips(0) / 15, twips(4) / 15);
    }

    void store(int offset, QPoint position)
    {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray all = file.readAll();
        ASSERT_GE(all.size(), kFixedTail);
        ASSERT_TRUE(offset >= 0 && offset + 8 <= kFixedTail);
        const qint32 twips[] = {position.x() * 15, position.y() * 15};
        std::memcpy(all.data() + all.size() - kFixedTail + offset, twips, 8);
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(all), all.size());
    }

    QTemporaryDir dir;
    QString settingsPath;
    test::ManualClock clock;
    test::FakeModalHost modal;
    RecordingAudioOutput audio;
};

TEST_F(DesktopWindowsTest, StartUpPlacementPutsThePanelsFrameOnTheAvailableCorner)
{
    auto app = start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(app->panel().frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_EQ(app->board().frameGeometry().topLeft(), QPoint(0, 0));
    quit(std::move(app));
}

TEST_F(DesktopWindowsTest, PositionsComeBackUnchangedOverThreeStarts)
{
    quit(start()); // the first start writes the start-up placement
    store(kPanelLeftAt, QPoint(300, 400));
    store(kBoardLeftAt, QPoint(120, 80));
    for (int run = 1; run <= 3; ++run) {
        auto app = start();
        EXPECT_EQ(app->panel().frameGeometry().topLeft(), QPoint(300, 400)) << "start " << run;
        EXPECT_EQ(app->board().frameGeometry().topLeft(), QPoint(120, 80)) << "start " << run;
        EXPECT_TRUE(app->board().isVisible()) << "start " << run;
        EXPECT_TRUE(app->board().isEnabled()) << "start " << run;
        quit(std::move(app));
        EXPECT_EQ(stored(kPanelLeftAt), QPoint(300, 400)) << "start " << run;
        EXPECT_EQ(stored(kBoardLeftAt), QPoint(120, 80)) << "start " << run;
    }
}

// Where the X server has a window's client area, and whether it is mapped,
// asked of the server itself.
struct ServerWindow {
    QRect client;
    bool viewable = false;
};

ServerWindow onServer(QWidget &window)
{
    ServerWindow found;
    const xcb_window_t id = xcb_window_t(window.winId());
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), id), nullptr);
    if (attributes) {
        found.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
    }
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), id), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_translate_coordinates_reply_t *origin =
        xcb_translate_coordinates_reply(connection(), xcb_translate_coordinates(connection(), id, root, 0, 0), nullptr);
    if (geometry && origin) {
        found.client = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    std::free(geometry);
    std::free(origin);
    return found;
}

// Every pixel of the window's client area as the server holds it is black.
bool allBlack(QWidget &window, const QSize &size)
{
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(connection(),
                            xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window.winId()), 0, 0,
                                          std::uint16_t(size.width()), std::uint16_t(size.height()), ~0u),
                            nullptr);
    if (!image) {
        return false;
    }
    const std::uint8_t *data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    bool black = length > 0;
    for (int i = 0; i < length && black; ++i) {
        // 24-bit depth in 32-bit pixels: the padding byte is not a colour.
        black = (i % 4 == 3) || data[i] == 0;
    }
    std::free(image);
    return black;
}

// Opened first, both windows are mapped by the window manager before any
// start-up step runs (no event of the program handled meanwhile), black
// until their first paint, at the client areas they have once start-up is
// done: stored places, the board zoomed as stored.
TEST_F(DesktopWindowsTest, WindowsOpenedFirstAreMappedWhereStartUpLeavesThem)
{
    quit(start());
    store(kPanelLeftAt, QPoint(300, 400));
    store(kBoardLeftAt, QPoint(120, 80));
    BoardViewSettingsStore(dir.filePath(QStringLiteral("boardview.ini"))).save({150, QString()});

    // A white desktop beneath, so that a window without a background of
    // its own would show white.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    const auto paintRoot = [root](std::uint32_t pixel) {
        xcb_change_window_attributes(connection(), root, XCB_CW_BACK_PIXEL, &pixel);
        xcb_clear_area(connection(), 0, root, 0, 0, 0, 0);
        xcb_aux_sync();
    };
    paintRoot(xcb_setup_roots_iterator(xcb_get_setup(connection())).data->white_pixel);

    auto app = std::make_unique<Application>(platform(), Application::Opening::WindowsFirst);
    ServerWindow board;
    ServerWindow panel;
    QDeadlineTimer deadline(kWaitMs);
    do {
        xcb_aux_sync();
        board = onServer(app->board());
        panel = onServer(app->panel());
    } while (!(board.viewable && panel.viewable) && !deadline.hasExpired());
    ASSERT_TRUE(board.viewable && panel.viewable) << "not mapped before start-up";
    EXPECT_EQ(board.client.size(), QSize(978, 396));
    EXPECT_TRUE(allBlack(app->board(), board.client.size()));
    EXPECT_TRUE(allBlack(app->panel(), panel.client.size()));
    paintRoot(xcb_setup_roots_iterator(xcb_get_setup(connection())).data->black_pixel);

    app->start();
    settleStarted(*app);
    EXPECT_EQ(onServer(app->board()).client, board.client);
    EXPECT_EQ(onServer(app->panel()).client, panel.client);
    EXPECT_EQ(app->board().frameGeometry().topLeft(), QPoint(120, 80));
    EXPECT_EQ(app->panel().frameGeometry().topLeft(), QPoint(300, 400));
    EXPECT_TRUE(app->board().zoomView() != nullptr);

    // Once painted, the board has no background of its own again: shown
    // anew, it keeps what lay there until the program repaints it, rather
    // than flashing black at every exposure.
    app->board().hide();
    paintRoot(xcb_setup_roots_iterator(xcb_get_setup(connection())).data->white_pixel);
    app->board().show();
    deadline.setRemainingTime(kWaitMs);
    do {
        xcb_aux_sync();
        board = onServer(app->board());
    } while (!board.viewable && !deadline.hasExpired());
    ASSERT_TRUE(board.viewable);
    EXPECT_FALSE(allBlack(app->board(), board.client.size()));
    paintRoot(xcb_setup_roots_iterator(xcb_get_setup(connection())).data->black_pixel);
    quit(std::move(app));
}

TEST_F(DesktopWindowsTest, PositionsOffEveryScreenAreBroughtBack)
{
    quit(start());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    store(kPanelLeftAt, area.bottomRight() + QPoint(200, 300));
    store(kBoardLeftAt, QPoint(area.left(), area.bottom() + 500));
    auto app = start();

    // Both come back whole on the screen, keeping their sizes, and no further than needed.
    const QRect panel = app->panel().frameGeometry();
    EXPECT_GT(app->panel().geometry().top(), panel.top()); // framed
    EXPECT_TRUE(area.contains(panel)) << panel.x() << "," << panel.y();
    EXPECT_EQ(panel.bottomRight(), area.bottomRight());

    const QRect board = app->board().frameGeometry();
    EXPECT_TRUE(area.contains(board)) << board.x() << "," << board.y();
    EXPECT_EQ(board.size(), BoardClientSize);
    EXPECT_EQ(board.bottom(), area.bottom());
    EXPECT_EQ(board.left(), area.left());
    quit(std::move(app));
}

TEST_F(DesktopWindowsTest, OptionsDialogHasNoWindowButtonsAndComesBackWhenMinimised)
{
    auto app = start();
    bool checked = false;
    modal.onDialog = [&](QDialog *dialog) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible() && framed(dialog); }, kWaitMs));
        EXPECT_FALSE(app->board().isEnabled());
        EXPECT_FALSE(app->panel().isEnabled());
        const QList<xcb_atom_t> actions = atomsOf(dialog, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_FALSE(actions.isEmpty());
        EXPECT_FALSE(actions.contains(atom("_NET_WM_ACTION_MINIMIZE")));
        EXPECT_FALSE(actions.contains(atom("_NET_WM_ACTION_MAXIMIZE_HORZ")));
        EXPECT_FALSE(actions.contains(atom("_NET_WM_ACTION_MAXIMIZE_VERT")));
        EXPECT_TRUE(actions.contains(atom("_NET_WM_ACTION_MOVE")));

        // Minimised anyway (a pager's request): the window manager refuses,
        // or the dialog comes back by itself. A request the window manager
        // carries out afterwards (keep above) shows when it has dealt with it.
        constexpr std::uint32_t IconicState = 3;
        constexpr std::uint32_t AddState = 1;
        askWindowManager(dialog, "WM_CHANGE_STATE", IconicState);
        askWindowManager(dialog, "_NET_WM_STATE", AddState, atom("_NET_WM_STATE_ABOVE"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return atomsOf(dialog, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_ABOVE")); }, kWaitMs))
            << "the window manager did not answer";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !(dialog->windowState() & Qt::WindowMinimized) && dialog->isVisible()
                    && !atomsOf(dialog, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_HIDDEN"));
            },
            kWaitMs))
            << "state " << int(dialog->windowState()) << " visible " << dialog->isVisible();
        checked = true;
        return QDialog::Accepted;
    };
    app->panel().Command4_Click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(app->board().isEnabled());
    EXPECT_TRUE(app->panel().isEnabled());
    quit(std::move(app));
}

// Alt+F4 or a pager's close on the board: it stays.
TEST_F(DesktopWindowsTest, BoardStaysWhenTheWindowManagerClosesIt)
{
    auto app = start();
    Form1 &board = app->board();
    struct CloseSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::Close;
            return false;
        }
    } closeSeen;
    board.installEventFilter(&closeSeen);
    askWindowManager(&board, "_NET_CLOSE_WINDOW", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closeSeen.seen; }, kWaitMs)) << "the close request never arrived";
    QCoreApplication::processEvents();
    EXPECT_TRUE(board.isVisible());
    board.removeEventFilter(&closeSeen);
    quit(std::move(app));
}

} // namespace

namespace {

void chooseFromBoardMenu(Form1 &board, const QString &text)
{
    std::unique_ptr<QMenu> menu(board.createViewMenu());
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            ASSERT_TRUE(action->isEnabled()) << text.toStdString();
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
}

bool fullScreenAtTheWindowManager(Form1 &board)
{
    return atomsOf(&board, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_FULLSCREEN"));
}

} // namespace

// Full screen on a screen chosen by its name, and back to the window where
// it was; the choice is kept, but a start with the panel on that screen
// shows the board windowed.
TEST_F(DesktopWindowsTest, BoardGoesFullScreenOnTheChosenScreenAndBack)
{
    auto app = start();
    Form1 &board = app->board();
    board.move(40, 50);
    settle(board);
    const QPoint before = board.pos();
    QScreen *screen = QGuiApplication::primaryScreen();
    chooseFromBoardMenu(board, fullScreenText({screen->name(), screen->geometry()}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return board.geometry() == screen->geometry() && fullScreenAtTheWindowManager(board); }, kWaitMs))
        << board.geometry().width() << "x" << board.geometry().height();
    QCoreApplication::processEvents();
    EXPECT_TRUE(board.isShownFullScreen());
    EXPECT_NEAR(board.shownScale(), fitScale(BoardClientSize, screen->geometry().size()), 1e-9);
    BoardPosition position;
    board.GetFormInfo(position);
    EXPECT_EQ(QPoint(position.BoardLeft / 15, position.BoardTop / 15), before); // where it goes back to

    chooseFromBoardMenu(board, leaveFullScreenText());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fullScreenAtTheWindowManager(board) && board.size() == BoardClientSize; },
                                kWaitMs));
    settle(board);
    EXPECT_EQ(board.pos(), before);
    EXPECT_FALSE(board.isShownFullScreen());
    EXPECT_EQ(board.zoomView(), nullptr);

    chooseFromBoardMenu(board, fullScreenText({screen->name(), screen->geometry()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fullScreenAtTheWindowManager(board); }, kWaitMs));
    quit(std::move(app));

    // Kept, but not on the screen the panel is on: the next start shows the
    // board windowed there, and the panel stays in sight.
    EXPECT_EQ(BoardViewSettingsStore(dir.filePath(QStringLiteral("boardview.ini"))).load().fullScreen,
              screenKey({screen->name(), screen->geometry()}));
    app = start();
    Form1 &again = app->board();
    settle(again);
    EXPECT_FALSE(again.isShownFullScreen());
    EXPECT_FALSE(fullScreenAtTheWindowManager(again));
    EXPECT_EQ(again.size(), BoardClientSize);
    quit(std::move(app));
}

namespace {

// The program's windows from bottom to top, as the window manager stacks them.
QList<xcb_window_t> stackingOrder()
{
    QList<xcb_window_t> windows;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (reply) {
        const auto *values = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t));
        for (int i = 0; i < n; ++i) {
            windows.append(values[i]);
        }
        std::free(reply);
    }
    return windows;
}

bool above(QWidget &upper, QWidget &lower)
{
    const QList<xcb_window_t> order = stackingOrder();
    const qsizetype up = order.indexOf(xcb_window_t(upper.winId()));
    const qsizetype low = order.indexOf(xcb_window_t(lower.winId()));
    return up >= 0 && low >= 0 && up > low;
}

// Gives the board the keyboard as a click on it would (a pager's request,
// which the window manager carries out).
void focusByWindowManager(QWidget &window)
{
    constexpr std::uint32_t FromPager = 2;
    askWindowManager(&window, "_NET_ACTIVE_WINDOW", FromPager, XCB_CURRENT_TIME);
}

} // namespace

// The keyboard is the panel's at start-up, although the board is shown
// last, and comes back to it after the version box, a message's OK and No
// to the quit question, though the board had it before; the quit question
// stands over the panel, not over a full-screen board.
TEST_F(DesktopWindowsTest, KeyboardComesBackToThePanelAfterEveryDialog)
{
    WidgetModalHost widgets;
    auto app = std::make_unique<Application>(Platform{
        clock, widgets, audio,
        SettingsFileLocation(dir.filePath(QStringLiteral("bin/T52-000")), dir.filePath(QStringLiteral("config"))),
        dir.filePath(QStringLiteral("voice.ini")), dir.filePath(QStringLiteral("boardview.ini"))});
    app->start();
    settleStarted(*app);
    frmCtl &panel = app->panel();
    Form1 &board = app->board();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &panel; }, kWaitMs)) << "at start-up";
    chooseFromBoardMenu(board, fullScreenText({board.screen()->name(), board.screen()->geometry()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fullScreenAtTheWindowManager(board); }, kWaitMs));

    // Closes the modal window once shown; a message box is checked to stand over the panel.
    const auto closeWhenShown = [&panel](const char *what) {
        auto *poll = new QTimer(&panel);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &panel, what] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                return;
            }
            poll->stop(); // once: deleted only when back in an event loop
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                EXPECT_EQ(box->parentWidget(), &panel) << what;
                const QPoint offset = box->frameGeometry().center() - panel.frameGeometry().center();
                EXPECT_LE(offset.manhattanLength(), 40) << what;
                box->buttons().constLast()->click(); // OK, or いいえ
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->reject();
            }
            poll->deleteLater();
        });
        poll->start(20);
    };
    const struct {
        const char *what;
        std::function<void()> open;
    } dialogs[] = {
        {"the version box", [&] { panel.Command8_Click(); }},
        {"a message's OK",
         [&] {
             widgets.messageBox({QStringLiteral("指定した系統のデータがありません"), QString()});
         }},
        {"No to the quit question", [&] { panel.close(); }},
    };
    for (const auto &d : dialogs) {
        focusByWindowManager(board);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &board; }, kWaitMs)) << d.what;
        closeWhenShown(d.what);
        d.open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &panel; }, kWaitMs)) << d.what;
        EXPECT_TRUE(panel.isVisible()) << d.what;
    }
    chooseFromBoardMenu(board, leaveFullScreenText());
}

// The panel stays above the board fitted to the screen or full screen,
// also once the board has been given the keyboard (and raised).
TEST_F(DesktopWindowsTest, PanelStaysAboveAFittedOrFullScreenBoard)
{
    auto app = start();
    Form1 &board = app->board();
    frmCtl &panel = app->panel();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Where the board will lie over it.
    panel.move(screen->availableGeometry().center());
    settle(panel);
    const struct {
        const char *what;
        QString item;
    } views[] = {
        {"fitted", QStringLiteral("画面に合わせる")},
        {"full screen", fullScreenText({screen->name(), screen->geometry()})},
    };
    for (const auto &v : views) {
        chooseFromBoardMenu(board, v.item);
        settle(board);
        focusByWindowManager(board);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &board; }, kWaitMs)) << v.what;
        xcb_aux_sync();
        EXPECT_TRUE(QTest::qWaitFor([&] { return above(panel, board); }, kWaitMs)) << v.what;
        EXPECT_TRUE(board.frameGeometry().intersects(panel.frameGeometry())) << v.what; // it would cover the panel
    }
    chooseFromBoardMenu(board, leaveFullScreenText());
    chooseFromBoardMenu(board, QStringLiteral("表示倍率 100%"));
    quit(std::move(app));
}
