// The board zoomed and its context menu, offscreen: the menu's items, the
// shown size at each zoom, sharp cells and square dots at the zoom's
// resolution (not the 100 % picture enlarged), dragging, the region and the
// stored position of a zoomed board, and the controls coming back at 100 %.
#include "board/boardlayout.h"
#include "board/boardzoomview.h"
#include "board/builtinpanel.h"
#include "board/form1.h"
#include "board/startdefaultsoptions.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"
#include "platform/colorref.h"
#include "settings/settings.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

namespace mireka {
namespace {

// Drops everything it is told. It only lets SetStartDefaults run without real options behind it.
struct NoStartOptions : StartDefaultsOptions {
    void setTicketNumberAutoDisplay(qint16) override {}
    void setTicketNumberColors(std::uint32_t, std::uint32_t, std::uint32_t) override {}
};

// Multiplies the corner and the size, not both corners: QRect's bottom right is inclusive and
// would come out short. (10, 20) with 30 x 40 becomes, at factor 2, (20, 40) with 60 x 80.
QRect scaled(const QRect &r, int factor)
{
    return QRect(r.topLeft() * factor, r.size() * factor);
}

// Each test starts with a freshly built form, shown at 100 %, and works it through its own context
// menu, as a user would, then measures the window or a picture grabbed from it.
class BoardZoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(host, clock);
        form->ResetAllDegits();
        form->SetStartDefaults(options);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Renders the form with its child widgets. The fixed format makes shots comparable pixel by
    // pixel.
    QImage shot() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Builds a new menu for each choice and owns it, so it is deleted on return. The first item
    // with this text is triggered, and pending events run before the caller measures. An unknown
    // text is recorded as a failure, but the test goes on.
    void choose(const QString &text)
    {
        std::unique_ptr<QMenu> menu(form->createViewMenu());
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }
    // Only percentages that the menu lists will work; others end in the failure above.
    void zoom(int percent) { choose(QStringLiteral("表示倍率 %1%").arg(percent)); }

    test::FakeModalHost host;
    test::ManualClock clock;
    NoStartOptions options;
    // Declared last and so destroyed first, while the host and clock it was built with still
    // exist.
    std::unique_ptr<Form1> form;
};

TEST_F(BoardZoomTest, MenuOffersTheZoomsEveryScreenAndBack)
{
    std::unique_ptr<QMenu> menu(form->createViewMenu());
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    QStringList expected{QStringLiteral("表示倍率 100%"), QStringLiteral("表示倍率 150%"),
                         QStringLiteral("表示倍率 200%"), QStringLiteral("表示倍率 300%"),
                         QStringLiteral("画面に合わせる")};
    for (const QScreen *screen : QGuiApplication::screens()) {
        expected << fullScreenText({screen->name(), screen->geometry()});
    }
    expected << QStringLiteral("全画面表示を終了");
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(menu->actions().at(0)->isChecked()); // 100 %, a window
    EXPECT_FALSE(menu->actions().last()->isEnabled()); // not full screen
}

// On a screen of 1920 x 1080 the board at 300 % (1956 px wide) would be
// cut off: the menu leaves it out, and offers it again on a larger screen.
TEST_F(BoardZoomTest, MenuOffersOnlyTheZoomsTheScreenShowsWhole)
{
    const auto zoomTexts = [this] {
        std::unique_ptr<QMenu> menu(form->createViewMenu());
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("表示倍率"))
                || action->text() == QStringLiteral("画面に合わせる")) {
                texts << action->text();
            }
        }
        return texts;
    };
    QScreen *small = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().width() == 1920) {
            small = screen;
        }
    }
    ASSERT_NE(small, nullptr) << "the tests' screens have no 1920 px one";
    const QStringList all{QStringLiteral("表示倍率 100%"), QStringLiteral("表示倍率 150%"),
                          QStringLiteral("表示倍率 200%"), QStringLiteral("表示倍率 300%"),
                          QStringLiteral("画面に合わせる")};
    const QPoint large = form->pos();
    form->windowHandle()->setScreen(small);
    form->move(small->availableGeometry().topLeft());
    QCoreApplication::processEvents();
    ASSERT_EQ(form->screen(), small);
    EXPECT_EQ(zoomTexts(), (QStringList{all[0], all[1], all[2], all[4]}));

    form->windowHandle()->setScreen(QGuiApplication::primaryScreen());
    form->move(large);
    QCoreApplication::processEvents();
    EXPECT_EQ(zoomTexts(), all);
}

// A zoom kept from a larger screen that this one cannot hold whole comes
// back at the largest zoom it can, the one its menu offers and checks.
TEST_F(BoardZoomTest, KeptZoomTooLargeForTheScreenComesBackAtOneItShowsWhole)
{
    QScreen *small = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().width() == 1920) {
            small = screen;
        }
    }
    ASSERT_NE(small, nullptr) << "the tests' screens have no 1920 px one";
    form->windowHandle()->setScreen(small);
    form->move(small->availableGeometry().topLeft());
    QCoreApplication::processEvents();
    ASSERT_EQ(form->screen(), small);

    BoardView shown;
    QObject::connect(form.get(), &Form1::viewChanged, form.get(), [&shown](const BoardView &view) { shown = view; });
    form->applyView({300, QString()});
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(1304, 528)); // 200 %
    EXPECT_TRUE(small->availableGeometry().contains(form->frameGeometry()));
    EXPECT_EQ(shown.zoomPercent, 200);
    std::unique_ptr<QMenu> menu(form->createViewMenu());
    const QList<QAction *> actions = menu->actions();
    const auto checked =
        std::find_if(actions.begin(), actions.end(), [](const QAction *action) { return action->isChecked(); });
    ASSERT_NE(checked, actions.end());
    EXPECT_EQ((*checked)->text(), QStringLiteral("表示倍率 200%"));

    // On the large screen 300 % is shown as it was kept.
    form->windowHandle()->setScreen(QGuiApplication::primaryScreen());
    form->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    QCoreApplication::processEvents();
    form->applyView({300, QString()});
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(1956, 792));
    EXPECT_EQ(shown.zoomPercent, 300);
}

// The right button on the board, on a cell or on the zoomed board opens it.
TEST_F(BoardZoomTest, RightButtonOpensTheMenu)
{
    // Sends the event straight to the widget and then looks for the popup. This works only because
    // the menu opens without blocking: sendEvent has to return while it is still showing.
    const auto opens = [](QWidget *target, QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const bool open = menu && menu->objectName() == QStringLiteral("BoardViewMenu");
        if (menu) {
            // Closed again so that the next call can't mistake this menu for its own.
            menu->close();
        }
        QCoreApplication::processEvents();
        return open;
    };
    // Rules out a popup left over from before, which would make the next check pass by itself.
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(opens(form.get(), QPoint(5, 5)));
    EXPECT_TRUE(opens(form->Degit(1), QPoint(3, 3)));
    zoom(200);
    ASSERT_NE(form->zoomView(), nullptr);
    EXPECT_TRUE(opens(form->zoomView()->surface(), QPoint(5, 5)));
}

TEST_F(BoardZoomTest, EachZoomScalesTheWindowAndOneHundredIsThePlainBoard)
{
    struct Case {
        int percent;
        QSize size;
    };
    const Case cases[] = {
        {150, QSize(978, 396)},
        {200, QSize(1304, 528)},
        {300, QSize(1956, 792)},
        {100, QSize(652, 264)},
    };
    // Taken before any zoom, as the reference for the last comparison of this test.
    const QImage plain = shot();
    // Each zoom starts from the previous one, not from 100 %, so sizes must be worked out from the
    // plain board: 150 % is 652 * 1.5 = 978 by 264 * 1.5 = 396.
    for (const Case &c : cases) {
        zoom(c.percent);
        EXPECT_EQ(form->size(), c.size) << c.percent;
        EXPECT_DOUBLE_EQ(form->shownScale(), c.percent / 100.0) << c.percent;
        EXPECT_EQ(form->view(), (BoardView{c.percent, QString()}));
        EXPECT_EQ(shot().size(), c.size) << c.percent;
    }
    // A new panel picture (the backlight switch) shows on the zoomed board.
    zoom(200);
    // The picture is given in the plain board's size although the board is zoomed; enlarging it is
    // the form's task.
    QImage red(BoardClientSize, QImage::Format_RGB32);
    red.fill(Qt::red);
    form->setPicture(red);
    QCoreApplication::processEvents();
    EXPECT_EQ(shot().pixelColor(10, 10), QColor(Qt::red));
    // Puts the first built-in picture back, without which the final comparison with the plain shot
    // would fail.
    form->setPicture(form->imgRes(0));
    zoom(100);
    // Back at 100 %: the same window as before, pixel for pixel.
    EXPECT_EQ(form->zoomView(), nullptr);
    EXPECT_EQ(form->Degit(1)->parentWidget(), form.get());
    EXPECT_EQ(form->lblSeiriNum(1)->parentWidget(), form.get());
    // Qt hides a widget when its parent changes, so visibility has to be right for each control
    // afterwards: cell 0 stays hidden and cell 30 shows.
    EXPECT_FALSE(form->Degit(0)->isVisible());
    EXPECT_TRUE(form->Degit(30)->isVisible());
    EXPECT_EQ(shot(), plain);
}

TEST_F(BoardZoomTest, FitToScreenFillsTheAvailableArea)
{
    // The available area leaves out space taken by task bars and the like.
    const QRect area = form->screen()->availableGeometry();
    choose(QStringLiteral("画面に合わせる"));
    const double scale = fitScale(BoardClientSize, area.size());
    EXPECT_NEAR(form->shownScale(), scale, 1e-9);
    // With one scale for both directions only one side has to reach the edge of the area; the
    // other may fall short.
    EXPECT_TRUE(form->width() == area.width() || form->height() == area.height());
    EXPECT_TRUE(area.contains(form->geometry())) << form->x() << "," << form->y();
    // The choice itself is kept, not the percentage it came to on this screen.
    EXPECT_EQ(form->view().zoomPercent, BoardView::FitToScreen);
}

// At 200 % the cells are drawn again at that resolution: not the 100 %
// picture with every pixel doubled.
TEST_F(BoardZoomTest, CellsAtTwoHundredAreDrawnAtTheirResolution)
{
    for (int i = 1; i <= 30; ++i) {
        form->Degit(i)->ResetDegit(true); // every segment lit
    }
    const QRect cell = fareCellRect(1);
    const QImage small = shot().copy(cell);
    zoom(200);
    const QImage large = shot().copy(scaled(cell, 2));
    // The fast transformation repeats each pixel as a 2 x 2 block. This is what a merely enlarged
    // picture would look like, and the zoomed cell has to differ from it.
    const QImage doubled = small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ASSERT_EQ(large.size(), doubled.size());
    EXPECT_EQ(form->Degit(1)->picture().devicePixelRatio(), 2.0);
    int differing = 0;
    int uneven = 0; // 2 x 2 blocks whose pixels are not all one colour
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            differing += large.pixel(x, y) != doubled.pixel(x, y);
        }
    }
    // Steps by 2 from the cell's corner, which lies at even coordinates at 200 %, so the blocks
    // line up with the doubled pixels. An enlarged picture would have no uneven block at all.
    for (int y = 0; y + 1 < large.height(); y += 2) {
        for (int x = 0; x + 1 < large.width(); x += 2) {
            const QRgb p = large.pixel(x, y);
            uneven += large.pixel(x + 1, y) != p || large.pixel(x, y + 1) != p || large.pixel(x + 1, y + 1) != p;
        }
    }
    EXPECT_GT(differing, 20);
    EXPECT_GT(uneven, 10);
    // The lit segments are there at the new size.
    const QColor lit(rgbFromColorRef(form->Degit(1)->DegitForeColor()));
    int litPixels = 0;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            litPixels += large.pixelColor(x, y) == lit;
        }
    }
    // The limits here are loose lower bounds. This one rules out a cell that differs from the
    // doubled one only because its segments are missing.
    EXPECT_GT(litPixels, 80);
}

// Every dot of the stop name is a square of twice (three times) its
// 100 % side, one per dot of the 100 % picture.
TEST_F(BoardZoomTest, DotsStaySquareWhenZoomed)
{
    ChimeiCtl_C2 *chimei = form->ChimeiCtl();
    chimei->SetChimei(QStringLiteral("東京駅"));
    chimei->Refresh();
    const QColor fore(rgbFromColorRef(chimei->ForeColor()));
    // Counts dots by their top left pixel: lit, with the left and upper neighbours dark. Each must
    // then fill side x side pixels and end there. With side 2, a dot at (4, 6) needs x 4 to 5 and
    // y 6 to 7 lit, and (6, 6) and (4, 8) dark.
    const auto corners = [&](const QImage &image, int side, int *bad) {
        const auto lit = [&](int x, int y) {
            // Positions outside the picture count as dark, so dots touching its edge are measured
            // like the others.
            return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixelColor(x, y) == fore;
        };
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!lit(x, y) || lit(x - 1, y) || lit(x, y - 1)) {
                    continue;
                }
                ++n;
                bool square = !lit(x + side, y) && !lit(x, y + side);
                for (int j = 0; j < side; ++j) {
                    for (int i = 0; i < side; ++i) {
                        square = square && lit(x + i, y + j);
                    }
                }
                *bad += !square;
            }
        }
        return n;
    };
    int bad = 0;
    const int dots = corners(shot().copy(ChimeiCtlRect), 2, &bad);
    // Without enough dots the checks for squareness would pass on an empty picture.
    ASSERT_GT(dots, 50);
    EXPECT_EQ(bad, 0);
    for (int factor : {2, 3}) {
        zoom(factor * 100);
        bad = 0;
        // A dot is 2 pixels wide at 100 %, so 4 and 6 are expected here, and the number of dots
        // must stay the same.
        EXPECT_EQ(corners(shot().copy(scaled(ChimeiCtlRect, factor)), 2 * factor, &bad), dots) << factor;
        EXPECT_EQ(bad, 0) << factor;
    }
}

// The panel's own texts (次は, the child-fare note, 整理券／運賃) and its
// edges, on a zoomed board and on a board painted at twice the pixels (a
// desktop scaled by two): the built-in panel drawn at that resolution, not
// its 100 % picture enlarged (pixel-doubled or blurred).
TEST_F(BoardZoomTest, PanelIsDrawnAtTheShownResolution)
{
    const auto atTwiceThePixels = [this] {
        QImage image(form->size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        form->render(&image);
        image.setDevicePixelRatio(1);
        return image;
    };
    struct Case {
        const char *what;
        int percent;
        int factor;
    };
    const Case cases[] = {
        {"200 %", 200, 2},
        {"300 %", 300, 3},
        {"100 % on a desktop scaled by two", 100, 2},
    };
    const QRect texts[] = {QRect(QPoint(24, 24), QPoint(135, 115)), QRect(QPoint(137, 92), QPoint(567, 115)),
                           PanelTitleColumn};
    for (const Case &c : cases) {
        zoom(c.percent);
        const QImage shown = c.percent == 100 ? atTwiceThePixels() : shot();
        const QImage drawn = drawnBuiltInPanel(c.factor).convertToFormat(QImage::Format_RGB32);
        for (const QRect &text : texts) {
            const QRect r = scaled(text, c.factor);
            EXPECT_EQ(shown.copy(r), drawn.copy(r)) << c.what << ": " << text.x() << "," << text.y();
        }
    }
}

// Fitted to the large screen (about 3.9 times) the panel's texts are those
// of the panel drawn at that scale, not the 100 % picture smoothed up: at
// most a trace of the view's placing of the board to within a pixel.
TEST_F(BoardZoomTest, PanelFittedToALargeScreenIsDrawnAtItsScale)
{
    choose(QStringLiteral("画面に合わせる"));
    const double scale = form->shownScale();
    ASSERT_GT(scale, 3.0);
    const QImage shown = shot();
    const QImage drawn = drawnBuiltInPanel(scale).convertToFormat(QImage::Format_RGB32);
    for (const QRect &text : {QRect(QPoint(24, 24), QPoint(135, 115)), PanelTitleColumn}) {
        const QRect r =
            QRectF(QPointF(text.topLeft()) * scale, QSizeF(text.size()) * scale).toAlignedRect() & shown.rect();
        int largest = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(largest, 8) << text.x() << "," << text.y();
    }
}

// No frame around the stop-name display on a zoomed board: the black
// panel reaches it, with no edge of the grey field under it showing.
TEST_F(BoardZoomTest, NoFrameAroundTheStopNameWhenZoomed)
{
    for (int factor : {2, 3}) {
        zoom(factor * 100);
        const QImage image = shot();
        const QRect ring = scaled(ChimeiCtlRect, factor).adjusted(-1, -1, 1, 1);
        int grey = 0;
        for (int x = ring.left(); x <= ring.right(); ++x) {
            grey += image.pixelColor(x, ring.top()) != QColor(Qt::black);
            grey += image.pixelColor(x, ring.bottom()) != QColor(Qt::black);
        }
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            grey += image.pixelColor(ring.left(), y) != QColor(Qt::black);
            grey += image.pixelColor(ring.right(), y) != QColor(Qt::black);
        }
        EXPECT_EQ(grey, 0) << factor;
    }
}

TEST_F(BoardZoomTest, ZoomedBoardDragsByItsSurfaceAndKeepsItsPlaceInTwips)
{
    form->move(100, 100);
    form->SetWindowRegion();
    zoom(300);
    // Grown beyond the screen, the board has come back onto it.
    const QPoint zoomed = form->pos();
    QWidget *surface = form->zoomView()->surface();
    const auto send = [&](QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    const QPoint grip(5, 5); // the background, in board pixels
    const QPoint pressed = zoomed + QPoint(15, 15);
    send(QEvent::MouseButtonPress, grip, pressed, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip, pressed + QPoint(50, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip, pressed + QPoint(50, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->pos(), zoomed + QPoint(50, 20));

    BoardPosition position;
    form->GetFormInfo(position);
    EXPECT_EQ(position.BoardLeft, (zoomed.x() + 50) * 15);
    EXPECT_EQ(position.BoardTop, (zoomed.y() + 20) * 15);

    // The rounded region follows the shown size.
    const QRegion mask = form->mask();
    for (QPoint p : {QPoint(0, 0), QPoint(1955, 0), QPoint(0, 791), QPoint(1955, 791)}) {
        EXPECT_FALSE(mask.contains(p)) << p.x() << "," << p.y();
    }
    for (QPoint p : {QPoint(1954, 791), QPoint(1955, 790), QPoint(978, 396)}) {
        EXPECT_TRUE(mask.contains(p)) << p.x() << "," << p.y();
    }
}

} // namespace
} // namespace mireka
