// The control panel window, offscreen, driven by clicks on its real
// controls: the window and its controls, the ten-key and the digit lists,
// the frame switch, the scroll bars, the options and version buttons, the
// backlight, announcement and preview buttons, the panel's settings and the
// quit.
#include "panelfixture.h"
#include "run/panel/panelkeys.h"

#include "controls/widgets/checkbox.h"
#include "controls/widgets/pushbutton.h"
#include "platform/frameplacement.h"
#include "run/panel/frmctllayout.h"
#include "run/panel/panelfonts.h"
#include "support/casename.h"
#include "ticket/previewwindowtoggle.h"
#include "ticket/ticketpreviewcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace mireka {
namespace {

using test::PanelTest;

class FrmCtlTest : public PanelTest
{
protected:
    // One fixed pixel format lets two grabs be compared as whole images.
    QImage shot() const { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // True when w, or a widget inside it, is what the panel shows at p.
    bool shows(QWidget *w, QPoint p) const
    {
        // childAt gives the innermost visible child on top at p, or null over bare panel. A label
        // inside the frame therefore counts as the frame, while a frame covered by the other one
        // is not found.
        QWidget *at = panel->childAt(p);
        return at && (at == w || w->isAncestorOf(at));
    }

    // The point of a scroll bar's part (arrow, slider) in the bar's own coordinates.
    static QRect partOf(QScrollBar *bar, QStyle::SubControl part)
    {
        // QScrollBar's own initStyleOption is protected, so the option is filled by hand. The
        // style computes the rectangles from these values alone; one left out would put the slider
        // elsewhere than on the real bar.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        // Makes the style measure the slider's place from the opposite end when the bar's
        // appearance is inverted.
        option.upsideDown = bar->invertedAppearance();
        option.subControls = QStyle::SC_All;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }
    // Asks for the part's place anew at each click, since the slider and the troughs move with the
    // value.
    static void clickPart(HScrollBar *bar, QStyle::SubControl part)
    {
        QTest::mouseClick(bar->bar(), Qt::LeftButton, Qt::NoModifier, partOf(bar->bar(), part).center());
    }

    // Groups the entries by setting: the Speed entries come first, then the ScrollStartWait ones,
    // whatever their order in the log. An expected list therefore says how often and with what
    // values each was set, not how the two were interleaved.
    QStringList scrollCalls() const
    {
        QStringList out = log.matching(QStringLiteral("Speed="));
        out << log.matching(QStringLiteral("ScrollStartWait="));
        return out;
    }
};

TEST_F(FrmCtlTest, FixedToolWindowWithACloseButtonOnly)
{
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("集中操作盤"));
    EXPECT_TRUE(panel->isWindow());
    // windowType() strips the hint flags. Qt::Tool shares bits with other window types, so it has
    // to be compared as a whole and not tested with &.
    EXPECT_EQ(panel->windowType(), Qt::Tool); // not in the task bar
    const Qt::WindowFlags flags = panel->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(panel->size(), QSize(353, 173));
    // Equal limits are what keep the window from being resized.
    EXPECT_EQ(panel->minimumSize(), panel->maximumSize());
    // Black wherever no control lies.
    EXPECT_EQ(shot().pixelColor(350, 170), QColor(Qt::black));
}

// Positions are relative to the container, not to the panel. The two Frame1 frames have the same
// rectangle, so only their stacking order decides which one is seen and clicked.
TEST_F(FrmCtlTest, ControlsStandAtTheirPlacesInTheirContainers)
{
    struct Case {
        const char *name;
        const char *container;
        QRect geometry;
    };
    const Case cases[] = {
        {"Frame1(0)", "frmCtl", {2, -4, 133, 175}},
        {"Frame1(1)", "frmCtl", {2, -4, 133, 175}},
        {"Label5", "Frame1(0)", {15, 17, 103, 20}},
        {"List2(0)", "Frame1(0)", {6, 61, 31, 21}},
        {"List2(4)", "Frame1(0)", {58, 61, 31, 21}},
        {"Picture1", "Frame1(0)", {71, 55, 11, 31}},
        {"List3(0)", "Frame1(0)", {82, 61, 15, 21}},
        {"List3(2)", "Frame1(0)", {114, 61, 15, 21}},
        {"Command1(0)", "Frame1(0)", {7, 97, 123, 21}},
        {"Label9", "Frame1(1)", {17, 11, 103, 22}},
        {"Label2(0)", "Frame1(1)", {15, 12, 54, 21}},
        {"Label2(1)", "Frame1(1)", {75, 12, 10, 10}},
        {"Label2(2)", "Frame1(1)", {86, 12, 31, 18}},
        {"CommandButton1(7)", "Frame1(1)", {22, 38, 30, 26}},
        {"CommandButton1(5)", "Frame1(1)", {54, 65, 30, 26}},
        {"CommandButton1(3)", "Frame1(1)", {86, 93, 30, 26}},
        {"CommandButton1(0)", "Frame1(1)", {22, 121, 30, 27}},
        {"CommandButton1(10)", "Frame1(1)", {54, 121, 30, 26}},
        {"CommandButton1(11)", "Frame1(1)", {86, 121, 30, 26}},
        {"Command1(1)", "Frame1(1)", {22, 150, 92, 21}},
        {"Check1", "frmCtl", {142, 5, 85, 25}},
        {"Command2(0)", "frmCtl", {138, 33, 43, 50}},
        {"Command2(1)", "frmCtl", {182, 33, 46, 50}},
        {"grpVel_Tape", "frmCtl", {139, 84, 86, 85}},
        {"Frame2", "frmCtl", {231, 4, 113, 48}},
        {"Frame6", "frmCtl", {230, 52, 115, 94}},
        {"Label3(0)", "Frame6", {4, 10, 64, 13}},
        {"HScroll1(0)", "Frame6", {8, 27, 96, 12}},
        {"HScroll1(1)", "Frame6", {9, 60, 94, 12}},
        {"Check2", "Frame6", {7, 75, 80, 16}},
        {"Command4", "frmCtl", {230, 150, 56, 20}},
        {"Command8", "frmCtl", {286, 150, 58, 20}},
        {"Check4", "frmCtl", {329, 3, 22, 20}},
    };
    for (const Case &c : cases) {
        QWidget *w = panel->findChild<QWidget *>(QString::fromLatin1(c.name));
        // A missing control ends the test here, because the next lines dereference the pointer.
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(c.container)) << c.name;
    }
    // The preview's controls lie right of the closed window.
    ASSERT_TRUE(panel->ticketPreview());
    // The closed panel is 353 pixels wide, so a control starting at 358 is wholly out of sight
    // until the preview widens the window.
    EXPECT_GE(panel->ticketPreview()->Combo1()->x(), 358);
    EXPECT_EQ(panel->ticketPreview()->Combo1()->parentWidget(), panel.get());
}

// State before any route is entered. Command2(0), Command2(1) and cmdTapeNext start disabled;
// other tests find them usable once setRouteByKeys has run, cmdTapeNext only with a broadcast file
// as well.
TEST_F(FrmCtlTest, CaptionsAndStartStates)
{
    struct Case {
        QAbstractButton *button;
        const char16_t *caption;
        bool enabled;
    };
    const Case cases[] = {
        {panel->Command1(0), u"リセット", true},    {panel->Command1(1), u"リセット", true},
        {panel->CommandButton1(0), u"0", true},     {panel->CommandButton1(9), u"9", true},
        {panel->CommandButton1(10), u"系統", true}, {panel->CommandButton1(11), u"区間", true},
        {panel->Check1(), u"表示消去", false},      {panel->Command2(0), u"データ戻し", false},
        {panel->Command2(1), u"データ送り", false}, {panel->cmdTapeBack(), u"戻し", false},
        {panel->cmdTapeNext(), u"送り", false},     {panel->cmdTapeStop(), u"■", false},
        {panel->cmdTapeSet(), u"調整", false},      {panel->Option4(0), u"OFF", true},
        {panel->Option4(1), u"ON1", true},          {panel->Option4(2), u"ON2", true},
        {panel->Check2(), u"深夜料金", true},       {panel->Command4(), u"設定...", true},
        {panel->Command8(), u"ﾊﾞｰｼﾞｮﾝ", true},      {panel->Check4(), u">>", true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.button);
        EXPECT_EQ(c.button->text(), QString::fromUtf16(c.caption)) << c.button->objectName().toStdString();
        EXPECT_EQ(c.button->isEnabled(), c.enabled) << c.button->objectName().toStdString();
    }
    EXPECT_TRUE(panel->Check1()->isCheckable());
    EXPECT_TRUE(panel->Check4()->isCheckable());
    EXPECT_EQ(panel->Check4()->toolTip(), QStringLiteral("整理券プレビューを開きます"));
    EXPECT_TRUE(panel->Option4(0)->isChecked());
    // The selected backlight is the index of the checked Option4 button.
    EXPECT_EQ(panel->SelectedBacklight(), 0);
    EXPECT_EQ(panel->grpVel_Tape()->title(), QStringLiteral("音合使用不可"));
    EXPECT_FALSE(panel->grpVel_Tape()->isEnabled());
    EXPECT_EQ(panel->findChild<QGroupBox *>(QStringLiteral("Frame2"))->title(), QStringLiteral("バックライト"));
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("Label5"))->text(), QStringLiteral("系統設定"));
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("Label6"))->text(), QStringLiteral("系　統"));
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("Label3(0)"))->text(), QStringLiteral("ｽｸﾛｰﾙ速度"));
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("Label3(1)"))->text(), QStringLiteral("ｽｸﾛｰﾙ間隔"));
    EXPECT_EQ(panel->Label2(1)->text(), QStringLiteral("-"));
    EXPECT_EQ(panel->Label2(0)->text(), QString());
    EXPECT_EQ(panel->Check2()->value(), 0);
    // Ten rows with "9" in row 9: a row's number is its digit, which is what lets a pick by digit
    // and ListIndex() speak of the same thing.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panel->List2(i)->count(), 10);
        EXPECT_EQ(panel->List2(i)->item(9)->text(), QStringLiteral("9"));
        EXPECT_EQ(panel->List2(i)->ListIndex(), -1); // nothing selected
    }
    // Digits go to the section until "系統" is pressed, which is why the key case "1234" fills the
    // section and leaves the route empty.
    EXPECT_FALSE(panel->KeyTargetIsRoute());
    EXPECT_EQ(panel->InputMode(), 0);
}

TEST_F(FrmCtlTest, FontsColoursAndRoundedKeysOnThePixels)
{
    const QFont key = panel->CommandButton1(1)->font();
    // Qt takes the first family in the list that is installed, so the Japanese name must stay in
    // front and the IPA font has to follow it as the substitute.
    EXPECT_TRUE(key.families().contains(QStringLiteral("IPAPGothic")));
    EXPECT_EQ(key.families().first(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(key.pixelSize(), 21);
    EXPECT_TRUE(key.bold());
    // The word keys use a smaller font than the digit keys: 11 pixels against 21.
    EXPECT_EQ(panel->CommandButton1(10)->font().pixelSize(), 11);
    const QFont list = panel->List2(0)->font();
    EXPECT_EQ(list.families().first(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_TRUE(list.families().contains(QStringLiteral("IPAGothic")));
    EXPECT_EQ(list.pixelSize(), 17);
    EXPECT_EQ(panel->Label2(0)->font().pixelSize(), 19);
    // The label's alignment may carry a vertical flag too, so only the horizontal part is
    // compared.
    EXPECT_EQ(panel->Label2(0)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // The route has to be typed before the grab; the entry window would hold no orange otherwise.
    keys(QStringLiteral("R12"));
    const QImage image = shot();
    // The route entry in orange on the black entry window.
    const QRect entry = panel->Label2(0)->geometry().translated(panel->Frame1(1)->pos());
    int orange = 0;
    for (int y = entry.top(); y <= entry.bottom(); ++y) {
        for (int x = entry.left(); x <= entry.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The condition adds 1 for a matching pixel and 0 for another. A pixel of (255, 128,
            // 0) passes all four tests; white fails on blue and black on red. The margins let in
            // the blended edges of the glyphs.
            orange += c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
        }
    }
    // A low threshold, since the exact count depends on which font is installed.
    EXPECT_GT(orange, 20);

    // Each key is cut to its region: its corner shows the frame's black, its
    // middle its face (light grey for digits, yellow for the two words).
    for (int i = 0; i < 12; ++i) {
        // The mask the widget is cut with and the region the panel keeps for the key are separate
        // values. The quit test looks at the second one being emptied.
        EXPECT_EQ(panel->CommandButton1(i)->mask(), frmCtl::keyRegion()) << i;
        EXPECT_EQ(panel->KeyRegions(i), frmCtl::keyRegion()) << i;
    }
    const QPoint keyAt = panel->CommandButton1(5)->mapTo(panel.get(), QPoint(0, 0));
    EXPECT_EQ(image.pixelColor(keyAt + QPoint(0, 0)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(keyAt + QPoint(2, 2)), QColor(Qt::black)); // the rounded corner
    // A point low and near the left edge, clear of the caption in the middle of the key.
    const QColor face = image.pixelColor(keyAt + QPoint(5, 20));
    // Accepts 200 to 248, which leaves room for the style's shading. Blue is checked as well
    // because the word keys are also strong in red and green and differ by their low blue.
    EXPECT_NEAR(face.red(), 224, 24);
    EXPECT_NEAR(face.blue(), 224, 24);
    const QPoint wordAt = panel->CommandButton1(10)->mapTo(panel.get(), QPoint(0, 0));
    const QColor yellow = image.pixelColor(wordAt + QPoint(5, 20));
    EXPECT_GT(yellow.red(), 200);
    EXPECT_GT(yellow.green(), 200);
    EXPECT_LT(yellow.blue(), 80);
}

TEST_F(FrmCtlTest, LoadSetsTheBoardCaptionAndTheAnnouncementFrame)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Mireka - 型番:T52-000"));

    // Must be set before makePanel(): the caption and the enabled state of the frame are settled
    // while the panel is being made, and the fixture's first panel was made without speech.
    speechPresent = true;
    makePanel();
    EXPECT_EQ(panel->grpVel_Tape()->title(), QStringLiteral("音合使用可"));
    EXPECT_TRUE(panel->grpVel_Tape()->isEnabled());
    // The buttons wait for a broadcast file.
    EXPECT_FALSE(panel->cmdTapeNext()->isEnabled());
}

// One key sequence, with the route and section entries that must be on show after its last key.
struct KeyCase {
    const char *keys; // digits; R "系統", S "区間"
    const char *route;
    const char *section;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KeyCase's namespace. A
// failure then shows the keys pressed and not the bytes of three pointers.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.keys;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TenKeyTest : public FrmCtlTest, public testing::WithParamInterface<KeyCase>
{};

TEST_P(TenKeyTest, EntriesFollowTheKeys)
{
    const KeyCase &c = GetParam();
    const QString pressed = QString::fromLatin1(c.keys);
    keys(pressed);
    EXPECT_EQ(panel->Label2(0)->text(), QString::fromLatin1(c.route));
    EXPECT_EQ(panel->Label2(2)->text(), QString::fromLatin1(c.section));
    // The caption the panel reports for an entry must agree with the label on the screen.
    EXPECT_EQ(panel->Label2Caption(0), QString::fromLatin1(c.route));
    EXPECT_EQ(panel->Label2Caption(2), QString::fromLatin1(c.section));
    // Every key, ignored or not, plays the reset sound on S1.
    EXPECT_EQ(soundCalls(), QStringList(pressed.size(), QStringLiteral("PlaySoundFile(reset.wav,S1,0,0)")));
}

// The route holds five digits and the section three; further digits are dropped, not shifted in.
// In "R9876543S0001" the route takes 98765 and ignores 4 and 3, then S turns the digits to the
// section, which takes 000 and ignores the 1. R and S empty their own entry and leave the other,
// so in "R12S5R3" the route 12 becomes 3 while the section stays 5.
INSTANTIATE_TEST_SUITE_P(Keys, TenKeyTest,
                         testing::Values(KeyCase{"1234", "", "123"}, // section first; the 4 ignored
                                         KeyCase{"R000123", "00012", ""}, // five digits; the 3 ignored
                                         KeyCase{"R12S5", "12", "5"}, // "区間" keeps the route
                                         KeyCase{"R12S5R3", "3", "5"}, // "系統" starts afresh
                                         KeyCase{"12S", "", ""}, // "区間" empties the section
                                         KeyCase{"R9876543S0001", "98765", "000"}),
                         ::mireka::test::PrintedName());

TEST_F(FrmCtlTest, DigitListsPlayTheirSoundsAndHoldTheirSelection)
{
    // Calls the double-click handler of the ten-key frame directly. The lists lie behind that
    // frame at the start and could not be clicked for real.
    panel->Frame1_DblClick(1); // the digit lists in front
    pick(panel->List2(1), 7);
    EXPECT_EQ(panel->List2Text(1), QStringLiteral("7"));
    EXPECT_EQ(panel->List2Text(0), QString());
    pick(panel->List3(2), 3);
    EXPECT_EQ(panel->List3Text(2), QStringLiteral("3"));
    // The selected digit clicked again is a click too.
    pick(panel->List2(1), 7);
    EXPECT_EQ(soundCalls(),
              (QStringList{QStringLiteral("PlaySoundFile(reset.wav,S1,0,0)"),
                           QStringLiteral("PlaySoundFile(routeset.wav,S1,0,0)"),
                           QStringLiteral("PlaySoundFile(reset.wav,S1,0,0)")}));
    // The right button selects nothing and is silent.
    DigitList *list = panel->List2(4);
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(list->ListIndex(), -1);
    // Still the three sounds from the picks above.
    EXPECT_EQ(soundCalls().size(), 3);
    // The wheel scrolls the one-line list without selecting.
    const int top = list->indexAt(QPoint(3, 3)).row();
    // An angle delta of -120 is one notch of the wheel downwards.
    QWheelEvent wheel(QPointF(3, 3), QPointF(list->viewport()->mapToGlobal(QPoint(3, 3))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_GT(list->indexAt(QPoint(3, 3)).row(), top);
    EXPECT_EQ(list->ListIndex(), -1);
    // Keys move the selection, with the list's click.
    list->setFocus();
    pick(list, 2);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(panel->List2Text(4), QStringLiteral("3"));
    EXPECT_EQ(soundCalls().size(), 5);
}

TEST_F(FrmCtlTest, DoubleClickOnAFrameShowsTheOtherInput)
{
    // Both frames cover this point, so what is found there tells which one is in front.
    const QPoint middle(60, 100);
    EXPECT_TRUE(shows(panel->Frame1(1), middle)); // the ten-key in front at start
    EXPECT_EQ(panel->InputMode(), 0);

    // On a control inside the frame nothing switches.
    QTest::mouseDClick(panel->Label2(1), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(panel->InputMode(), 0);

    // Clear in both frames: left of the reset key of the ten-key frame, which starts at x 22, and
    // below that of the list frame, which ends at y 118. The asserts guard this, since a double
    // click on a control would switch nothing.
    const QPoint background(6, 150);
    ASSERT_EQ(panel->Frame1(1)->childAt(background), nullptr);
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, Qt::NoModifier, background);
    EXPECT_EQ(panel->InputMode(), 1);
    EXPECT_TRUE(shows(panel->Frame1(0), middle));

    ASSERT_EQ(panel->Frame1(0)->childAt(background), nullptr);
    QTest::mouseDClick(panel->Frame1(0), Qt::LeftButton, Qt::NoModifier, background);
    EXPECT_EQ(panel->InputMode(), 0);
    EXPECT_TRUE(shows(panel->Frame1(1), middle));
}

// The bars run backwards: Min is the larger number and stands at the left, Max the smaller and at
// the right. The left arrow therefore raises the value, and the right one lowers it.
TEST_F(FrmCtlTest, ScrollBarsRunFromMinAtTheLeftAndDriveTheStopNameDisplay)
{
    HScrollBar *speed = panel->HScroll1(0);
    HScrollBar *wait = panel->HScroll1(1);
    EXPECT_EQ(speed->Min(), 2000);
    EXPECT_EQ(speed->Max(), 1);
    EXPECT_EQ(speed->Value(), 1);
    EXPECT_EQ(wait->Min(), 3000);
    EXPECT_EQ(wait->Max(), 0);
    EXPECT_EQ(wait->Value(), 0);
    EXPECT_EQ(panel->Label1(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->Label1(1)->text(), QStringLiteral("0"));
    // Value 1 is Max: the thumb stands at the right end, no trough right of it.
    EXPECT_GT(partOf(speed->bar(), QStyle::SC_ScrollBarSlider).center().x(), speed->width() / 2);
    // A trough with no room left may come back from the style with a width of zero or less, so the
    // test is not for exactly zero.
    EXPECT_LE(partOf(speed->bar(), QStyle::SC_ScrollBarAddPage).width(), 0);

    // At Max the right arrow does nothing.
    clickPart(speed, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(speed->Value(), 1);
    // No call at all, not even one repeating the old values: the display hears only of real
    // changes.
    EXPECT_TRUE(scrollCalls().isEmpty());

    // The left arrow goes towards Min: 2; both settings go to the display.
    clickPart(speed, QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(speed->Value(), 2);
    EXPECT_EQ(panel->Label1(0)->text(), QStringLiteral("2"));
    // A change of either bar sends the values of both, so ScrollStartWait=0 goes along although
    // its bar was not touched.
    EXPECT_EQ(scrollCalls(), (QStringList{QStringLiteral("Speed=2"), QStringLiteral("ScrollStartWait=0")}));
    EXPECT_EQ(form->ChimeiCtl()->Speed(), 2);

    // Cleared so that the list below holds the calls of this one click.
    log.calls.clear();
    clickPart(wait, QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(wait->Value(), 1);
    EXPECT_EQ(panel->Label1(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(scrollCalls(), (QStringList{QStringLiteral("Speed=2"), QStringLiteral("ScrollStartWait=1")}));
    EXPECT_EQ(form->ChimeiCtl()->ScrollStartWait(), 1);

    // Min at the left end.
    ASSERT_TRUE(speed->setValue(2000));
    EXPECT_LT(partOf(speed->bar(), QStyle::SC_ScrollBarSlider).center().x(), speed->width() / 2);
    EXPECT_LE(partOf(speed->bar(), QStyle::SC_ScrollBarSubPage).width(), 0);
    EXPECT_FALSE(speed->setValue(0));
    EXPECT_FALSE(speed->setValue(2001));
    EXPECT_EQ(speed->Value(), 2000);

    // Set to the value it has: no change event.
    log.calls.clear();
    // Accepted, so true, yet silent: the result speaks of the range and not of a change.
    EXPECT_TRUE(speed->setValue(2000));
    EXPECT_TRUE(scrollCalls().isEmpty());
}

TEST_F(FrmCtlTest, StoredScrollValuesEqualToTheBarsLeaveTheDisplayAlone)
{
    // Set on the display itself, behind the bars' back, so that display (7) and bar (1) disagree.
    // Any call made by the read would overwrite the 7 and show up here.
    form->ChimeiCtl()->setSpeed(7);
    ControlPanelSettings stored; // ScrollSpeed 1, ScrollStartWait 0: the bars' own values
    EXPECT_FALSE(panel->SetCtrlDataInfo(stored));
    EXPECT_TRUE(scrollCalls().isEmpty());
    EXPECT_EQ(form->ChimeiCtl()->Speed(), 7);

    stored.ScrollSpeed = 150;
    stored.ScrollStartWait = 2500;
    EXPECT_FALSE(panel->SetCtrlDataInfo(stored));
    // The bars are set one after the other and each change sends both values. The speed goes first
    // with the old wait, 150 and 0, then the wait goes with the speed again, 150 and 2500. That
    // gives two entries for each setting, which scrollCalls() lists grouped.
    EXPECT_EQ(scrollCalls(),
              (QStringList{QStringLiteral("Speed=150"), QStringLiteral("Speed=150"),
                           QStringLiteral("ScrollStartWait=0"), QStringLiteral("ScrollStartWait=2500")}));
    EXPECT_EQ(form->ChimeiCtl()->Speed(), 150);
    EXPECT_EQ(form->ChimeiCtl()->ScrollStartWait(), 2500);
    EXPECT_EQ(panel->Label1(0)->text(), QStringLiteral("150"));
}

TEST_F(FrmCtlTest, PanelSettingsGoBothWays)
{
    ControlPanelSettings stored;
    // Places are stored in fifteenths of a pixel: 1500 / 15 = 100 across and 3000 / 15 = 200 down.
    stored.ControlPanelLeft = 1500; // 100 px
    stored.ControlPanelTop = 3000;
    stored.ScrollSpeed = 40;
    stored.ScrollStartWait = 800;
    stored.InputMode = 1;
    stored.TicketPreviewShown = 1;
    stored.LateNightFare = 1;
    // The outcome is false when the read went through; when it holds something, that is the
    // failure with its number and description.
    EXPECT_FALSE(panel->SetCtrlDataInfo(stored));
    EXPECT_EQ(panel->pos(), QPoint(100, 200));
    EXPECT_EQ(panel->InputMode(), 1);
    EXPECT_TRUE(shows(panel->Frame1(0), QPoint(60, 100))); // the ten-key frame sent to the back
    EXPECT_TRUE(panel->Check4()->isChecked());
    EXPECT_EQ(panel->width(), PreviewWindowToggle::OpenClientWidth); // the preview opened
    EXPECT_EQ(panel->Check4()->text(), QStringLiteral("<<"));
    EXPECT_TRUE(panel->LateNightFare());

    ControlPanelSettings read;
    panel->GetCtrlDataInfo(read);
    // The comparison takes in the whole struct, fields left at their defaults included, so a
    // setting that is applied but not read back fails here.
    EXPECT_EQ(read, stored);

    // The place is read from the window as it stands, not remembered from the stored settings.
    panel->move(33, 44);
    panel->GetCtrlDataInfo(read);
    EXPECT_EQ(read.ControlPanelLeft, 33 * 15);
    EXPECT_EQ(read.ControlPanelTop, 44 * 15);
}

// A stored position from a larger screen (or another scale) with any part
// of the frame off the screen moves the panel, keeping its size, until the
// whole frame is on it; one whole on the screen comes back as it was.
TEST_F(FrmCtlTest, StoredPositionOffEveryScreenComesBackWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = panel->frameGeometry().size();
    // The last top-left point at which the frame still fits. QRect's right edge is left + width -
    // 1, hence the - 1: with an area ending at x 799 and a frame 353 wide this is 799 - 352 = 447,
    // and the frame covers 447 to 799.
    const QPoint lastWhole = area.bottomRight() - QPoint(frame.width() - 1, frame.height() - 1);
    struct Case {
        const char *what;
        QPoint stored;
        QPoint placed;
    };
    // An axis that already fits must stay as stored: in the "right" and "below" cases only one
    // coordinate changes. The "on the corner" case is the limit, where a correction one pixel too
    // eager would show.
    const Case cases[] = {
        {"on the screen", QPoint(100, 200), QPoint(100, 200)},
        {"on the corner", lastWhole, lastWhole},
        {"title bar on the screen, the rest below", QPoint(100, area.bottom() - 10), QPoint(100, lastWhole.y())},
        {"below", QPoint(100, area.bottom() + 500), QPoint(100, lastWhole.y())},
        {"right", QPoint(area.right() + 300, 100), QPoint(lastWhole.x(), 100)},
        {"above and left", QPoint(-1000, -1000), area.topLeft()},
        {"half off the right edge", QPoint(area.right() - frame.width() / 2, 50), QPoint(lastWhole.x(), 50)},
        {"from a screen twice as large", QPoint(area.width() * 2 - frame.width(), area.height() * 2 - frame.height()),
         lastWhole},
    };
    for (const Case &c : cases) {
        ControlPanelSettings stored;
        stored.ControlPanelLeft = c.stored.x() * 15;
        stored.ControlPanelTop = c.stored.y() * 15;
        EXPECT_FALSE(panel->SetCtrlDataInfo(stored)) << c.what;
        // Lets the pending window events run before the frame is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->frameGeometry().topLeft(), c.placed) << c.what;
        EXPECT_TRUE(area.contains(panel->frameGeometry())) << c.what;
        ControlPanelSettings read;
        panel->GetCtrlDataInfo(read);
        // The settings then hold the corrected place, not the one off the screen that was read in.
        EXPECT_EQ(QPoint(read.ControlPanelLeft, read.ControlPanelTop), c.placed * 15) << c.what;
    }
}

// The preview widens the panel after its place is taken (the settings open
// it after the stored place, or ">>" is pressed): a panel whole on the
// screen while closed is moved, keeping its size, until the open panel is.
TEST_F(FrmCtlTest, PanelWidenedByThePreviewStaysWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    panel->show();
    // The frame is measured only once the window is up, because the window system's borders are
    // not known before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    const QSize closed = panel->frameGeometry().size();
    // The extreme place for the closed panel: its right edge already touches the area's, so any
    // widening runs off the screen unless the panel is moved.
    const QPoint lastWholeClosed = area.bottomRight() - QPoint(closed.width() - 1, closed.height() - 1);
    struct Case {
        const char *what;
        bool fromSettings;
    };
    for (const Case c : {Case{"opened by the settings read", true}, Case{"opened with >>", false}}) {
        // The first pass leaves the preview open; the second has to start from the closed width
        // again.
        panel->Check4()->setChecked(false);
        ControlPanelSettings stored;
        stored.ControlPanelLeft = lastWholeClosed.x() * 15;
        stored.ControlPanelTop = lastWholeClosed.y() * 15;
        // With >> the read must leave the preview closed, so that the click below is what opens
        // it.
        stored.TicketPreviewShown = c.fromSettings ? 1 : 0;
        EXPECT_FALSE(panel->SetCtrlDataInfo(stored)) << c.what;
        if (!c.fromSettings) {
            QTest::mouseClick(panel->Check4(), Qt::LeftButton, {}, panel->Check4()->rect().center());
        }
        QCoreApplication::processEvents();
        // Checked first because a panel that never opened would still be whole on the screen and
        // would pass the next test for nothing.
        ASSERT_EQ(panel->width(), PreviewWindowToggle::OpenClientWidth) << c.what;
        EXPECT_TRUE(area.contains(panel->frameGeometry()))
            << c.what << ": frame " << panel->frameGeometry().x() << "," << panel->frameGeometry().y() << " "
            << panel->frameGeometry().width() << "x" << panel->frameGeometry().height();
        // Touching the right edge and keeping its top, the panel has gone left by just as much as
        // it needed and not jumped to some other place.
        EXPECT_EQ(panel->frameGeometry().right(), area.right()) << c.what;
        EXPECT_EQ(panel->frameGeometry().top(), lastWholeClosed.y()) << c.what;
    }
}

TEST_F(FrmCtlTest, StartUpPlacementPutsTheFrameOnTheAvailableAreasCorner)
{
    panel->show();
    // Placed after show(), when the size of the window's frame, which has to fit in the corner
    // along with the contents, is known.
    panel->PlaceInScreenCorner();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->frameGeometry().bottomRight(),
              QGuiApplication::primaryScreen()->availableGeometry().bottomRight());
}

// A panel shown first and given its controls afterwards shows the same
// controls and the same picture, and works the same.
TEST_F(FrmCtlTest, ControlsMadeAfterTheWindowIsShownShowAsMadeWithIt)
{
    // Gives the names in child order, and the lists are compared in that order, so the later made
    // panel must also stack its controls alike. Windows owned by the panel are left out, as they
    // are no part of its picture.
    const auto visible = [this] {
        QStringList names;
        for (const QWidget *child : panel->findChildren<QWidget *>()) {
            if (child->isVisible() && !child->isWindow()) {
                names << child->objectName();
            }
        }
        return names;
    };
    // Names and picture are kept as values before makePanel() replaces the panel they came from.
    const QStringList whole = visible();
    const QImage wholeShot = shot();
    makePanel(WindowContents::Later);
    EXPECT_EQ(visible(), whole);
    EXPECT_EQ(shot(), wholeShot);
    keys(QStringLiteral("R12"));
    EXPECT_EQ(panel->Label2(0)->text(), QStringLiteral("12"));
}

// The stored place the panel opened at, asked for again by the settings
// read, leaves it alone; not asked for again, it is told once.
TEST_F(FrmCtlTest, OpeningPlaceAskedAgainLeavesThePanelWhereItOpened)
{
    ControlPanelSettings stored;
    stored.ControlPanelLeft = 100 * 15;
    stored.ControlPanelTop = 200 * 15;
    panel->openAtStoredPlace(stored);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->frameGeometry().topLeft(), QPoint(100, 200));
    panel->move(120, 220); // as if framed somewhat off where it was asked to be
    // The stored place equals the one the panel was opened at, so the read counts it as already
    // done and does not pull the panel back to (100, 200). The same request also confirms the
    // opening, which is why nothing is left to take on the next line.
    EXPECT_FALSE(panel->SetCtrlDataInfo(stored));
    EXPECT_EQ(panel->pos(), QPoint(120, 220));
    EXPECT_FALSE(panel->takeUnconfirmedOpening());

    // No settings read follows this time, so the opening stays unconfirmed. Taking it clears it,
    // and a second call gets false.
    panel->openAtStoredPlace(stored);
    EXPECT_TRUE(panel->takeUnconfirmedOpening());
    EXPECT_FALSE(panel->takeUnconfirmedOpening());
}

TEST_F(FrmCtlTest, StoredValuesTheControlsRejectEndTheRead)
{
    struct Case {
        const char *what;
        // Spoils one field of settings that are otherwise valid, so the failure can only come from
        // that field.
        std::function<void(ControlPanelSettings &)> damage;
        int number;
        const char16_t *description;
    };
    // The speed may be 1 to 2000 and the wait 0 to 3000. A value of 70000 does not fit in 16 bits,
    // whose largest signed number is 32767, and fails with number 6 before the range is looked at;
    // 2001 fits and fails as out of range with 380.
    const Case cases[] = {
        {"speed below its range", [](ControlPanelSettings &p) { p.ScrollSpeed = 0; }, 380,
         u"プロパティの値が無効です。(HScroll1(0))"},
        {"speed above its range", [](ControlPanelSettings &p) { p.ScrollSpeed = 2001; }, 380,
         u"プロパティの値が無効です。(HScroll1(0))"},
        {"speed beyond 16 bits", [](ControlPanelSettings &p) { p.ScrollSpeed = 70000; }, 6,
         u"オーバーフローしました。"},
        {"wait below its range", [](ControlPanelSettings &p) { p.ScrollStartWait = -1; }, 380,
         u"プロパティの値が無効です。(HScroll1(1))"},
        {"no such input frame", [](ControlPanelSettings &p) { p.InputMode = 2; }, 340,
         u"コントロール配列の要素 '2' は存在しません。"},
        {"preview switch", [](ControlPanelSettings &p) { p.TicketPreviewShown = 3; }, 380,
         u"プロパティの値が無効です。(Check4)"},
        {"late-night switch", [](ControlPanelSettings &p) { p.LateNightFare = 5; }, 380,
         u"プロパティの値が無効です。(Check2)"},
    };
    for (const Case &c : cases) {
        // A failed read leaves behind what it had already applied, so a new panel keeps one case
        // from colouring the next.
        makePanel();
        ControlPanelSettings stored;
        stored.ControlPanelLeft = 150;
        c.damage(stored);
        const SettingsOutcome failure = panel->SetCtrlDataInfo(stored);
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->number, c.number) << c.what;
        EXPECT_EQ(failure->description, QString::fromUtf16(c.description)) << c.what;
        // What came before stays applied; the frame switch at the end did not run.
        EXPECT_EQ(panel->pos(), QPoint(10, 0)) << c.what;
        EXPECT_EQ(panel->InputMode(), 0) << c.what;
    }
}

// The input frame is sent to the back last: an InputMode with no frame fails
// there, after both switches took their stored values.
TEST_F(FrmCtlTest, InputModeWithNoFrameFailsAfterTheSwitchesAreSet)
{
    // Only 0 and 1 name a frame. The modes tried are one far above, one negative and the first
    // past the end. The negative one matters because a check of the upper bound alone would let it
    // through.
    for (const qint16 mode : {qint16(5), qint16(-1), qint16(2)}) {
        makePanel();
        ControlPanelSettings stored;
        stored.InputMode = mode;
        stored.TicketPreviewShown = 1;
        stored.LateNightFare = 1;
        const SettingsOutcome failure = panel->SetCtrlDataInfo(stored);
        ASSERT_TRUE(failure) << mode;
        EXPECT_EQ(failure->number, 340) << mode;
        EXPECT_TRUE(panel->Check4()->isChecked()) << mode;
        EXPECT_EQ(panel->width(), PreviewWindowToggle::OpenClientWidth) << mode; // the preview opened
        EXPECT_TRUE(panel->LateNightFare()) << mode;
        EXPECT_EQ(panel->InputMode(), 0) << mode; // the frame in use stays
        EXPECT_TRUE(shows(panel->Frame1(1), QPoint(60, 100))) << mode;
    }
}

// The options are modal to the whole program, so board and panel are both disabled while the
// dialog runs and enabled again after it.
TEST_F(FrmCtlTest, OptionsDisableBothWindowsThenRedrawTheStopName)
{
    bool boardEnabledMeanwhile = true;
    bool panelEnabledMeanwhile = true;
    // Runs in place of showing the dialog, the only moment at which the windows can be seen
    // disabled. Both flags start as true, so a hook that is never called fails the test.
    modal.onDialog = [&](QDialog *) {
        boardEnabledMeanwhile = form->isEnabled();
        panelEnabledMeanwhile = panel->isEnabled();
        return 1;
    };
    click(panel->Command4());
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(modal.dialogs.front(), &options);
    EXPECT_FALSE(boardEnabledMeanwhile);
    EXPECT_FALSE(panelEnabledMeanwhile);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    // No route: the stop-name display is left empty.
    EXPECT_EQ(board->names, (QStringList{QString(), QString()}));

    // Route 12 starts at its first stop, S1; one step forward brings S2 to the display.
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    click(panel->Command2(1));
    // Dropped so that only what the options dialog causes is compared: the display is emptied
    // first, then given the current stop's name again.
    board->names.clear();
    click(panel->Command4());
    EXPECT_EQ(board->names, (QStringList{QString(), QStringLiteral("S2")}));
    // The run's own controls keep their state.
    EXPECT_TRUE(panel->Command2(0)->isEnabled());
    EXPECT_FALSE(panel->cmdTapeNext()->isEnabled());
}

TEST_F(FrmCtlTest, OptionsDialogKeptAsAChildWindowOfThePanelStaysUsable)
{
    // Kept off the task bar by being a window of the panel's, the dialog
    // must not be disabled with the panel.
    options.setParent(panel.get(), options.windowFlags());
    bool dialogEnabledMeanwhile = false;
    bool panelEnabledMeanwhile = true;
    modal.onDialog = [&](QDialog *dialog) {
        dialogEnabledMeanwhile = dialog->isEnabled();
        panelEnabledMeanwhile = panel->isEnabled();
        return 1;
    };
    click(panel->Command4());
    EXPECT_TRUE(dialogEnabledMeanwhile);
    EXPECT_FALSE(panelEnabledMeanwhile);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(options.isEnabled());
    // Taken from the panel again, since a widget deletes its children when it is destroyed and
    // this dialog belongs to the fixture.
    options.setParent(nullptr);
}

TEST_F(FrmCtlTest, VersionBoxText)
{
    // A year other than the test clock's shows that the text uses the year it is given.
    const QStringList lines = frmCtl::VersionText(QStringLiteral("T52-000"), 2031).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("機種：T52-000"));
    EXPECT_EQ(lines[1], QStringLiteral("バージョン：4.0.0  ServiceRelease 1"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_FALSE(lines[3].isEmpty());
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("2031")));

    click(panel->Command8());
    ASSERT_EQ(modal.versionTexts.size(), 1);
    // The version text, then (after a blank line) the panel's keys.
    const QString version = frmCtl::VersionText(QStringLiteral("T52-000"), clock.now().date().year());
    EXPECT_TRUE(version.endsWith(QStringLiteral("2026")));
    EXPECT_EQ(modal.versionTexts[0], version + QStringLiteral("\r\n\r\n") + PanelKeys::helpText());
    // The exact log: the board is disabled before the box and enabled after it, and nothing else
    // happens.
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("BoardEnabled(0)"), QStringLiteral("BoardEnabled(1)")}));
}

TEST_F(FrmCtlTest, QuitAnsweredNoLeavesEverythingRunning)
{
    // Answers are queued ahead, because the message is asked and answered inside close().
    modal.messageAnswers.push_back(MessageAnswer::No);
    EXPECT_FALSE(panel->close());
    ASSERT_EQ(modal.messages.size(), 1u);
    const MessageRequest &asked = modal.messages.front();
    EXPECT_EQ(asked.text, QStringLiteral("Mirekaを終了しますか？"));
    EXPECT_EQ(asked.caption, QStringLiteral("Mirekaの終了確認"));
    EXPECT_EQ(asked.icon, MessageIcon::Question);
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(panel->isVisible());
    // None of the shutdown steps may have begun before the answer is known.
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(panel->KeyRegions(0), frmCtl::keyRegion());
    // Still working.
    key(4);
    EXPECT_EQ(panel->Label2(2)->text(), QStringLiteral("4"));
}

TEST_F(FrmCtlTest, QuitAnsweredYesShutsDownInOrder)
{
    bool regionsGoneAtWrite = false;
    // Called while the settings are being written, in the middle of the shutdown. The flag starts
    // as false and is raised only in here, so a write that never happens fails the test too; one
    // key with a region left turns it back to false.
    shutdown.onWrite = [&] {
        regionsGoneAtWrite = true;
        for (int i = 0; i < 12; ++i) {
            regionsGoneAtWrite = regionsGoneAtWrite && panel->KeyRegions(i).isEmpty();
        }
    };
    modal.messageAnswers.push_back(MessageAnswer::Yes);
    EXPECT_TRUE(panel->close());
    // The whole order is fixed: the stop name is cleared, the key regions go, sounds and speech
    // are let go, and only then are the settings written and the program ended.
    EXPECT_EQ(log.calls,
              (QStringList{QStringLiteral("SetChimei()"), QStringLiteral("DeleteRgn"), QStringLiteral("CloseAllSounds"),
                           QStringLiteral("ReleaseSpeechComponent"), QStringLiteral("WriteSettingsFile"),
                           QStringLiteral("EndProgram")}));
    EXPECT_TRUE(regionsGoneAtWrite);
    EXPECT_FALSE(panel->isVisible());
    // Closing once more (the program's end closing every window) asks nothing.
    panel->show();
    // The panel remembers that the quit was agreed to, so a later close passes without a second
    // question.
    EXPECT_TRUE(panel->close());
    EXPECT_EQ(modal.messages.size(), 1u);
}

TEST_F(FrmCtlTest, BacklightButtonsSwitchTheBoard)
{
    // Reads the colour anew at each call, as the palette changes with the backlight.
    const auto labelColor = [&] { return form->lblSeiriNum(1)->palette().color(QPalette::WindowText); };
    click(panel->Option4(1));
    EXPECT_EQ(panel->SelectedBacklight(), 1);
    EXPECT_FALSE(panel->Option4(0)->isChecked());
    EXPECT_EQ(labelColor(), QColor(0xC0, 0xFF, 0xC0));
    click(panel->Option4(0));
    EXPECT_EQ(labelColor(), QColor(Qt::white));
    EXPECT_EQ(panel->SelectedBacklight(), 0);
}

TEST_F(FrmCtlTest, AnnouncementButtonsSpeakAndStep)
{
    speechPresent = true;
    makePanel();
    // Written before the route is set, as entering route 12 is what makes the panel look for its
    // file. The middle field tells whether speaking a row also steps to the next stop: 0 for the
    // first row, 1 for the second.
    writeFile(QStringLiteral("12tp.csv"),
              cp932::fromUnicode(QStringLiteral("一つ目です,0,0\r\n二つ目です,1,0\r\n三つ目です,0,0\r\n")));
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_TRUE(panel->grpVel_Tape()->isEnabled());
    EXPECT_TRUE(panel->cmdTapeNext()->isEnabled());

    log.calls.clear();
    click(panel->cmdTapeNext());
    EXPECT_EQ(log.matching(QStringLiteral("Speak")), QStringList{QStringLiteral("Speak(一つ目です)")});
    // The first row only speaks, so the stop stays where it was.
    EXPECT_EQ(state.StopIndex, 0);
    // Row 2 says to step: the data-forward step with its sound follows.
    click(panel->cmdTapeNext());
    EXPECT_EQ(log.matching(QStringLiteral("Speak")).last(), QStringLiteral("Speak(二つ目です)"));
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(cell(30), DigitValue(qint16(fare(2, 30))));
    EXPECT_EQ(board->names.last(), QStringLiteral("S2"));

    click(panel->cmdTapeStop());
    EXPECT_EQ(log.calls.last(), QStringLiteral("Cancel"));
    click(panel->cmdTapeSet());
    EXPECT_EQ(log.calls.last(), QStringLiteral("VoiceDialog(frmCtl,音声の調節)"));

    // The display clear disables the frame; its release enables it again.
    click(panel->Check1());
    // The same button clears and releases: the first click checks it, the second unchecks it.
    EXPECT_FALSE(panel->grpVel_Tape()->isEnabled());
    click(panel->Check1());
    EXPECT_TRUE(panel->grpVel_Tape()->isEnabled());
}

TEST_F(FrmCtlTest, PreviewSwitchAndTheCompanyGoingToTheTicket)
{
    click(panel->Check4());
    EXPECT_EQ(panel->width(), PreviewWindowToggle::OpenClientWidth);
    EXPECT_EQ(panel->Check4()->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    click(panel->Check4());
    EXPECT_EQ(panel->width(), frmCtl::ClientWidth);

    // Switched on before the route is entered, so that setting the route already draws a ticket.
    settings.ticketPreviewOn = true;
    EXPECT_EQ(panel->Combo1ListIndex(), -1);
    setRouteByKeys(QStringLiteral("12"), QStringLiteral("1"));
    // back() on an empty container is undefined, so the test stops here if nothing was drawn.
    ASSERT_FALSE(bridge.draws.empty());
    EXPECT_EQ(bridge.draws.back().stopName, QStringLiteral("S1"));
    // With no company chosen the combo box's -1 is handed on as it is and not turned into the
    // first company.
    EXPECT_EQ(bridge.draws.back().companyIndex, -1);

    panel->ticketPreview()->addCompanies({QStringLiteral("A交通"), QStringLiteral("B交通")});
    panel->ticketPreview()->Combo1()->setCurrentIndex(1);
    // The step forward draws the next ticket, which picks up the company chosen since the last
    // one.
    click(panel->Command2(1));
    EXPECT_EQ(bridge.draws.back().stopName, QStringLiteral("S2"));
    EXPECT_EQ(bridge.draws.back().companyIndex, 1);
    EXPECT_EQ(bridge.draws.back().route, 12);
}

} // namespace
} // namespace mireka
