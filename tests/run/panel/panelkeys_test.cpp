// The control panel's keyboard: each key is a click on its button, from
// whichever control holds the focus, and nothing where no click could be made.
#include "controls/widgets/checkbox.h"
#include "controls/widgets/pushbutton.h"
#include "panelfixture.h"
#include "platform/systemclock.h"
#include "run/panel/panelkeys.h"
#include "ticket/ticketpreviewcontrols.h"

#include <QComboBox>
#include <QSignalSpy>

namespace mireka::test {
namespace {

// Each test sends key events to a live panel and checks what follows: the clicked signals of its
// buttons, or the run state, shown names and cells that those clicks lead to. One helper lists the
// buttons under the names that the key table expects, the other lists the controls that receive
// the keys. Every test starts from the fixture's freshly loaded panel with no route set, so a test
// that needs a route sets one first.
class PanelKeysTest : public PanelTest
{
protected:
    // Every button a key can press, by its name in the table below.
    std::vector<std::pair<const char *, QAbstractButton *>> buttons() const
    {
        // The order must be the same on every call, because the key test pairs a second call with
        // its signal spies by index. The two リセット buttons carry their index in the name so that a
        // press on the wrong one shows up.
        std::vector<std::pair<const char *, QAbstractButton *>> all;
        static const char *const Digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 10; ++i) {
            all.emplace_back(Digits[i], panel->CommandButton1(i));
        }
        all.emplace_back("系統", panel->CommandButton1(10));
        all.emplace_back("区間", panel->CommandButton1(11));
        all.emplace_back("リセット(0)", panel->Command1(0));
        all.emplace_back("リセット(1)", panel->Command1(1));
        all.emplace_back("データ送り", panel->Command2(1));
        all.emplace_back("データ戻し", panel->Command2(0));
        all.emplace_back("送り", panel->cmdTapeNext());
        all.emplace_back("戻し", panel->cmdTapeBack());
        all.emplace_back("■", panel->cmdTapeStop());
        all.emplace_back("表示消去", panel->Check1());
        all.emplace_back("調整", panel->cmdTapeSet());
        all.emplace_back("止", panel->cmdStopRequest());
        return all;
    }

    // The controls that may hold the focus when a key is pressed.
    std::vector<QWidget *> focusHolders() const
    {
        // The kinds differ on purpose: a scroll bar, a list or a combo box has its own use for
        // arrows, page keys or typed characters, and the panel's keys have to win over it.
        return {panel.get(),        panel->HScroll1(0), panel->List2(0),          panel->Check2(),
                panel->Command2(0), panel->Option4(1),  panel->CommandButton1(3), panel->ticketPreview()->Combo1()};
    }
};

// The button text must equal a name from buttons() exactly, since the expected click is found by
// string comparison.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *button; // the one button that is clicked
};

TEST_F(PanelKeysTest, EveryKeyClicksItsButtonWhicheverControlHasTheFocus)
{
    // Some buttons, such as 調整 and リセット(0), have no key here, yet they are still spied on, so a
    // stray click on them fails the test.
    const KeyCase cases[] = {
        {Qt::Key_0, Qt::NoModifier, "0"},
        {Qt::Key_1, Qt::NoModifier, "1"},
        {Qt::Key_5, Qt::KeypadModifier, "5"},
        {Qt::Key_9, Qt::NoModifier, "9"},
        {Qt::Key_7, Qt::KeypadModifier, "7"},
        {Qt::Key_R, Qt::NoModifier, "系統"},
        {Qt::Key_R, Qt::ShiftModifier, "系統"},
        {Qt::Key_Slash, Qt::KeypadModifier, "系統"},
        {Qt::Key_S, Qt::NoModifier, "区間"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "区間"},
        {Qt::Key_Return, Qt::NoModifier, "リセット(1)"},
        {Qt::Key_Enter, Qt::KeypadModifier, "リセット(1)"},
        {Qt::Key_Right, Qt::NoModifier, "データ送り"},
        {Qt::Key_PageDown, Qt::NoModifier, "データ送り"},
        {Qt::Key_Left, Qt::NoModifier, "データ戻し"},
        {Qt::Key_PageUp, Qt::NoModifier, "データ戻し"},
        {Qt::Key_N, Qt::NoModifier, "送り"},
        {Qt::Key_B, Qt::NoModifier, "戻し"},
        {Qt::Key_Escape, Qt::NoModifier, "■"},
        {Qt::Key_Delete, Qt::NoModifier, "表示消去"},
        {Qt::Key_P, Qt::NoModifier, "止"},
    };
    const std::vector<QWidget *> holders = focusHolders();
    int n = 0;
    for (const KeyCase &c : cases) {
        for (QWidget *focus : holders) {
            SCOPED_TRACE(std::string(c.button) + " with the focus on " + focus->objectName().toStdString());
            // The buttons a run would enable, enabled for the press.
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            // The frame is enabled before its buttons because a Qt child stays disabled while its
            // parent is. This is repeated for every press, since the click before it may have
            // disabled controls again.
            panel->grpVel_Tape()->setEnabled(true);
            for (const auto &[name, button] : buttons()) {
                button->setEnabled(true);
                // New spies for each press start at zero, so clicks from earlier rounds are not
                // counted.
                spies.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
            }
            focus->setFocus();
            QTest::keyClick(focus, static_cast<Qt::Key>(c.key), c.modifiers);
            int i = 0;
            // Walks the buttons in the order the spies were made. For Return, index 13, リセット(1),
            // must count 1, while index 12, リセット(0), and the rest must count 0.
            for (const auto &[name, button] : buttons()) {
                EXPECT_EQ(spies[i++]->count(), std::string(name) == c.button ? 1 : 0) << name;
            }
            ++n;
        }
    }
    // 21 cases times 8 focus holders make 168 presses.
    EXPECT_EQ(n, static_cast<int>(std::size(cases) * holders.size()));
}

TEST_F(PanelKeysTest, KeysThatAreNotThePanelsAreLeftToTheControls)
{
    struct Free {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Free free[] = {
        {Qt::Key_Slash, Qt::NoModifier}, // only the keypad's / is 系統
        {Qt::Key_Asterisk, Qt::NoModifier}, // only the keypad's * is 区間
        {Qt::Key_R, Qt::ControlModifier},   {Qt::Key_1, Qt::AltModifier},    {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_A, Qt::NoModifier},        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_F4, Qt::AltModifier},
    };
    for (const Free &f : free) {
        // A result of -1 means that the key has no target on the panel.
        EXPECT_EQ(PanelKeys::targetOf(f.key, f.modifiers), -1) << f.key;
    }
    // The table and the help agree: every key the table has is named there.
    int count = 0;
    const PanelKeys::Binding *bindings = PanelKeys::bindings(&count);
    const QString help = PanelKeys::helpText();
    for (int i = 0; i < count; ++i) {
        // Looks each binding up by its own key, adding the keypad modifier where the binding
        // requires it. A different binding answering for the same key would return another target
        // and fail here.
        EXPECT_EQ(PanelKeys::targetOf(bindings[i].key, bindings[i].keypadOnly ? Qt::KeypadModifier : Qt::NoModifier),
                  static_cast<int>(bindings[i].target));
        // Relies on the enum order: only targets after Digit9 must have their names in the help
        // text.
        if (bindings[i].target > PanelKeys::Target::Digit9) {
            EXPECT_TRUE(help.contains(QString::fromUtf8(bindings[i].name))) << bindings[i].name;
        }
    }
}

TEST_F(PanelKeysTest, ARouteSetAndSteppedFromTheKeyboardAlone)
{
    // The scroll bar keeps the focus throughout, although arrows and page keys would normally move
    // it.
    QWidget *focus = panel->HScroll1(1);
    focus->setFocus();
    // Spells route 12, section 1, then リセット, which loads the fixture's 12.hy3 and starts at stop
    // index 0.
    for (Qt::Key k : {Qt::Key_R, Qt::Key_1, Qt::Key_2, Qt::Key_S, Qt::Key_1, Qt::Key_Return}) {
        QTest::keyClick(focus, k);
    }
    ASSERT_TRUE(modal.messages.empty());
    EXPECT_EQ(clock.blocks, std::vector<int>{3000});
    EXPECT_EQ(state.RouteText, QStringLiteral("12"));
    EXPECT_EQ(board->names.last(), QStringLiteral("S1"));
    EXPECT_EQ(cell(1), DigitValue(qint16(fare(1, 1))));

    // Emptied so that the sound check below sees only the step; cell 1 goes from 101 to 201 with
    // it.
    log.calls.clear();
    QTest::keyClick(focus, Qt::Key_PageDown);
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(cell(1), DigitValue(qint16(fare(2, 1))));
    EXPECT_FALSE(soundCalls().isEmpty()); // the step sound, as a click plays it
    QTest::keyClick(focus, Qt::Key_Left);
    EXPECT_EQ(state.StopIndex, 0);

    // Delete toggles the display clear, as its button does.
    QTest::keyClick(focus, Qt::Key_Delete);
    EXPECT_TRUE(panel->Check1()->isChecked());
    QTest::keyClick(focus, Qt::Key_Delete);
    EXPECT_FALSE(panel->Check1()->isChecked());
}

TEST_F(PanelKeysTest, KeysDoNothingWhereNoClickCouldBeMade)
{
    // Before a route: the steps are disabled.
    ASSERT_FALSE(panel->Command2(1)->isEnabled());
    QTest::keyClick(panel.get(), Qt::Key_Right);
    EXPECT_EQ(state.StopIndex, 0);
    // The index is 0 before the key as well, so the empty name list is what shows that no stop was
    // displayed.
    EXPECT_TRUE(board->names.isEmpty());

    // The digit lists in front: the ten-key behind them takes no key, and
    // Enter is the digit lists' own リセット.
    panel->Frame1_DblClick(1);
    // Both リセット buttons are watched because Return goes to whichever input is in front.
    QSignalSpy tenKeyReset(panel->Command1(1), &QAbstractButton::clicked);
    QSignalSpy listReset(panel->Command1(0), &QAbstractButton::clicked);
    const QString before = panel->Label2(0)->text();
    QTest::keyClick(panel.get(), Qt::Key_5);
    QTest::keyClick(panel.get(), Qt::Key_R);
    EXPECT_EQ(panel->Label2(0)->text(), before);
    // No digits are picked, so this click reads route zero, which has no data file here. The
    // refusal goes to the fake modal host and does not hold up the test.
    QTest::keyClick(panel.get(), Qt::Key_Return);
    EXPECT_EQ(listReset.count(), 1);
    EXPECT_EQ(tenKeyReset.count(), 0);

    // A hidden announcement frame's buttons take no key either.
    panel->grpVel_Tape()->hide();
    QSignalSpy next(panel->cmdTapeNext(), &QAbstractButton::clicked);
    panel->cmdTapeNext()->setEnabled(true);
    QTest::keyClick(panel.get(), Qt::Key_N);
    EXPECT_EQ(next.count(), 0);
}

TEST_F(PanelKeysTest, KeysDuringTheLampTestAreSwallowedLikeClicks)
{
    QString sectionMeanwhile;
    // Starts at a value no stop has, so the check below fails if the wait never ran the callback.
    qint16 stopMeanwhile = -1;
    // Runs inside the route setting, during the lamp test's wait. It captures locals by reference,
    // so it must not be called after this test body ends.
    clock.onBlock = [&](int) {
        InputBlocker blocker; // as the desktop's clock blocks
        QTest::keyClick(panel.get(), Qt::Key_5);
        QTest::keyClick(panel.get(), Qt::Key_Right);
        // If this got through, a second route setting would begin inside the first; the exact
        // two-name list at the end rules that out.
        QTest::keyClick(panel.get(), Qt::Key_Return);
        sectionMeanwhile = panel->Label2(2)->text();
        stopMeanwhile = state.StopIndex;
    };
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(clock.blocks, std::vector<int>{3000});
    EXPECT_EQ(sectionMeanwhile, QStringLiteral("1"));
    EXPECT_EQ(stopMeanwhile, 0);
    EXPECT_EQ(board->names, (QStringList{QStringLiteral("系統設定"), QStringLiteral("S1")}));
}

TEST_F(PanelKeysTest, TheVersionBoxListsTheKeys)
{
    click(panel->Command8());
    ASSERT_EQ(modal.versionTexts.size(), 1);
    // Only the start is compared, because the key help is part of the same text. The year comes
    // from the manual clock, as the panel was given that clock too.
    EXPECT_TRUE(
        modal.versionTexts[0].startsWith(frmCtl::VersionText(QStringLiteral("T52-000"), clock.now().date().year())));
    EXPECT_TRUE(modal.versionTexts[0].contains(QStringLiteral("PageDown")));
}

} // namespace
} // namespace mireka::test
