// The stop-name display on a real X server: the frames of a moving name,
// copied inside the server instead of repainted, show exactly the pixels a
// repaint shows, at every position of a whole pass, with a widget lying
// over part of the display left alone; and so they do inside a scaled
// graphics view, as the zoomed board shows the display.
#include "controls/stopname/chimeictl_c2.h"
#include "controls/stopname/frameticker.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace mireka;

namespace {

constexpr int kWaitMs = 15000;

// Frames when the test says: whatever the control has scheduled.
class SteppedTicker : public FrameTicker
{
public:
    void start(int) override { m_active = true; }
    void startOnce(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void fire()
    {
        if (m_active) {
            frame();
        }
    }

private:
    bool m_active = false;
};

// What the X server shows in rect of the window (Z pixmap of depth 24:
// the bytes of Format_RGB32).
QImage onTheServer(QWidget &window, const QRect &rect)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    xcb_get_image_reply_t *reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window.winId()), qint16(rect.x()),
                                          qint16(rect.y()), quint16(rect.width()), quint16(rect.height()), ~0u),
                            nullptr);
    if (!reply) {
        return {};
    }
    const QImage image =
        QImage(xcb_get_image_data(reply), rect.width(), rect.height(), rect.width() * 4, QImage::Format_RGB32).copy();
    std::free(reply);
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) {
        return a.width() * a.height() + 1;
    }
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool differs = (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
            if (differs && n < 5) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << a.pixel(x, y) << " not "
                              << b.pixel(x, y);
            }
            n += differs;
        }
    }
    return n;
}

TEST(StopNameOnTheXServer, CopiedFramesShowThePixelsOfARepaint)
{
    if (!qApp) {
        GTEST_SKIP() << "no X server (DISPLAY); scripts/test provides Xvfb with openbox";
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::ManualClock clock;
    auto owned = std::make_unique<SteppedTicker>();
    SteppedTicker *ticker = owned.get();
    QWidget window;
    window.resize(470, 110);
    auto *ctl = new ChimeiCtl_C2(clock, std::move(owned), &window);
    ctl->move(17, 30);
    auto *cover = new QWidget(&window);
    cover->setAutoFillBackground(true);
    QPalette red = cover->palette();
    red.setColor(QPalette::Window, Qt::red);
    cover->setPalette(red);
    cover->setGeometry(17 + 380, 30 + 20, 60, 20);
    cover->raise();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitMs));

    ctl->setSpeed(1);
    ctl->setScrollStartWait(0);
    ctl->setTsugiwaMode(1);
    ctl->SetChimei(QStringLiteral("県立中央病院前停留所")); // 12 cells with the prefix: a pass of 1080 px
    ctl->repaint();
    QCoreApplication::processEvents();
    ticker->fire(); // the pause of 0 ms ends
    const QRect shownPart(ctl->geometry().united(cover->geometry()));
    int compared = 0;
    for (int frame = 1; frame <= 380; ++frame) {
        clock.advance(25); // one dot column at Speed 1
        ticker->fire();
        if (frame % 29 == 0 || (frame >= 358 && frame <= 362)) {
            const QImage expected = window.grab(shownPart).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(differingPixels(onTheServer(window, shownPart), expected), 0)
                << "frame " << frame << " at left " << ctl->stripLeft();
            ++compared;
        }
    }
    EXPECT_GT(compared, 12);
    // Every frame that moved the strip in view was copied (of the first
    // pass 216 and the one that takes it out, 20 of the second); the jump
    // back to the start was repainted.
    EXPECT_EQ(ctl->blittedFrames(), 217 + 20);
}

// The view as the zoomed board sets it up: the controls on a surface in
// the scene, the view's transform scaling them, centred, no scroll bars.
class ZoomedDisplay
{
public:
    ZoomedDisplay(test::ManualClock &clock, std::unique_ptr<FrameTicker> ticker, qreal scale)
    {
        auto *surface = new QWidget;
        surface->setFixedSize(470, 110);
        surface->setAutoFillBackground(true);
        QPalette grey = surface->palette();
        grey.setColor(QPalette::Window, Qt::darkGray);
        surface->setPalette(grey);
        ctl = new ChimeiCtl_C2(clock, std::move(ticker), surface);
        ctl->move(17, 31);
        cover = new QWidget(surface);
        cover->setAutoFillBackground(true);
        QPalette red = cover->palette();
        red.setColor(QPalette::Window, Qt::red);
        cover->setPalette(red);
        cover->setGeometry(17 + 380, 31 + 20, 60, 20);
        cover->raise();
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignCenter);
        view.setOptimizationFlags(QGraphicsView::DontSavePainterState);
        view.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        view.setScene(&scene);
        scene.addWidget(surface);
        scene.setSceneRect(QRectF(0, 0, 470, 110));
        view.setTransform(QTransform::fromScale(scale, scale));
        // A little wider than the board, so that the centring is uneven.
        view.resize(int(470 * scale) + 7, int(110 * scale) + 4);
    }

    QGraphicsScene scene;
    QGraphicsView view;
    ChimeiCtl_C2 *ctl = nullptr;
    QWidget *cover = nullptr;
};

TEST(StopNameOnTheXServer, CopiedFramesInAZoomedViewShowThePixelsOfARepaint)
{
    if (!qApp) {
        GTEST_SKIP() << "no X server (DISPLAY); scripts/test provides Xvfb with openbox";
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // 150 %, 300 %, and a fit's uneven scale.
    for (const qreal scale : {1.5, 3.0, 2.9447852760736195}) {
        SCOPED_TRACE(scale);
        test::ManualClock clock;
        auto owned = std::make_unique<SteppedTicker>();
        SteppedTicker *ticker = owned.get();
        ZoomedDisplay zoomed(clock, std::move(owned), scale);
        ChimeiCtl_C2 *ctl = zoomed.ctl;
        zoomed.view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&zoomed.view, kWaitMs));
        ctl->setSpeed(1);
        ctl->setScrollStartWait(0);
        ctl->setTsugiwaMode(1);
        ctl->SetChimei(QStringLiteral("県立中央病院前停留所"));
        QCoreApplication::processEvents();
        zoomed.view.viewport()->repaint();
        QCoreApplication::processEvents();
        ticker->fire();
        const qreal ratio = zoomed.view.devicePixelRatioF();
        const QRect whole(QPoint(0, 0), zoomed.view.size() * ratio);
        int compared = 0;
        for (int frame = 1; frame <= 380; ++frame) {
            clock.advance(25);
            ticker->fire();
            if (frame % 29 == 0 || (frame >= 358 && frame <= 362)) {
                // The copied frame beside the same frame repainted on the
                // screen, as the view shows it.
                const QImage copied = onTheServer(zoomed.view, whole);
                ctl->update();
                zoomed.view.viewport()->repaint();
                const QImage repainted = onTheServer(zoomed.view, whole);
                ASSERT_EQ(differingPixels(copied, repainted), 0)
                    << "frame " << frame << " at left " << ctl->stripLeft();
                ++compared;
            }
        }
        EXPECT_GT(compared, 12);
        EXPECT_EQ(ctl->blittedFrames(), 217 + 20);
    }
}

// On a window of its own, at whatever scale the screen has (run under
// QT_SCALE_FACTOR=2 too): the copied frame against the same frame
// repainted on the screen, in device pixels.
TEST(StopNameOnTheXServer, CopiedFramesOnAScaledScreenShowThePixelsOfARepaint)
{
    if (!qApp) {
        GTEST_SKIP() << "no X server (DISPLAY); scripts/test provides Xvfb with openbox";
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::ManualClock clock;
    auto owned = std::make_unique<SteppedTicker>();
    SteppedTicker *ticker = owned.get();
    QWidget window;
    window.resize(470, 110);
    auto *ctl = new ChimeiCtl_C2(clock, std::move(owned), &window);
    ctl->move(17, 31);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitMs));
    ctl->setSpeed(1);
    ctl->setScrollStartWait(0);
    ctl->setTsugiwaMode(1);
    ctl->SetChimei(QStringLiteral("県立中央病院前停留所"));
    ctl->repaint();
    QCoreApplication::processEvents();
    ticker->fire();
    const QRect whole(QPoint(0, 0), window.size() * window.devicePixelRatioF());
    int compared = 0;
    for (int frame = 1; frame <= 380; ++frame) {
        clock.advance(25);
        ticker->fire();
        if (frame % 29 == 0 || (frame >= 358 && frame <= 362)) {
            const QImage copied = onTheServer(window, whole);
            ctl->repaint();
            const QImage repainted = onTheServer(window, whole);
            ASSERT_EQ(differingPixels(copied, repainted), 0) << "frame " << frame << " at left " << ctl->stripLeft();
            ++compared;
        }
    }
    EXPECT_GT(compared, 12);
    // On a screen scaled by a fraction every frame is repainted.
    const qreal ratio = window.devicePixelRatioF();
    EXPECT_EQ(ctl->blittedFrames(), ratio == std::round(ratio) ? 217 + 20 : 0);
}

} // namespace
