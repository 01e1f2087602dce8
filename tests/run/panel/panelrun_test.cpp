// The run on the real board, driven through the control panel's buttons:
// a route set from each input, the lamp test, stepping and its ends, a
// refused route setting, the display clear and the late-night fare.
#include "panelfixture.h"

#include "controls/widgets/checkbox.h"
#include "platform/systemclock.h"

namespace mireka {
namespace {

using test::PanelTest;

class PanelRunTest : public PanelTest
{
protected:
    // Cells from..to show the fares of row, as 16-bit numbers.
    void expectFares(int row, int from, int to = 30, int factor = 1)
    {
        for (int i = from; i <= to; ++i) {
            EXPECT_EQ(cell(i), DigitValue(qint16(factor * fare(row, i)))) << "cell " << i << " row " << row;
        }
    }
};

TEST_F(PanelRunTest, RouteSetWithTheTenKey)
{
    setRouteByKeys(QStringLiteral("00012"), QStringLiteral("1"));
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(state.RouteText, QStringLiteral("00012"));
    EXPECT_EQ(state.StartSection, 1);
    EXPECT_EQ(table.StopCount(), StopCount);
    EXPECT_EQ(board->names, (QStringList{QStringLiteral("系統設定"), QStringLiteral("S1")}));
    expectFares(1, 1);
    EXPECT_TRUE(panel->Command2(0)->isEnabled());
    EXPECT_TRUE(panel->Command2(1)->isEnabled());
    EXPECT_TRUE(panel->Check1()->isEnabled());
    // The route-setting sound on S1 after the keys' own.
    EXPECT_EQ(soundCalls().last(), QStringLiteral("PlaySoundFile(routeset.wav,S1,0,0)"));
}

TEST_F(PanelRunTest, RouteSetWithTheDigitLists)
{
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 150));
    ASSERT_EQ(panel->InputMode(), 1);
    const int route[] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        pick(panel->List2(i), route[i]);
    }
    const int section[] = {0, 0, 2};
    for (int i = 0; i < 3; ++i) {
        pick(panel->List3(i), section[i]);
    }
    // Ten-key entries are not read by the lists' button.
    panel->Label2(2)->setText(QStringLiteral("3"));
    click(panel->Command1(0));
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(state.RouteText, QStringLiteral("00012"));
    EXPECT_EQ(state.StartSection, 2);
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(board->names.last(), QStringLiteral("S2"));
    // Cell 1 keeps the 0 of the lamp test's end.
    EXPECT_EQ(cell(1), DigitValue(qint16(0)));
    expectFares(2, 2);
}

TEST_F(PanelRunTest, NothingSelectedReadsRouteZero)
{
    click(panel->Command1(0));
    ASSERT_EQ(modal.messages.size(), 1u); // 0.hy3 does not exist
    EXPECT_EQ(state.StartSection, 0) << "a refused setting sets nothing";
    EXPECT_FALSE(panel->Command2(1)->isEnabled());

    writeFile(QStringLiteral("0.hy3"), test::routeOf(StopCount));
    click(panel->Command1(0));
    EXPECT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(state.RouteText, QString());
    EXPECT_EQ(state.StartSection, 1);
    EXPECT_EQ(state.StopIndex, 0);
    EXPECT_TRUE(panel->Command2(1)->isEnabled());
}

TEST_F(PanelRunTest, LampTestLightsEveryCellForThreeSecondsWhileInputIsSwallowed)
{
    const QImage blank = form->Degit(1)->picture();
    bool allLit = false;
    QString sectionMeanwhile;
    qint16 stopMeanwhile = -1;
    clock.onBlock = [&](int) {
        allLit = form->Degit(1)->picture() != blank;
        for (int i = 2; i <= 30; ++i) {
            allLit = allLit && form->Degit(i)->picture() == form->Degit(1)->picture();
        }
        // The desktop's clock blocks the operator this way for the whole wait.
        InputBlocker blocker;
        key(5);
        click(panel->Command2(1));
        click(panel->Command1(1));
        sectionMeanwhile = panel->Label2(2)->text();
        stopMeanwhile = state.StopIndex;
    };
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(clock.blocks, std::vector<int>{3000});
    EXPECT_TRUE(allLit);
    EXPECT_EQ(sectionMeanwhile, QStringLiteral("1"));
    EXPECT_EQ(stopMeanwhile, 0);
    // One route setting only, and its stop shown after the wait.
    EXPECT_EQ(board->names, (QStringList{QStringLiteral("系統設定"), QStringLiteral("S1")}));
    expectFares(1, 1);
}

TEST_F(PanelRunTest, SteppingAtEitherEndDoesNothing)
{
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    log.calls.clear();
    board->names.clear();
    click(panel->Command2(0)); // back at row 1
    EXPECT_EQ(state.StopIndex, 0);
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(board->names.isEmpty());

    click(panel->Command2(1));
    click(panel->Command2(1));
    EXPECT_EQ(state.StopIndex, 2);
    EXPECT_EQ(board->names, (QStringList{QStringLiteral("S2"), QStringLiteral("S3")}));
    expectFares(3, 1);
    EXPECT_EQ(soundCalls(), QStringList(2, QStringLiteral("PlaySoundFile(step.wav,S2,0,0)")));

    log.calls.clear();
    click(panel->Command2(1)); // forward at the last row
    EXPECT_EQ(state.StopIndex, 2);
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(board->names.size(), 2);

    click(panel->Command2(0));
    EXPECT_EQ(board->names.last(), QStringLiteral("S2"));
    expectFares(2, 1);
}

// A refused setting changes nothing of the route running: the next step
// shows its fares in every cell, as before.
TEST_F(PanelRunTest, FailedRouteSettingLeavesTheRouteRunningAsItWas)
{
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    setRouteByKeys(QStringLiteral("99"), QStringLiteral("5"));
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages.front().buttons, MessageButtons::Ok);
    EXPECT_EQ(state.RouteText, QStringLiteral("12"));
    EXPECT_EQ(state.StartSection, 1);
    EXPECT_EQ(state.StopIndex, 0);
    EXPECT_EQ(table.StopCount(), StopCount);
    EXPECT_TRUE(panel->Command2(1)->isEnabled());
    EXPECT_EQ(clock.blocks.size(), 1u); // no second lamp test

    click(panel->Command2(1));
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(board->names.last(), QStringLiteral("S2"));
    expectFares(2, 1);
}

TEST_F(PanelRunTest, DisplayClearAndReleaseShowTheSameStop)
{
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    click(panel->Command2(1));
    const QImage shownCell = form->Degit(7)->picture();

    click(panel->Check1());
    EXPECT_TRUE(panel->Check1()->isChecked());
    EXPECT_EQ(board->names.last(), QString());
    EXPECT_NE(form->Degit(7)->picture(), shownCell);
    for (QWidget *w : {static_cast<QWidget *>(panel->Frame1(0)), static_cast<QWidget *>(panel->Frame1(1)),
                       static_cast<QWidget *>(panel->Command2(0)), static_cast<QWidget *>(panel->Command2(1)),
                       static_cast<QWidget *>(panel->Frame6()), static_cast<QWidget *>(panel->grpVel_Tape())}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    // Locked: neither the keys nor the step react.
    key(3);
    click(panel->Command2(1));
    EXPECT_EQ(panel->Label2(2)->text(), QStringLiteral("1"));
    EXPECT_EQ(state.StopIndex, 1);

    click(panel->Check1());
    EXPECT_FALSE(panel->Check1()->isChecked());
    EXPECT_TRUE(panel->Frame1(1)->isEnabled());
    EXPECT_TRUE(panel->Command2(1)->isEnabled());
    EXPECT_TRUE(panel->Frame6()->isEnabled());
    EXPECT_FALSE(panel->grpVel_Tape()->isEnabled()); // no speech component
    EXPECT_EQ(board->names.last(), QStringLiteral("S2"));
    EXPECT_EQ(form->Degit(7)->picture(), shownCell);
    expectFares(2, 1);
}

TEST_F(PanelRunTest, LateNightFareTakesEffectAtTheNextDisplay)
{
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    click(panel->Check2());
    EXPECT_EQ(panel->Check2()->value(), 1);
    expectFares(1, 1); // unchanged until a stop is shown
    click(panel->Command2(1));
    expectFares(2, 1, 30, 2);
    click(panel->Check2());
    click(panel->Command2(0));
    expectFares(1, 1);
}

} // namespace
} // namespace mireka
