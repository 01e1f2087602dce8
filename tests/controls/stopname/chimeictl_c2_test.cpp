// The stop-name control as the board uses it: setters, what the screen
// shows (read from the widget's own pixels), the scroll driven by a manual
// clock and frame ticker, takeovers, the freeze and the stored properties.
#include "controls/stopname/chimeictl_c2.h"
#include "dotcheck.h"
#include "manualticker.h"
#include "platform/colorref.h"
#include "platform/systemclock.h"
#include "support/manualclock.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace mireka {
namespace {

using test::countColour;

const QString kShort = QStringLiteral("駅前"); // 2 cells
const QString kEight = QStringLiteral("中央公民館入口"); // 7 characters
const QString kLong = QStringLiteral("県立中央病院前停留所"); // 10 cells: scrolls
const QString kOtherLong = QStringLiteral("市役所北口バスターミナル"); // 12 cells

// Members are destroyed in reverse order, so the control and the ticker it owns go before the
// clock they were built on. Keep clock declared first.
class Control : public ::testing::Test
{
protected:
    Control()
    {
        auto owned = std::make_unique<test::ManualTicker>(clock);
        // The raw pointer is taken before ownership moves into the control, and is valid only as
        // long as ctl lives.
        ticker = owned.get();
        ctl = std::make_unique<ChimeiCtl_C2>(clock, std::move(owned));
        // Qt sends paint events from the event loop only to a visible widget, and the
        // repaint-counting test needs them.
        ctl->show();
    }

    // Lets ms pass, with the frames and wake-ups the control asks for.
    void runFor(qint64 ms) { ticker->runFor(ms); }

    QImage screen() const { return ctl->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Properties hold colours with red in the low byte, QRgb holds red in the high colour byte.
    // The default fore colour 0x0000BEFF is thus red FF, green BE, blue 00.
    QRgb rgb(quint32 colour) const { return rgbFromColorRef(colour); }
    // Counts with the current ForeColor, so dots drawn before a colour change are not included.
    int foreDots() const { return countColour(screen(), rgb(ctl->ForeColor())); }

    test::ManualClock clock;
    test::ManualTicker *ticker = nullptr;
    std::unique_ptr<ChimeiCtl_C2> ctl;
};

TEST_F(Control, DefaultsAndSize)
{
    EXPECT_EQ(ctl->size(), QSize(432, 56));
    EXPECT_EQ(ctl->BackColor(), 0x00808080u);
    EXPECT_EQ(ctl->ForeColor(), 0x0000BEFFu);
    EXPECT_EQ(ctl->Speed(), 5);
    EXPECT_EQ(ctl->ScrollStartWait(), 1500);
    EXPECT_EQ(ctl->Mode(), 0);
    EXPECT_EQ(ctl->Appearance(), 1);
    EXPECT_EQ(ctl->FontMode(), 0);
    EXPECT_FALSE(ctl->FontBold());
    EXPECT_EQ(ctl->TsugiwaMode(), 0);
    EXPECT_EQ(ctl->TsugiwaColor(), 0x0079B9FFu);
    EXPECT_EQ(ctl->TsugiwaFontMode(), 0);
    EXPECT_FALSE(ctl->TsugiwaBold());
    // Nothing is drawn until the first name.
    EXPECT_EQ(countColour(screen(), rgb(0x00808080)), 432 * 56);
}

TEST_F(Control, ScreenShowsTheStripOnePixelAboveTheTop)
{
    ctl->SetChimei(kShort);
    const QImage shown = screen();
    const QImage &strip = ctl->strip();
    // Screen row y shows strip row y + 1, so the loop stops at 55: screen row 55 would need strip
    // row 56, and the strip's rows end at 55.
    for (int y = 0; y < 55; ++y) {
        for (int x = 0; x < 432; ++x) {
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, strip.pixel(x, y + 1) & 0xFFFFFF) << x << "," << y;
        }
    }
    // Two characters in the cells at x 81 and 297, nothing elsewhere.
    const QRgb fore = rgb(ctl->ForeColor());
    // Two characters start at x 81 with a pitch of 216, so the cells cover 81 to 134 and 297 to
    // 350.
    for (int x = 0; x < 432; ++x) {
        if (test::columnHas(shown, x, fore)) {
            EXPECT_TRUE((x >= 81 && x < 135) || (x >= 297 && x < 351)) << x;
        }
    }
    EXPECT_GT(countColour(shown.copy(81, 0, 54, 56), fore), 0);
    EXPECT_GT(countColour(shown.copy(297, 0, 54, 56), fore), 0);
}

TEST_F(Control, BackColorErasesTheNameAndForeColorDoesNotRecolourIt)
{
    ctl->SetChimei(kShort);
    const int dots = foreDots();
    ASSERT_GT(dots, 0);

    ctl->setForeColor(0x000000FF); // red
    EXPECT_EQ(foreDots(), 0);
    // The same number of dots is still there in the old colour: a new fore colour counts only for
    // what is drawn afterwards.
    EXPECT_EQ(countColour(screen(), rgb(0x0000BEFF)), dots);
    ctl->SetChimei(kShort);
    EXPECT_EQ(foreDots(), dots);

    ctl->setBackColor(0x00000000);
    // Every pixel has the new colour, so setting the back colour wipes the name and does not
    // merely replace the old background.
    EXPECT_EQ(countColour(screen(), rgb(0x00000000)), 432 * 56);
    ctl->SetChimei(kShort);
    EXPECT_EQ(foreDots(), dots);
    EXPECT_EQ(countColour(screen(), rgb(0)), 432 * 56 - dots);
}

TEST_F(Control, EightCellsDoNotScroll)
{
    // The limit is inclusive: 8 cells of 54 px fill the 432 px frame exactly.
    ctl->SetChimei(QStringLiteral("中央公民館入口前")); // 8 characters
    EXPECT_FALSE(ctl->isScrolling());
    EXPECT_FALSE(ticker->isActive());
    ctl->setTsugiwaMode(1);
    // The prefix takes two cells, so 6 + 2 again gives 8 and still fits.
    ctl->SetChimei(QStringLiteral("中央公民館前")); // 6 characters and the prefix
    EXPECT_FALSE(ctl->isScrolling());
    const QImage before = screen();
    runFor(5000);
    EXPECT_EQ(screen(), before);

    ctl->SetChimei(QStringLiteral("中央公民館入口")); // 7 and the prefix: 9 cells
    EXPECT_TRUE(ctl->isScrolling());
    EXPECT_EQ(ctl->strip().width(), 486);
}

TEST_F(Control, LongNameReturnsAtOncePausesThenScrolls)
{
    ctl->setSpeed(1);
    ctl->SetChimei(kLong);
    // SetChimei must neither block on the clock nor process events itself; the scroll happens
    // later, from the ticker.
    EXPECT_TRUE(clock.blocks.empty());
    EXPECT_EQ(clock.processEventsCalls, 0);
    EXPECT_TRUE(ctl->isScrolling());
    // The pause waits for one wake-up at its end, not for frames.
    EXPECT_TRUE(ticker->isActive());
    EXPECT_FALSE(ticker->repeats());
    EXPECT_EQ(ticker->dueMs(), 1500);
    const QImage start = screen();
    // Stops 12 ms before the pause ends, so neither the position nor the picture may have changed
    // and the ticker may not have fired.
    runFor(1488);
    EXPECT_EQ(ctl->stripLeft(), 0);
    EXPECT_EQ(screen(), start);
    EXPECT_EQ(ticker->fires, 0);
    // Reaches 2500 ms in all, 1000 ms past the pause. That is 40 frames of 25 ms at 3 px each,
    // which lands exactly on 120.
    runFor(1012);
    // One second of moving at 120 px per second.
    EXPECT_EQ(ctl->stripLeft(), -120);
    const QImage moved = screen();
    const int stripWidth = ctl->strip().width();
    for (int y = 0; y < 55; ++y) {
        for (int x = 0; x < 432; ++x) {
            // The strip is 540 px wide, so from x 420 on the frame looks past its right edge and
            // must show plain background.
            const QRgb expected = x + 120 < stripWidth ? ctl->strip().pixel(x + 120, y + 1) : rgb(ctl->BackColor());
            ASSERT_EQ(moved.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF) << x << "," << y;
        }
    }
}

TEST_F(Control, PassEndsAFrameWidthPastTheEdgeAndPausesAgain)
{
    ctl->setSpeed(200); // 24 px per ms
    ctl->setScrollStartWait(300);
    ctl->SetChimei(kLong); // 540 px: the pass is 972 px, 40.5 ms
    // Two frames of 16 ms after the pause move 2 x 16 x 24 = 768 px, still short of the 972 px
    // pass.
    runFor(300 + 32);
    EXPECT_EQ(ctl->stripLeft(), -768);
    runFor(16); // the pass ends in this frame
    EXPECT_EQ(ctl->stripLeft(), 0);
    EXPECT_GT(foreDots(), 0);
    // At 620 ms the second pause is still running. The pass ended 40.5 ms after the first pause,
    // inside the frame at 348 ms, so the next 300 ms run out between 640 and 648 ms, before the
    // check at 652 ms.
    runFor(272);
    EXPECT_EQ(ctl->stripLeft(), 0);
    runFor(32);
    EXPECT_LT(ctl->stripLeft(), 0);
}

TEST_F(Control, ShortNameTakesOverAndStopsTheScroll)
{
    ctl->setScrollStartWait(0);
    ctl->SetChimei(kLong);
    runFor(500);
    ASSERT_LT(ctl->stripLeft(), 0);
    ctl->SetChimei(kShort);
    EXPECT_FALSE(ctl->isScrolling());
    EXPECT_FALSE(ticker->isActive());
    EXPECT_EQ(ctl->stripLeft(), 0);
    const QImage shown = screen();
    runFor(2000);
    EXPECT_EQ(screen(), shown);
    // The short name at its own place, x 81 and 297.
    EXPECT_EQ(ctl->strip().width(), 432);
    EXPECT_FALSE(test::columnHas(shown, 80, rgb(ctl->ForeColor())));
}

TEST_F(Control, LongNameTakesOverWithItsOwnPause)
{
    ctl->setSpeed(1);
    ctl->setScrollStartWait(1000);
    ctl->SetChimei(kLong);
    runFor(1000 + 496);
    ASSERT_LT(ctl->stripLeft(), 0);
    ctl->SetChimei(kOtherLong);
    EXPECT_TRUE(ctl->isScrolling());
    EXPECT_EQ(ctl->stripLeft(), 0);
    EXPECT_EQ(ctl->strip().width(), 12 * 54);
    // 992 ms is inside the new name's own 1000 ms pause. Time already spent on the first name must
    // not shorten it.
    runFor(992);
    EXPECT_EQ(ctl->stripLeft(), 0); // the new pause
    runFor(1008);
    // Only one scroll moves the strip: one second at 120 px per second.
    EXPECT_EQ(ctl->stripLeft(), -120);
}

TEST_F(Control, EmptyNameBlanksButTheScrollKeepsItsRhythm)
{
    ctl->setSpeed(200);
    ctl->setScrollStartWait(300);
    ctl->SetChimei(kLong);
    runFor(300 + 16);
    ctl->SetChimei(QString());
    EXPECT_EQ(countColour(screen(), rgb(ctl->BackColor())), 432 * 56);
    EXPECT_TRUE(ctl->isScrolling());
    // Nothing to show: no frames, the position follows the clock.
    EXPECT_FALSE(ticker->isActive());
    const qint64 left = ctl->stripLeft();
    runFor(16);
    EXPECT_LT(ctl->stripLeft(), left); // the blank strip still moves
    runFor(16);
    EXPECT_EQ(ctl->stripLeft(), 0); // end of pass: back and pausing
    runFor(288);
    EXPECT_EQ(ctl->stripLeft(), 0);
    runFor(16);
    EXPECT_LT(ctl->stripLeft(), 0);
    EXPECT_EQ(countColour(screen(), rgb(ctl->BackColor())), 432 * 56);

    ctl->SetChimei(kShort);
    EXPECT_FALSE(ctl->isScrolling());
    EXPECT_GT(foreDots(), 0);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        // Returning false lets the event go on to the widget, so counting does not change what is
        // painted.
        return false;
    }
    int paints = 0;
};

TEST_F(Control, FramesRepaintOnlyWhenThePictureMoves)
{
    PaintCounter counter;
    ctl->installEventFilter(&counter);
    ctl->setSpeed(1);
    ctl->setScrollStartWait(400);
    ctl->SetChimei(kLong);
    // Delivers the paint events still pending from showing and setting the name, so that the count
    // starts from zero.
    QCoreApplication::processEvents();
    counter.paints = 0;
    runFor(400); // the pause: one wake-up at its end
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(ticker->fires, 1);
    runFor(250); // moving: 10 frames of one dot column
    EXPECT_EQ(counter.paints, 10);
    EXPECT_EQ(ticker->fires, 11);
    EXPECT_EQ(ctl->stripLeft(), -30);
    ctl->SetChimei(QString()); // the blank strip moves unseen
    QCoreApplication::processEvents();
    counter.paints = 0;
    runFor(1000);
    EXPECT_EQ(counter.paints, 0);
    // Still 1 pause wake-up plus 10 frames: a blank strip asks for no ticks although its scroll
    // goes on.
    EXPECT_EQ(ticker->fires, 11);
    EXPECT_TRUE(ctl->isScrolling());
}

TEST_F(Control, EmptyNameWithoutScrollKeepsThePosition)
{
    ctl->SetChimei(kShort);
    ctl->SetChimei(QString());
    EXPECT_FALSE(ctl->isScrolling());
    EXPECT_EQ(ctl->stripLeft(), 0);
    EXPECT_EQ(foreDots(), 0);
}

TEST_F(Control, SpeedChangedDuringAScrollChangesTheNextSteps)
{
    ctl->setSpeed(1);
    ctl->setScrollStartWait(0);
    ctl->SetChimei(kLong);
    runFor(400);
    EXPECT_EQ(ctl->stripLeft(), -48);
    ctl->setSpeed(10);
    // Speed 10 gives 1.2 px per ms, so 400 ms add 480 px. The 48 px already covered are kept and
    // not recalculated at the new speed.
    runFor(400);
    EXPECT_EQ(ctl->stripLeft(), -48 - 480);
}

// The setter stores 0 as given. Only when the pause ends, here at 100 ms, does the control raise
// it to 1 and announce the change once.
TEST_F(Control, SpeedZeroBecomesOneWhenTheScrollStarts)
{
    QSignalSpy changed(ctl.get(), &ChimeiCtl_C2::propertyChanged);
    ctl->setSpeed(0);
    ctl->setScrollStartWait(100);
    ctl->SetChimei(kLong);
    runFor(96);
    EXPECT_EQ(ctl->Speed(), 0);
    // Taken after the setters, which send the same signal, so that only the control's own
    // correction is counted.
    const int before = changed.count();
    runFor(16);
    EXPECT_EQ(ctl->Speed(), 1);
    ASSERT_EQ(changed.count(), before + 1);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("Speed"));
}

TEST_F(Control, FrozenScrollStandsStill)
{
    ctl->setSpeed(5);
    ctl->setScrollStartWait(0);
    ctl->SetChimei(kLong);
    runFor(800);
    const qint64 left = ctl->stripLeft();
    ASSERT_LT(left, 0);
    ctl->setScrollFrozen(true);
    EXPECT_TRUE(ctl->isScrollFrozen());
    EXPECT_FALSE(ticker->isActive());
    // Moves the clock without firing any frame, as when the event loop is held up.
    clock.advance(3000); // a synchronous sound
    runFor(500);
    EXPECT_EQ(ctl->stripLeft(), left);
    ctl->setScrollFrozen(false);
    runFor(160);
    // Motion resumes from the frozen position, and the 3500 ms spent frozen are not made up.
    EXPECT_EQ(ctl->stripLeft(), left - 96); // 160 ms at 600 px per second
}

TEST_F(Control, LongNameWhileFrozenWaitsForTheThaw)
{
    ctl->setScrollStartWait(200);
    ctl->setScrollFrozen(true);
    ctl->SetChimei(kLong);
    EXPECT_TRUE(ctl->isScrolling());
    EXPECT_FALSE(ticker->isActive());
    clock.advance(5000);
    ctl->setScrollFrozen(false);
    // The whole 200 ms pause is counted from the thaw: 192 ms later the strip still rests,
    // although 5000 ms went by while frozen.
    runFor(192);
    EXPECT_EQ(ctl->stripLeft(), 0);
    runFor(32);
    EXPECT_LT(ctl->stripLeft(), 0);
}

TEST_F(Control, HeldUpEventLoopDoesNotMakeTheStripJump)
{
    ctl->setSpeed(20); // 2.4 px per ms
    ctl->setScrollStartWait(0);
    ctl->SetChimei(kOtherLong);
    runFor(80);
    EXPECT_EQ(ctl->stripLeft(), -192);
    clock.advance(2000);
    // Without the 100 ms limit this frame would move 2000 x 2.4 = 4800 px, well beyond the whole
    // pass of 648 + 432 = 1080 px.
    ticker->fire();
    // Counted as one long frame of 100 ms.
    EXPECT_EQ(ctl->stripLeft(), -192 - 240);
}

TEST(ControlFrames, OneDotColumnPerFrameButNotFasterThanTheScreen)
{
    const std::pair<qint16, int> cases[] = {
        {1, 25}, // 3 px at 120 px per second
        {-1, 25}, // moving right
        {2, 16}, // 12.5 ms would be faster than the screen
        {5, 16},  {2000, 16}, {0, 0}, // stands still: no frames
    };
    for (const auto &[speed, interval] : cases) {
        EXPECT_EQ(ChimeiCtl_C2::frameIntervalMs(speed), interval) << speed;
    }
}

TEST_F(Control, EveryFrameAtSpeedOneMovesOneDotColumnThroughAWholePass)
{
    ctl->setSpeed(1);
    ctl->setScrollStartWait(500);
    ctl->SetChimei(kLong); // 540 px: a pass of 972 px, 8.1 s
    runFor(500);
    ASSERT_TRUE(ticker->repeats());
    EXPECT_EQ(ticker->intervalMs(), 25);
    qint64 left = ctl->stripLeft();
    int frames = 0;
    // Stops one step short of the end, because the step that reaches -972 ends the pass and puts
    // the strip back at 0.
    while (left > -972 + 3) {
        runFor(25);
        ++frames;
        ASSERT_EQ(ctl->stripLeft(), left - 3) << frames;
        left = ctl->stripLeft();
    }
    // The pass ends in the next frame, at the time it always did.
    EXPECT_EQ(clock.elapsedMs(), 500 + 972 * 25 / 3 - 25);
    runFor(25);
    EXPECT_EQ(ctl->stripLeft(), 0);
    EXPECT_FALSE(ticker->repeats());
    const int fires = ticker->fires;
    runFor(490);
    EXPECT_EQ(ctl->stripLeft(), 0);
    EXPECT_EQ(ticker->fires, fires);
    // The pause ends 10 ms into this stretch and the first frame comes 25 ms later, so exactly one
    // step of 3 px is due.
    runFor(35);
    EXPECT_EQ(ctl->stripLeft(), -3);
}

TEST_F(Control, NoWakeUpsWithoutMotion)
{
    ctl->setSpeed(1);
    ctl->SetChimei(kShort);
    EXPECT_FALSE(ticker->isActive());
    ctl->SetChimei(kLong);
    EXPECT_TRUE(ticker->isActive());
    ctl->SetChimei(QStringLiteral("中央公民館入口前")); // fits
    EXPECT_FALSE(ticker->isActive());
    ctl->setScrollStartWait(0);
    ctl->SetChimei(kLong);
    runFor(100);
    ASSERT_TRUE(ticker->repeats());
    // Speed 0 stands still: no frames until it moves again.
    ctl->setSpeed(0);
    EXPECT_FALSE(ticker->isActive());
    const qint64 left = ctl->stripLeft();
    runFor(1000);
    EXPECT_EQ(ctl->stripLeft(), left);
    ctl->setSpeed(1);
    EXPECT_TRUE(ticker->repeats());
    runFor(25);
    // One step from where the strip stopped: the second at a standstill is not made up.
    EXPECT_EQ(ctl->stripLeft(), left - 3);
}

TEST_F(Control, DotsDrawnOnTheUnseenStripShowWhereItIsNow)
{
    ctl->setSpeed(200);
    ctl->setScrollStartWait(300);
    ctl->SetChimei(kLong);
    runFor(300);
    ctl->SetChimei(QString());
    runFor(10); // 240 px further, unseen
    EXPECT_FALSE(ticker->isActive());
    // Drawing a dot gives the blank strip something to show, so frames must start again and the
    // position must be brought up to the present, 10 ms x 24 px = 240.
    ctl->DrawDot54(0, 0, QStringLiteral("駅"));
    EXPECT_TRUE(ticker->repeats());
    EXPECT_EQ(ctl->stripLeft(), -240);
    // The character sits at x 0 to 53 of the strip, which is -240 to -187 on the screen.
    EXPECT_EQ(countColour(screen(), rgb(ctl->ForeColor())), 0); // left of the frame
}

TEST_F(Control, PrefixModeSetterRule)
{
    // Only 0, 1 and 2 are kept; a value outside that range becomes 0 and is not clamped to the
    // nearest end.
    const std::pair<qint16, qint16> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {100, 0}};
    for (const auto &[given, stored] : cases) {
        ctl->setTsugiwaMode(given);
        EXPECT_EQ(ctl->TsugiwaMode(), stored) << given;
    }
    // The others are stored as given.
    ctl->setTsugiwaFontMode(-1);
    ctl->setFontMode(9);
    ctl->setSpeed(-3);
    ctl->setScrollStartWait(-5);
    EXPECT_EQ(ctl->TsugiwaFontMode(), -1);
    EXPECT_EQ(ctl->FontMode(), 9);
    EXPECT_EQ(ctl->Speed(), -3);
    EXPECT_EQ(ctl->ScrollStartWait(), -5);
}

TEST_F(Control, PrefixShownInFrontOfTheName)
{
    ctl->setTsugiwaMode(2);
    ctl->SetChimei(QStringLiteral("駅"));
    const QImage shown = screen();
    const QRgb prefix = rgb(ctl->TsugiwaColor());
    const QRgb fore = rgb(ctl->ForeColor());
    // The prefix fills the first two cells, x 0 to 107. A single name character after it has its
    // cell at 242, so it must stay within 242 to 295.
    for (int x = 0; x < 432; ++x) {
        if (test::columnHas(shown, x, prefix)) {
            EXPECT_LT(x, 108) << x;
        }
        if (test::columnHas(shown, x, fore)) {
            EXPECT_GE(x, 242) << x;
            EXPECT_LT(x, 296) << x;
        }
    }
    EXPECT_GT(countColour(shown, prefix), 0);
}

TEST_F(Control, StoredPropertiesInOrder)
{
    const QStringList names = {"BackColor",   "ForeColor",    "Speed",           "ScrollStartWait",
                               "Mode",        "Appearance",   "FontMode",        "FontBold",
                               "TsugiwaMode", "TsugiwaColor", "TsugiwaFontMode", "TsugiwaBold"};
    const ChimeiProperties::List defaults = ctl->writeProperties();
    ASSERT_EQ(defaults.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(defaults.at(i).first, names.at(i));
    }
    EXPECT_EQ(defaults.at(0).second, QVariant::fromValue(quint32(0x00808080)));
    EXPECT_EQ(defaults.at(2).second, QVariant::fromValue(qint16(5)));
    EXPECT_EQ(defaults.at(3).second, QVariant::fromValue(qint32(1500)));
    EXPECT_EQ(defaults.at(7).second, QVariant(false));
    EXPECT_TRUE(ctl->writeProperties(true).isEmpty());

    ctl->setForeColor(0x0080C0FF);
    ctl->setSpeed(12);
    const ChimeiProperties::List changed = ctl->writeProperties(true);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).first, QStringLiteral("ForeColor"));
    EXPECT_EQ(changed.at(1).first, QStringLiteral("Speed"));
}

TEST_F(Control, LoadingAssignsWithoutSetterRulesOrDrawing)
{
    ctl->SetChimei(kShort);
    QSignalSpy changed(ctl.get(), &ChimeiCtl_C2::propertyChanged);
    // Values go in as they are: mode 5 stays 5, where the setter would store 0. An unknown name is
    // ignored, and no signal is sent for any of them.
    ctl->readProperties({{QStringLiteral("ForeColor"), quint32(0x0080C0FF)},
                         {QStringLiteral("TsugiwaMode"), qint16(5)},
                         {QStringLiteral("Speed"), QStringLiteral("x")}, // does not convert: default
                         {QStringLiteral("Unknown"), 1}});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(ctl->ForeColor(), 0x0080C0FFu);
    EXPECT_EQ(ctl->TsugiwaMode(), 5);
    EXPECT_EQ(ctl->Speed(), 5);
    EXPECT_EQ(ctl->BackColor(), 0x00808080u);
    EXPECT_EQ(foreDots(), 0);

    ChimeiCtl_C2 other(clock, std::make_unique<test::ManualTicker>(clock));
    // The round trip must also carry the out-of-range mode 5, which holds only because reading
    // bypasses the setter.
    other.readProperties(ctl->writeProperties());
    EXPECT_EQ(other.properties(), ctl->properties());
}

TEST_F(Control, SettersAnnounceTheirProperty)
{
    QSignalSpy changed(ctl.get(), &ChimeiCtl_C2::propertyChanged);
    ctl->setBackColor(1);
    // 7 is stored as 0, the value already there, yet the setter still announces the property.
    ctl->setTsugiwaMode(7);
    ctl->setFontBold(true);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("BackColor"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("TsugiwaMode"));
    EXPECT_EQ(changed.at(2).at(0).toString(), QStringLiteral("FontBold"));
}

// The desktop wiring: the real clock and timer move the strip while the
// event loop runs, without SetChimei waiting for it.
TEST(ControlOnTheRealTimer, ScrollsFromTheEventLoop)
{
    SystemClock clock;
    ChimeiCtl_C2 ctl(clock);
    ctl.show();
    ctl.setScrollStartWait(0);
    ctl.setSpeed(200);
    ctl.SetChimei(kLong);
    // Back with the scroll still to run, whatever the machine's load: a
    // SetChimei that waited would come back with it over.
    EXPECT_TRUE(ctl.isScrolling());
    EXPECT_EQ(ctl.stripLeft(), 0);
    // Moved by the event loop; the bound only ends a failing wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctl.stripLeft() < 0; }, 30000));
    ctl.SetChimei(kShort);
    EXPECT_FALSE(ctl.isScrolling());
}

} // namespace
} // namespace mireka
