// The board window, offscreen: where its controls stand, the labels and the
// backlight on its real pixels, the cell format copy, dragging, the window
// region, the position in twips and the clock handler.
#include "board/boardlayout.h"
#include "board/form1.h"
#include "board/gifwriter.h"
#include "board/panelpictureloader.h"
#include "board/startdefaultsoptions.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"
#include "fakebacklightsettings.h"
#include "platform/colorref.h"
#include "settings/settings.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace mireka {
namespace {

// Keeps the values that SetStartDefaults hands over in SetUp, so that the StartDefaults test can
// compare them afterwards. A second call would overwrite the first.
struct RecordingStartOptions : StartDefaultsOptions {
    void setTicketNumberAutoDisplay(qint16 check) override { autoDisplay = check; }
    void setTicketNumberColors(std::uint32_t off, std::uint32_t on1, std::uint32_t on2) override
    {
        colors = {off, on1, on2};
    }
    // Starts at 0, while the test expects 1, so a setter that is not called shows up as a failure.
    // The zeroed colours below work the same way.
    qint16 autoDisplay = 0;
    std::array<std::uint32_t, 3> colors{};
};

// Settings and control colours are held as 0x00BBGGRR. For example 0x0080C0FF is red 0xFF, green
// 0xC0, blue 0x80, which is not the order QColor reads from a plain number.
QColor fromBgr(std::uint32_t c)
{
    return QColor(rgbFromColorRef(c));
}

// Format_RGB32 has no transparency, so the filled colour comes back unchanged when a pixel is
// read.
QImage solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class Form1Test : public testing::Test
{
protected:
    // Blanks the cells and sets the start defaults before the window is shown, then waits until it
    // is exposed, because later steps look for visible children and grab the drawn board. If the
    // wait fails, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        form = std::make_unique<Form1>(host, clock);
        form->ResetAllDegits();
        form->SetStartDefaults(startOptions);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The grab draws the board with its visible children, so hidden controls leave no trace in it.
    // The fixed format matters when two shots are compared, since QImage equality also looks at
    // the format.
    QImage shot() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Pixels of colour c inside r of the board's picture as shown.
    static int count(const QImage &image, const QRect &r, QColor c)
    {
        int n = 0;
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=
        // in both loops. Only exact matches of the colour count, so the blended edge pixels of
        // smoothed text are left out.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                n += image.pixelColor(x, y) == c;
            }
        }
        return n;
    }

    // Sends a mouse event to the real widget under the board point p, as
    // the window system would deliver it.
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // childAt skips hidden children and gives null on bare background, in which case the board
        // itself receives the event.
        QWidget *target = form->childAt(p) ? form->childAt(p) : form.get();
        const QPoint local = target->mapFrom(form.get(), p);
        // The global position is worked out from where the board stands now. If a move event
        // shifts the board by (50, 20), the release that follows at the same board point is sent
        // with a global position shifted by (50, 20) too.
        QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void drag(QPoint from, QPoint to, Qt::MouseButton button)
    {
        // Qt names the button that caused the event apart from those held after it: a press lists
        // its button in both, a move has no causing button, and a release no longer lists its
        // button as held.
        mouse(QEvent::MouseButtonPress, from, button, button);
        mouse(QEvent::MouseMove, to, Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }

    // The form works with this host and clock for its whole life, so they are declared before it
    // and destroyed after it.
    test::FakeModalHost host;
    test::ManualClock clock;
    RecordingStartOptions startOptions;
    std::unique_ptr<Form1> form;
};

TEST_F(Form1Test, FramelessWindowOfTheBoardsSize)
{
    EXPECT_EQ(form->size(), QSize(652, 264));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->isWindow());
}

TEST_F(Form1Test, CellsAreNumberedRowByRow)
{
    // The column steps are uneven (57, 57, 56, 57, 56 and so on) and so are the row steps (40,
    // 41), so the places are listed and not calculated.
    const int columns[] = {68, 125, 182, 238, 295, 351, 408, 465, 521, 578};
    const int rows[] = {138, 178, 219};
    for (int i = 1; i <= 30; ++i) {
        Vel_Degit *cell = form->findChild<Vel_Degit *>(QStringLiteral("Degit(%1)").arg(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell, form->Degit(i));
        // Cells count from 1, so i - 1 is split into row and column: cell 25 gives 24 % 10 = 4 and
        // 24 / 10 = 2, which is x 295, y 219.
        EXPECT_EQ(cell->geometry(), QRect(columns[(i - 1) % 10], rows[(i - 1) / 10], 52, 20)) << i;
        EXPECT_TRUE(cell->isVisible());
    }
    EXPECT_EQ(form->Degit(11)->pos(), QPoint(68, 178)); // leftmost of the second row
    EXPECT_EQ(form->Degit(10)->pos(), QPoint(578, 138));
    EXPECT_EQ(form->Degit(21)->pos(), QPoint(68, 219));
    // Cell 11 covers x 68 to 119 and y 178 to 197. Finding it at (70, 180) shows that no other
    // visible control lies over it there.
    EXPECT_EQ(form->childAt(70, 180), form->Degit(11));
}

TEST_F(Form1Test, HiddenSpareCellsClockAndTimer)
{
    // Index 0 stands apart from the thirty numbered cells and labels. It has a place of its own in
    // the top strip but must stay hidden.
    EXPECT_EQ(form->Degit(0)->geometry(), QRect(140, 2, 52, 20));
    EXPECT_FALSE(form->Degit(0)->isVisible());
    EXPECT_EQ(form->lblSeiriNum(0)->geometry(), QRect(79, 3, 52, 16));
    EXPECT_FALSE(form->lblSeiriNum(0)->isVisible());
    for (int i = 0; i < 2; ++i) {
        Vel_Degit *cell = form->findChild<Vel_Degit *>(QStringLiteral("TimeDegit(%1)").arg(i));
        ASSERT_EQ(cell, form->TimeDegit(i));
        EXPECT_EQ(cell->Keta(), 2);
        // The hour cell ends at x 388, so one free pixel separates it from the minute cell at 390.
        EXPECT_EQ(cell->geometry(), QRect(i == 0 ? 363 : 390, 2, 26, 20));
        EXPECT_FALSE(cell->isVisible());
    }
    // The interval is set but the timer does not run, so nothing changes the time cells behind a
    // test's back. ClockTickSetsHoursAndMinutes calls the handler itself.
    EXPECT_EQ(form->Timer1()->interval(), 1000);
    EXPECT_FALSE(form->Timer1()->isActive());
}

TEST_F(Form1Test, StopNameDisplay)
{
    ChimeiCtl_C2 *chimei = form->findChild<ChimeiCtl_C2 *>(QStringLiteral("ChimeiCtl"));
    ASSERT_EQ(chimei, form->ChimeiCtl());
    EXPECT_EQ(chimei->geometry(), QRect(136, 36, 432, 56));
    EXPECT_EQ(chimei->ForeColor(), 0x0080C0FFu);
}

TEST_F(Form1Test, LabelsStandOverTheirCells)
{
    const int tops[] = {121, 161, 201};
    for (int i = 1; i <= 30; ++i) {
        QLabel *label = form->findChild<QLabel *>(QStringLiteral("lblSeiriNum(%1)").arg(i));
        ASSERT_EQ(label, form->lblSeiriNum(i));
        EXPECT_EQ(label->size(), QSize(52, 16));
        // Labels need not line up exactly with their cells; up to two pixels to either side is
        // accepted. Vertically they end just above them: 121 + 16 = 137, with the cell starting at
        // 138.
        EXPECT_LE(std::abs(label->x() - form->Degit(i)->x()), 2) << i;
        EXPECT_EQ(label->y(), tops[(i - 1) / 10]);
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(label->isVisible());
    }
}

TEST_F(Form1Test, StartDefaults)
{
    // SetStartDefaults already ran in SetUp; this test only looks at what it left behind in the
    // options and on the board.
    EXPECT_EQ(startOptions.autoDisplay, 1);
    EXPECT_EQ(startOptions.colors, (std::array<std::uint32_t, 3>{0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0}));
    EXPECT_EQ(form->lblSeiriNum(1)->text(), QStringLiteral("１"));
    EXPECT_EQ(form->lblSeiriNum(30)->text(), QStringLiteral("３０"));
    EXPECT_EQ(form->lblSeiriNum(1)->font().family(), QStringLiteral("Vel_NumC1"));
    const QImage builtIn = builtInPanelPicture();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->imgRes(i), builtIn) << i;
    }
    EXPECT_EQ(form->Picture(), builtIn);
    // Shown: the panel where no control covers it, white label text.
    const QImage image = shot();
    // The point (10, 10) lies outside all visible controls. The colour is written out here so that
    // the check does not depend on builtInPanelPicture() alone.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 255, 247));
    EXPECT_EQ(image.pixelColor(30, 200), builtIn.pixelColor(30, 200));
    // The number of pure white pixels depends on how the font is drawn, so a lower bound is used
    // and not an exact count.
    EXPECT_GT(count(image, seirikenLabelRect(30), Qt::white), 10);
    // Every cell blank: its surface holds no lit colour.
    for (int i = 1; i <= 30; ++i) {
        // Looks at the cell's own surface and not at the grabbed board, so the colours of the
        // panel around it cannot affect the count.
        EXPECT_EQ(count(form->Degit(i)->picture(), form->Degit(i)->picture().rect(),
                        fromBgr(form->Degit(i)->DegitForeColor())),
                  0)
            << i;
    }
}

TEST_F(Form1Test, LabelTextAndFaceChangeOnTheBoard)
{
    // The first argument chooses what label 1 shows and how the rest are numbered: with 3, label 1
    // holds words in another face and label 2 still reads 2; with 10, label 1 is empty and label 2
    // reads 01.
    form->SeirikenNumSet(3, 0);
    EXPECT_EQ(form->lblSeiriNum(1)->text(), QStringLiteral("な し"));
    EXPECT_EQ(form->lblSeiriNum(1)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(form->lblSeiriNum(2)->font().family(), QStringLiteral("Vel_NumC1"));
    EXPECT_EQ(form->lblSeiriNum(2)->text(), QStringLiteral("２"));
    form->SeirikenNumSet(10, -1);
    EXPECT_EQ(form->lblSeiriNum(1)->text(), QString());
    // The panel's near-white (255, 255, 247) is not equal to pure white, so it is not mistaken for
    // label text.
    EXPECT_EQ(count(shot(), seirikenLabelRect(1), Qt::white), 0);
    EXPECT_EQ(form->lblSeiriNum(2)->text(), QStringLiteral("０１"));
    // With -1 the numbering from the call before stays, so label 2 still reads 01, while label 1
    // has the number face again.
    form->SeirikenNumSet(-1, 0);
    EXPECT_EQ(form->lblSeiriNum(1)->font().family(), QStringLiteral("Vel_NumC1"));
    EXPECT_EQ(form->lblSeiriNum(2)->text(), QStringLiteral("０１"));
    form->setTicketNumbersVisible(false);
    EXPECT_EQ(count(shot(), seirikenLabelRect(2), Qt::white), 0);
}

class Form1BacklightTest : public Form1Test
{
protected:
    void SetUp() override
    {
        // The switch takes the form by reference, so the base SetUp must have made it first. On
        // the way down the switch goes before the form, as members of the derived class are
        // destroyed before those of the base.
        Form1Test::SetUp();
        backlight = std::make_unique<BacklightSwitch>(*form, settings, host);
    }
    QString writeBmp(const QString &name, const QImage &image)
    {
        // The file lives in the temporary directory, which is removed with the fixture. BMP is
        // used because it keeps each pixel as it is, which the exact colour checks need.
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "bmp"));
        return path;
    }

    QTemporaryDir dir;
    test::FakeBacklightSettings settings;
    std::unique_ptr<BacklightSwitch> backlight;
};

TEST_F(Form1BacklightTest, DefaultStatesDifferInLabelColourOnly)
{
    const QImage builtIn = builtInPanelPicture();
    const QColor expected[] = {QColor(255, 255, 255), QColor(0xC0, 0xFF, 0xC0), QColor(0xC0, 0xFF, 0xC0)};
    // No picture is set and individual panels are off, so each of the three states shows the
    // built-in panel. Two far corners are compared to catch a picture that was shifted or only
    // partly drawn.
    for (int i = 0; i < 3; ++i) {
        backlight->selectBacklight(qint16(i));
        const QImage image = shot();
        EXPECT_EQ(image.pixelColor(10, 10), builtIn.pixelColor(10, 10));
        EXPECT_EQ(image.pixelColor(640, 250), builtIn.pixelColor(640, 250));
        EXPECT_GT(count(image, seirikenLabelRect(15), expected[i]), 10) << i;
        EXPECT_EQ(form->lblSeiriNum(15)->palette().color(QPalette::WindowText), expected[i]);
    }
}

TEST_F(Form1BacklightTest, LargerPictureIsCutSmallerLeavesGrey)
{
    settings.individual = true;
    // State 0 keeps its built-in panel even though individual panels are on. The last step of this
    // test relies on that.
    settings.user = {false, true, true};
    QImage large = solid({800, 300}, QColor(30, 60, 90));
    // The board is 652 by 264, so (651, 263) is its last pixel and (652, 263) the first one cut
    // off. A scaled or centred picture would not put the red mark exactly in the corner.
    large.setPixelColor(651, 263, QColor(250, 0, 0));
    large.setPixelColor(652, 263, QColor(0, 250, 0));
    settings.paths[1] = writeBmp(QStringLiteral("large.bmp"), large);
    settings.paths[2] = writeBmp(QStringLiteral("small.bmp"), solid({300, 100}, QColor(90, 60, 30)));

    backlight->selectBacklight(1);
    QImage image = shot();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(30, 60, 90));
    EXPECT_EQ(image.pixelColor(651, 263), QColor(250, 0, 0)); // the last board pixel is the picture's (651, 263)

    backlight->selectBacklight(2);
    image = shot();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(90, 60, 30));
    // The small picture covers x 0 to 299 and y 0 to 99, so these two neighbours sit on either
    // side of its edge. Row 99 is below the stop-name display, which ends at 91, and above the
    // first labels at 121.
    EXPECT_EQ(image.pixelColor(299, 99), QColor(90, 60, 30));
    EXPECT_EQ(image.pixelColor(300, 99), fromBgr(Form1::BackColor));
    EXPECT_EQ(image.pixelColor(640, 250), fromBgr(Form1::BackColor));

    backlight->selectBacklight(0);
    EXPECT_EQ(shot().pixelColor(10, 10), QColor(255, 255, 247)); // built-in again
}

TEST_F(Form1BacklightTest, FailedPictureKeepsThePanelLabelsTakeTheColour)
{
    settings.individual = true;
    settings.user[1] = true;
    // The file exists and can be opened but holds no picture, so the failure comes from reading
    // its contents and not from a missing file. It is closed before the switch so that the text is
    // on disk.
    settings.paths[1] = dir.filePath(QStringLiteral("notes.gif"));
    QFile text(settings.paths[1]);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text, not a picture\n");
    text.close();
    settings.colors[1] = 0x000000FF; // red

    backlight->selectBacklight(1);
    // A failed picture gives exactly one message and does not stop the switch: the panel shown
    // before stays, and the labels still turn red.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラーです。\r\n\r\nエラーコード：481")));
    const QImage image = shot();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 255, 247));
    EXPECT_GT(count(image, seirikenLabelRect(7), QColor(255, 0, 0)), 10);
}

class PanelRecorder : public QWidget
{
public:
    std::vector<bool> enabledDuringDialog;
};

// Records whether the control panel was enabled while the dialog was open.
class DialogHost : public test::FakeModalHost
{
public:
    int digitSettingsDialog(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero,
                            const DigitPreviewPainter &preview) override
    {
        // Noted before the base class answers, thus while the dialog counts as open. Without a
        // panel the entry is false, the same as for a disabled one, so the fixture sets the
        // pointer first.
        panelEnabled.push_back(panel && panel->isEnabled());
        return FakeModalHost::digitSettingsDialog(owner, keta, zeroMode, shift, fillZero, preview);
    }
    QWidget *panel = nullptr;
    std::vector<bool> panelEnabled;
};

class FormatCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        host.panel = &panel;
        form = std::make_unique<Form1>(host, clock);
        form->setControlPanel(&panel);
        form->show();
        for (int i = 1; i <= 30; ++i) {
            // Each cell gets a different value, 10 to 300, so a copy that took the value along
            // with the format would be noticed.
            form->Degit(i)->setValue(qint16(i * 10));
        }
    }
    // Cells are 52 by 20, so (26, 10) is the middle.
    void doubleClick(int cell) { QTest::mouseDClick(form->Degit(cell), Qt::LeftButton, {}, QPoint(26, 10)); }

    DialogHost host;
    test::ManualClock clock;
    QWidget panel;
    std::unique_ptr<Form1> form;
};

TEST_F(FormatCopyTest, ResultOneCopiesTheFormatToAllCells)
{
    // The answer holds the dialog's result, then zero mode, shift and fill zero. Result 1 asks for
    // the copy to all cells.
    host.digitAnswers.push_back({1, 2, 1, 3});
    doubleClick(5);
    ASSERT_EQ(host.digitDialogs.size(), 1u);
    EXPECT_EQ(host.panelEnabled, std::vector<bool>{false});
    EXPECT_TRUE(panel.isEnabled());
    for (int i = 1; i <= 30; ++i) {
        Vel_Degit *cell = form->Degit(i);
        EXPECT_EQ(cell->ZeroMode(), 2) << i;
        EXPECT_EQ(cell->Shift(), 1) << i;
        EXPECT_EQ(cell->FillZero(), 3) << i;
        EXPECT_EQ(cell->Value(), DigitValue(qint16(i * 10))) << i;
    }
}

TEST_F(FormatCopyTest, OtherResultsChangeOnlyTheClickedCell)
{
    // Whatever the result, the clicked cell takes the new format; only 1 spreads it. The samples
    // are the first and last cells and both neighbours of cell 12.
    for (int result : {0, 2, -1}) {
        host.digitAnswers.push_back({result, 1, 2, 2});
        doubleClick(12);
        EXPECT_TRUE(panel.isEnabled());
        EXPECT_EQ(form->Degit(12)->Shift(), 2);
        for (int i : {1, 11, 13, 30}) {
            EXPECT_EQ(form->Degit(i)->ZeroMode(), 0) << result << " " << i;
            EXPECT_EQ(form->Degit(i)->Shift(), 0) << result << " " << i;
            EXPECT_EQ(form->Degit(i)->FillZero(), 0) << result << " " << i;
        }
    }
}

TEST_F(FormatCopyTest, CellWithoutUserSetOpensNoDialog)
{
    form->Degit(3)->setUserSet(false);
    // The queued answer has result 1, so if the dialog did open, the format would reach cell 1 as
    // well and the last check would fail.
    host.digitAnswers.push_back({1, 2, 1, 3});
    doubleClick(3);
    EXPECT_TRUE(host.digitDialogs.empty());
    EXPECT_EQ(form->Degit(1)->ZeroMode(), 0);
}

TEST_F(Form1Test, DraggingOnlyFromTheBackgroundWithTheLeftButton)
{
    form->move(100, 100);
    // The drags that must not move the board come first, so each starts from (100, 100). The last
    // one repeats this path with the left button and must move it by (50, 20).
    drag(QPoint(5, 5), QPoint(55, 25), Qt::RightButton);
    EXPECT_EQ(form->pos(), QPoint(100, 100));
    // The end point (120, 160) is just outside Degit(1), so the move arrives at the board itself
    // with the button held. It must not count as a drag, because the press was on the cell.
    drag(QPoint(70, 140), QPoint(120, 160), Qt::LeftButton); // on Degit(1)
    EXPECT_EQ(form->pos(), QPoint(100, 100));
    // Qt passes a mouse press that a child ignores on to its parent, so a press on a label must be
    // kept from starting a drag on the board.
    drag(QPoint(80, 125), QPoint(130, 145), Qt::LeftButton); // on lblSeiriNum(1)
    EXPECT_EQ(form->pos(), QPoint(100, 100));
    drag(QPoint(200, 60), QPoint(250, 80), Qt::LeftButton); // on the stop-name display
    EXPECT_EQ(form->pos(), QPoint(100, 100));
    drag(QPoint(5, 5), QPoint(55, 25), Qt::LeftButton);
    EXPECT_EQ(form->pos(), QPoint(150, 120));
}

// The board whose window manager offers a move (or not), counting the
// moves it hands over.
struct MovingForm1 : Form1 {
    using Form1::Form1;
    // Counts each request, refused ones included. Even when it answers true nothing moves the
    // window, so a board handed over this way stays at its place in the test.
    bool startSystemMove() override
    {
        ++systemMoves;
        return offered;
    }
    int systemMoves = 0;
    bool offered = true;
};

// A press hands the window manager nothing: a click whose release comes
// before the window manager has taken the pointer would leave the board
// stuck to it. Only a move of MoveThreshold pixels with the button held
// starts the move, once; where none is offered, the board follows the
// pointer itself from there.
TEST_F(Form1Test, MoveStartsOnlyOnceThePointerHasMovedWithTheButtonHeld)
{
    // The point is relative to the board's corner at the press, not to where the board has gone
    // since.
    struct Step {
        QEvent::Type type;
        QPoint at;
        Qt::MouseButtons held;
    };
    struct Case {
        const char *what;
        bool offered;
        std::vector<Step> steps;
        int systemMoves;
        QPoint moved;
    };
    constexpr auto Press = QEvent::MouseButtonPress;
    constexpr auto Move = QEvent::MouseMove;
    constexpr auto Release = QEvent::MouseButtonRelease;
    const QPoint p(5, 5);
    const int t = Form1::MoveThreshold;
    // In the last case one pixel does nothing, t pixels ask for a system move and are refused, and
    // the board then follows the pointer. It ends a full (30, 9) away, measured from the press and
    // not from where the threshold was passed.
    const Case cases[] = {
        {"a quick click", true, {{Press, p, Qt::LeftButton}, {Release, p, Qt::NoButton}}, 0, QPoint()},
        {"a pixel of jitter",
         true,
         {{Press, p, Qt::LeftButton}, {Move, p + QPoint(1, 1), Qt::LeftButton}, {Release, p, Qt::NoButton}},
         0,
         QPoint()},
        {"moved without the button",
         true,
         {{Press, p, Qt::LeftButton}, {Release, p, Qt::NoButton}, {Move, p + QPoint(40, 0), Qt::NoButton}},
         0,
         QPoint()},
        {"a drag",
         true,
         {{Press, p, Qt::LeftButton},
          {Move, p + QPoint(t, 0), Qt::LeftButton},
          {Move, p + QPoint(30, 9), Qt::LeftButton},
          {Release, p + QPoint(30, 9), Qt::NoButton}},
         1,
         QPoint()},
        {"a drag where no move is offered",
         false,
         {{Press, p, Qt::LeftButton},
          {Move, p + QPoint(1, 0), Qt::LeftButton},
          {Move, p + QPoint(t, 0), Qt::LeftButton},
          {Move, p + QPoint(30, 9), Qt::LeftButton},
          {Release, p + QPoint(30, 9), Qt::NoButton}},
         1,
         QPoint(30, 9)},
    };
    for (const Case &c : cases) {
        // A new board for each case, so no press or move is carried over from the one before.
        MovingForm1 board(host, clock);
        board.offered = c.offered;
        board.move(100, 100);
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
        for (const Step &step : c.steps) {
            // The pointer's place on the screen as the board stood at the press.
            const QPoint global = QPoint(100, 100) + step.at;
            // The global point is fixed and the local one follows from the board's present place.
            // With the board moved to (130, 109), the pointer at global (135, 114) is at local (5,
            // 5) again.
            QMouseEvent event(step.type, QPointF(board.mapFromGlobal(global)), QPointF(global),
                              step.type == Move ? Qt::NoButton : Qt::LeftButton, step.held, Qt::NoModifier);
            QApplication::sendEvent(&board, &event);
        }
        EXPECT_EQ(board.systemMoves, c.systemMoves) << c.what;
        EXPECT_EQ(board.pos(), QPoint(100, 100) + c.moved) << c.what;
    }
}

TEST_F(Form1Test, WindowRegionRoundsTheCornersByOnePixel)
{
    form->SetWindowRegion();
    const QRegion mask = form->mask();
    // Only the single corner pixel is cut off: (0, 0) is outside the region, while its neighbours
    // (1, 0) and (0, 1) are inside.
    for (QPoint p : {QPoint(0, 0), QPoint(651, 0), QPoint(0, 263), QPoint(651, 263)}) {
        EXPECT_FALSE(mask.contains(p)) << p.x() << "," << p.y();
    }
    for (QPoint p : {QPoint(1, 0), QPoint(0, 1), QPoint(650, 0), QPoint(651, 262), QPoint(326, 132)}) {
        EXPECT_TRUE(mask.contains(p)) << p.x() << "," << p.y();
    }
    form->DeleteRgn();
    // DeleteRgn leaves the window's shape as it is.
    EXPECT_EQ(form->mask(), mask);
}

TEST_F(Form1Test, PositionInTwips)
{
    form->move(10, 20);
    BoardPosition position;
    form->GetFormInfo(position);
    // One pixel is 15 twips, so (10, 20) becomes (150, 300). In the other direction 757 / 15 is
    // about 50.5 and lands on pixel 50.
    EXPECT_EQ(position.BoardLeft, 150);
    EXPECT_EQ(position.BoardTop, 300);
    form->SetFormInfo(BoardPosition{1500, 757});
    EXPECT_EQ(form->pos(), QPoint(100, 50));
}

// A board stored with any part off every screen (a settings file from a
// larger screen, or from another scale) comes back, keeping its size, until
// it lies whole on the screen; one whole on it stays where it was.
TEST_F(Form1Test, StoredPositionOffEveryScreenComesBackUntilTheWholeBoardIsOnAScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = form->size();
    // bottomRight() is the last pixel inside the area, hence the - 1: a board placed here has its
    // own last pixel exactly on it.
    const QPoint lastWhole = area.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
    struct Case {
        const char *what;
        QPoint stored;
        QPoint placed;
    };
    const Case cases[] = {
        {"on the screen", QPoint(20, 30), QPoint(20, 30)},
        {"on the corner", lastWhole, lastWhole},
        {"half off the left edge", QPoint(-size.width() / 2, 0), QPoint(area.left(), 0)},
        {"a pixel below", lastWhole + QPoint(0, 1), lastWhole},
        {"below", QPoint(0, area.bottom() + 400), QPoint(0, lastWhole.y())},
        {"far right", QPoint(area.right() + 2000, 0), QPoint(lastWhole.x(), 0)},
        {"from a screen twice as large", QPoint(area.width() * 2 - size.width(), area.height() * 2 - size.height()),
         lastWhole},
    };
    for (const Case &c : cases) {
        // Multiples of 15 convert back to whole pixels, so each expected place can be compared
        // exactly.
        form->SetFormInfo(BoardPosition{c.stored.x() * 15, c.stored.y() * 15});
        QCoreApplication::processEvents();
        EXPECT_EQ(form->pos(), c.placed) << c.what;
        EXPECT_TRUE(area.contains(form->frameGeometry())) << c.what;
    }
}

// Zoomed, the board grows from its place and stays whole on the screen.
TEST_F(Form1Test, ZoomedBoardStaysWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Leaves 48 pixels free to the right of the 652 by 264 board and 36 below it. At 150 percent
    // it grows by 326 and 132, past both edges, and has to be pulled back.
    form->SetFormInfo(BoardPosition{(area.width() - 700) * 15, (area.height() - 300) * 15});
    form->applyView({150, QString()});
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(978, 396));
    const QRect frame = form->frameGeometry();
    EXPECT_EQ(frame.bottom(), area.bottom());
    // A screen narrower than 978 pixels cannot hold the zoomed board, so there only the left edge
    // is required to be on it.
    if (frame.width() <= area.width()) {
        EXPECT_EQ(frame.right(), area.right());
        EXPECT_TRUE(area.contains(frame));
    } else {
        EXPECT_EQ(form->pos().x(), area.left()); // wider than the screen: its left edge on the screen's
    }
}

// The names of the visible controls, bottom first.
QStringList visibleChildren(const QWidget &window)
{
    QStringList names;
    // The search goes through all levels below the window and follows the order of the children,
    // so comparing two lists also compares how the controls are stacked. A control without a name
    // adds an empty entry.
    for (const QWidget *child : window.findChildren<QWidget *>()) {
        if (child->isVisible()) {
            names << child->objectName();
        }
    }
    return names;
}

// A board shown first and given its controls afterwards shows the same
// controls and the same picture as one made whole.
TEST_F(Form1Test, ControlsMadeAfterTheWindowIsShownShowAsMadeWithIt)
{
    Form1 later(host, clock, nullptr, WindowContents::Later);
    later.move(form->pos());
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    EXPECT_EQ(later.ChimeiCtl(), nullptr);
    // The controls must exist before the cells are reset and the defaults set. Qt leaves children
    // added to a window already on screen hidden until they are shown, which is why the visible
    // ones are compared below.
    later.buildContents();
    later.ResetAllDegits();
    RecordingStartOptions options;
    later.SetStartDefaults(options);
    QCoreApplication::processEvents();

    ASSERT_NE(later.ChimeiCtl(), nullptr);
    EXPECT_EQ(visibleChildren(later), visibleChildren(*form));
    // Makes sure that the two equal lists are not simply both empty.
    EXPECT_TRUE(visibleChildren(later).contains(QStringLiteral("ChimeiCtl")));
    EXPECT_FALSE(later.Degit(0)->isVisible());
    EXPECT_FALSE(later.TimeDegit(0)->isVisible());
    EXPECT_EQ(later.grab().toImage().convertToFormat(QImage::Format_RGB32), shot());
}

// The stored place the board opened at, asked for again by the settings
// read, leaves the board where it is even when its size has changed since
// (a zoom); the next other place moves it; the opening place not asked for
// again is told once.
TEST_F(Form1Test, OpeningPlaceAskedAgainLeavesTheBoardWhereItOpened)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const BoardPosition below{0, (area.bottom() + 400) * 15};
    Form1 board(host, clock, nullptr, WindowContents::Later);
    board.openAtStoredPlace(below);
    const QPoint opened = board.pos();
    // With a screen area 800 pixels high and a board of 264, this is y 536: the board's last row
    // is on the area's last row.
    EXPECT_EQ(opened, QPoint(0, area.bottom() + 1 - board.height()));
    board.setFixedSize(board.size() * 2);
    // The first request for the opening place only confirms it, so the doubled board is not moved.
    // The second, below, is an ordinary one and brings the board up to fit.
    board.SetFormInfo(below);
    EXPECT_EQ(board.pos(), opened);
    EXPECT_FALSE(board.takeUnconfirmedOpening());
    board.SetFormInfo(below);
    EXPECT_LT(board.pos().y(), opened.y()); // the larger board brought up whole
    board.setFixedSize(BoardClientSize);

    board.openAtStoredPlace(BoardPosition{150, 300});
    EXPECT_EQ(board.pos(), QPoint(10, 20));
    // Taking the unconfirmed opening also clears it, so the next call answers false.
    EXPECT_TRUE(board.takeUnconfirmedOpening());
    EXPECT_FALSE(board.takeUnconfirmedOpening());
    board.openAtStoredPlace(BoardPosition{150, 300});
    // A different place moves the board as usual and also settles the opening, so nothing is left
    // to take.
    board.SetFormInfo(BoardPosition{300, 450});
    EXPECT_EQ(board.pos(), QPoint(20, 30));
    EXPECT_FALSE(board.takeUnconfirmedOpening());
}

// Alt+F4 or the window manager's close: the board stays.
TEST_F(Form1Test, CloseRequestOfTheWindowSystemIsRefused)
{
    QCloseEvent close;
    // Sent to the native window handle and not to the widget, so it passes through Qt's own close
    // handling. A close event starts out accepted; finding it unaccepted afterwards means the
    // board turned it down.
    QCoreApplication::sendEvent(form->windowHandle(), &close); // as the window system asks
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(close.isAccepted());
}

TEST_F(Form1Test, LampTestAndBlanking)
{
    for (int i = 1; i <= 30; ++i) {
        form->Degit(i)->ResetDegit(true);
    }
    // The colour of cell 1 is used for all thirty, so the cells are expected to share one lit
    // colour.
    const QColor lit = fromBgr(form->Degit(1)->DegitForeColor());
    for (int i = 1; i <= 30; ++i) {
        EXPECT_GT(count(form->Degit(i)->picture(), form->Degit(i)->picture().rect(), lit), 20) << i;
    }
    // The cell surfaces were checked above; this looks at the board as shown, at the leftmost cell
    // of the second row.
    EXPECT_GT(count(shot(), fareCellRect(11), lit), 20);
    form->ResetAllDegits();
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(count(form->Degit(i)->picture(), form->Degit(i)->picture().rect(), lit), 0) << i;
    }
}

TEST_F(Form1Test, ClockTickSetsHoursAndMinutes)
{
    // With 59 seconds past, the minute must still read 5: seconds are dropped, not rounded up.
    clock.setWallClock(QDateTime(QDate(2026, 4, 1), QTime(9, 5, 59)));
    form->Timer1_Timer();
    EXPECT_EQ(form->TimeDegit(0)->Value(), DigitValue(qint16(9)));
    EXPECT_EQ(form->TimeDegit(1)->Value(), DigitValue(qint16(5)));
    clock.setWallClock(QDateTime(QDate(2026, 4, 1), QTime(23, 59, 0)));
    form->Timer1_Timer();
    EXPECT_EQ(form->TimeDegit(0)->Value(), DigitValue(qint16(23)));
    EXPECT_EQ(form->TimeDegit(1)->Value(), DigitValue(qint16(59)));
}

} // namespace
} // namespace mireka
