// The options dialog through its real controls: what it shows, how it
// reacts to clicks, the choosers, OK, and the copy of its settings to and
// from the Settings record.
#include "fakeoptiontargets.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include "controls/digit/vel_degit.h"
#include "controls/widgets/colorbutton.h"
#include "settings/options/frmoption.h"
#include "settings/options/optionlayout.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

namespace mireka {
namespace {

using test::FakeModalHost;
using test::FakeOptionTargets;
using test::ManualClock;

// The six parts the dialog holds, with a value of its own in every field
// (all of them values the controls accept).
Settings dialogSettings()
{
    Settings s;
    s.Folders = {QStringLiteral("/data/運賃"), QStringLiteral("/data/放送")};
    PanelSettings &p = s.Panel;
    p.TicketNumberAutoDisplay = 0;
    p.TicketNumberColorOff = 0x010203;
    p.TicketNumberColorOn1 = 0x040506;
    p.TicketNumberColorOn2 = 0x070809;
    p.TicketNumberStyle = 7;
    p.TicketNumberZeroPad = 1;
    p.PanelAutoAssign = 0;
    p.PanelIndividual = -1;
    p.PanelOffBuiltIn = 0;
    p.PanelOffUser = -1;
    p.PanelOn1BuiltIn = -1;
    p.PanelOn1User = 0;
    p.PanelOn2BuiltIn = 0;
    p.PanelOn2User = -1;
    p.PanelOffPicture = QStringLiteral("/p/off.bmp");
    p.PanelOn1Picture = QStringLiteral("/p/on1.gif");
    p.PanelOn2Picture = QStringLiteral("/p/オン2.jpg");
    DigitSettings &d = s.Digits;
    d.DigitBackColor = 0x101010;
    d.DigitUnlitColor = 0x202020;
    d.DigitLitColor = 0x303030;
    d.InfoStopOrderOn = 1;
    d.InfoStopOrderCell = 29;
    d.InfoStopOrderFromZero = 1;
    d.InfoTicketNumberOn = 1;
    d.InfoTicketNumberCell = 5;
    d.InfoRouteNumberOn = 0;
    d.InfoRouteNumberCell = 7;
    d.InfoColumnOn = 1;
    d.InfoColumnIndex = 149;
    d.InfoColumnCell = 12;
    StopNameSettings &n = s.StopName;
    n.StopNameBackColor = 0x111111;
    n.StopNameForeColor = 0x222222;
    n.StopNameFontMode = 4;
    n.StopNameBold = 1;
    n.NextPrefixMode = 2;
    n.NextPrefixColor = 0x333333;
    n.NextPrefixFontMode = 3;
    n.NextPrefixBold = 1;
    SoundSettings &o = s.Sound;
    o.RouteSetSound = QStringLiteral("/s/系統.wav");
    o.ResetSound = QStringLiteral("/s/reset.wav");
    o.StepSoundAlways = 0;
    o.StepSoundByColumn = -1;
    o.StepSoundSync = -1;
    o.StepSoundAsync = 0;
    o.StepSound = QStringLiteral("/s/step.mp3");
    o.StepSoundColumn = 99;
    o.StepSound1 = QStringLiteral("/s/1.wav");
    o.StepSound2 = QStringLiteral("/s/2.wav");
    o.StepSound3 = QStringLiteral("/s/3.mid");
    o.PreBroadcastSoundAlways = 0;
    o.PreBroadcastSoundByFlag = -1;
    o.PreBroadcastSoundSync = 0;
    o.PreBroadcastSoundAsync = -1;
    o.PreBroadcastSound = QStringLiteral("/s/pre.wav");
    o.PreBroadcastSound1 = QStringLiteral("/s/p1.wav");
    o.PreBroadcastSound2 = QStringLiteral("/s/p2.wav");
    o.PreBroadcastSound3 = QStringLiteral("/s/p3.wav");
    TicketPreviewSettings &t = s.TicketPreview;
    t.TicketPreviewOn = 1;
    t.TicketPluginPath = QStringLiteral("/opt/券.4SP");
    t.TicketDateEachPrint = 0;
    t.TicketDateAtRouteSet = 0;
    t.TicketDateFixed = -1;
    t.TicketFixedDate = QStringLiteral("2008/04/01");
    return s;
}

void expectSameDialogParts(const Settings &a, const Settings &b)
{
    EXPECT_EQ(a.Folders, b.Folders);
    EXPECT_EQ(a.Panel, b.Panel);
    EXPECT_EQ(a.Digits, b.Digits);
    EXPECT_EQ(a.StopName, b.StopName);
    EXPECT_EQ(a.Sound, b.Sound);
    EXPECT_EQ(a.TicketPreview, b.TicketPreview);
}

class FrmOptionTest : public ::testing::Test
{
protected:
    FrmOptionTest()
        : dialog(host, clock, customColors)
    {
        dialog.setTargets(&targets);
        dialog.show();
    }

    template<typename T>
    T *child(const QString &name)
    {
        T *w = dialog.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    template<typename T>
    T *child(const char *name)
    {
        return child<T>(QString::fromUtf8(name));
    }

    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    void click(const QString &name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    bool shown(const char *name) { return child<QWidget>(name)->isVisibleTo(&dialog); }
    bool enabled(const char *name) { return child<QWidget>(name)->isEnabled(); }

    FakeModalHost host;
    ManualClock clock;
    CustomColors customColors{};
    FakeOptionTargets targets;
    frmOption dialog;
};

TEST_F(FrmOptionTest, IsAFixedGreyDialogWithoutCloseBox)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(dialog.size(), QSize(638, 374));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowSystemMenuHint));
    const QImage picture = dialog.grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(3, 370)), QColor(0xC0, 0xC0, 0xC0));
}

// Every control of the design exists once, of its kind, in its container,
// at its place, with its caption.
TEST_F(FrmOptionTest, EveryControlIsAtItsPlaceWithItsCaption)
{
    for (const OptionControl &c : optionLayout()) {
        const QString name = QString::fromLatin1(c.name);
        const QList<QWidget *> found = dialog.findChildren<QWidget *>(name);
        ASSERT_EQ(found.size(), 1) << c.name;
        QWidget *w = found.first();
        const QString container = QString::fromLatin1(c.container);
        EXPECT_EQ(w->parentWidget()->objectName(), container.isEmpty() ? QStringLiteral("frmOption") : container) << c.name;
        EXPECT_EQ(w->geometry(), QRect(c.x, c.y, c.width, c.height)) << c.name;
        const QString caption = QString::fromUtf8(c.caption);
        switch (c.kind) {
        case OptionControlKind::Frame:
            EXPECT_EQ(qobject_cast<QGroupBox *>(w)->title(), caption) << c.name;
            break;
        case OptionControlKind::PushOption:
            EXPECT_TRUE(qobject_cast<QPushButton *>(w)->isCheckable()) << c.name;
            [[fallthrough]];
        case OptionControlKind::Button:
        case OptionControlKind::CheckBox:
        case OptionControlKind::OptionButton:
            EXPECT_EQ(qobject_cast<QAbstractButton *>(w)->text(), caption) << c.name;
            break;
        case OptionControlKind::Label:
        case OptionControlKind::TransparentLabel:
        case OptionControlKind::BandLabel:
            EXPECT_EQ(qobject_cast<QLabel *>(w)->text(), caption) << c.name;
            break;
        case OptionControlKind::ColorButton:
            EXPECT_NE(qobject_cast<ColorButton *>(w), nullptr) << c.name;
            break;
        case OptionControlKind::DropDown:
            EXPECT_FALSE(qobject_cast<QComboBox *>(w)->isEditable()) << c.name;
            break;
        case OptionControlKind::TextBox:
            EXPECT_NE(qobject_cast<QLineEdit *>(w), nullptr) << c.name;
            break;
        case OptionControlKind::DateLabel:
            EXPECT_EQ(qobject_cast<QLabel *>(w)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << c.name;
            break;
        case OptionControlKind::ListBox:
            EXPECT_NE(qobject_cast<QListWidget *>(w), nullptr) << c.name;
            break;
        case OptionControlKind::NotesBox:
            EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(w)->isReadOnly()) << c.name;
            break;
        case OptionControlKind::DigitCell:
            break;
        }
    }
}

// The captions whose blanks matter, spelt out here as they must read.
TEST_F(FrmOptionTest, CaptionsKeepTheirIdeographicSpaces)
{
    const QString ideo(QChar(0x3000));
    auto times = [](const QString &s, int n) { return s.repeated(n); };
    const QString sp(QLatin1Char(' '));
    EXPECT_EQ(child<QAbstractButton>("Option1(0)")->text(), QStringLiteral("運賃データと") + ideo + QStringLiteral("放送用データ"));
    EXPECT_EQ(child<QAbstractButton>("Option1(5)")->text(),
              times(ideo, 2) + QStringLiteral("整理券") + times(ideo, 3) + QStringLiteral("プレビュー"));
    EXPECT_EQ(child<QAbstractButton>("Check3(0)")->text(),
              QStringLiteral("停留所の順番（区間・個数）を、") + times(ideo, 6) + times(sp, 2) + QStringLiteral("コマ目に表示する。"));
    EXPECT_EQ(child<QAbstractButton>("Check3(1)")->text(),
              QStringLiteral("整理券番号を、") + times(sp, 2) + times(ideo, 6) + QStringLiteral("コマ目に表示する。"));
    EXPECT_EQ(child<QAbstractButton>("Check3(3)")->text(), QStringLiteral("データの") + times(ideo, 3) + times(sp, 2) +
                                                              times(ideo, 5) + QStringLiteral("列目の値を、") + times(sp, 2) +
                                                              times(ideo, 6) + QStringLiteral("コマ目に表示する。"));
    EXPECT_EQ(child<QLabel>("Label1(2)")->text(), QStringLiteral("運賃データの") + times(sp, 24) + times(ideo, 9) +
                                                      QStringLiteral("列目") + times(sp, 21) + QStringLiteral("のデータが、"));
    EXPECT_EQ(child<QGroupBox>("Frame1(4)")->title(),
              QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"));
}

TEST_F(FrmOptionTest, ListsAreFilledAsLoaded)
{
    for (int i = 0; i < 5; ++i) {
        QComboBox *box = child<QComboBox>(QStringLiteral("Combo4(%1)").arg(i));
        const int count = i == 4 ? 150 : 30;
        ASSERT_EQ(box->count(), count);
        EXPECT_EQ(box->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(box->itemText(count - 1), QString::number(count));
        EXPECT_EQ(box->currentIndex(), 0);
    }
    QComboBox *combo1 = child<QComboBox>("Combo1");
    EXPECT_EQ(combo1->count(), 150);
    EXPECT_EQ(combo1->currentIndex(), 0);

    QComboBox *combo2 = child<QComboBox>("Combo2");
    ASSERT_EQ(combo2->count(), 12);
    EXPECT_EQ(combo2->currentIndex(), 0);
    EXPECT_EQ(combo2->itemText(0), QStringLiteral("1,2,3... 30 （既定の表示）"));
    EXPECT_EQ(combo2->itemText(1), QStringLiteral("0,1,2... 29"));
    EXPECT_EQ(combo2->itemText(11), QStringLiteral("(無地)、2,3... 30"));

    const struct {
        const char *name;
        QStringList items;
    } lists[] = {
        {"Combo3",
         {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
          QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")}},
        {"Combo6",
         {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
          QStringLiteral("「次は」を表示（同じ大きさ）")}},
        {"Combo5",
         {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"), QStringLiteral("すべて明朝体"),
          QStringLiteral("「は」だけゴシック体")}},
    };
    for (const auto &list : lists) {
        QComboBox *box = child<QComboBox>(list.name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            items << box->itemText(i);
        }
        EXPECT_EQ(items, list.items) << list.name;
        EXPECT_EQ(box->currentIndex(), -1) << list.name;
    }
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("2026/04/01"));
}

TEST_F(FrmOptionTest, StartsWithTheDefaultsOfAStartWithoutFile)
{
    Settings read;
    read.Folders.FareDataFolder = QStringLiteral("junk");
    dialog.GetOptionInfo(read);
    Settings expected;
    expected.TicketPreview.TicketFixedDate = QStringLiteral("2026/04/01");
    expectSameDialogParts(read, expected);

    EXPECT_EQ(dialog.currentPage(), 0);
    EXPECT_TRUE(child<QAbstractButton>("Option1(0)")->isChecked());
    EXPECT_TRUE(child<QAbstractButton>("Option5(1)")->isChecked());
    EXPECT_TRUE(enabled("Frame3"));
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)", "Frame10", "Frame7"}) {
        EXPECT_FALSE(shown(frame)) << frame;
        EXPECT_FALSE(enabled(frame)) << frame;
    }
    for (const char *control : {"Combo4(0)", "Check3(4)", "Combo4(1)", "Combo4(2)", "Combo4(3)", "Combo4(4)"}) {
        EXPECT_FALSE(enabled(control)) << control;
    }
    EXPECT_EQ(child<ColorButton>("Command5(0)")->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(child<ColorButton>("Command8(2)")->BackColor(), 0x72D2F8u);
    EXPECT_TRUE(targets.log.isEmpty()) << "loading reaches nothing outside the dialog";
}

TEST_F(FrmOptionTest, StartUpValuesGoIntoTheirControls)
{
    StartDefaultsOptions &start = dialog;
    start.setTicketNumberAutoDisplay(0);
    start.setTicketNumberColors(0x000001, 0x000002, 0x000003);
    EXPECT_EQ(dialog.TicketNumberAutoDisplay(), 0);
    EXPECT_FALSE(enabled("Frame3"));
    EXPECT_EQ(dialog.TicketNumberColorOff(), 0x000001u);
    EXPECT_EQ(dialog.TicketNumberColorOn1(), 0x000002u);
    EXPECT_EQ(dialog.TicketNumberColorOn2(), 0x000003u);
    start.setTicketNumberAutoDisplay(1);
    EXPECT_TRUE(enabled("Frame3"));
    EXPECT_TRUE(targets.log.isEmpty());
}

TEST_F(FrmOptionTest, PageButtonsBringTheirPageToTheFront)
{
    for (int i : {3, 1, 5, 0, 4, 2}) {
        click(QStringLiteral("Option1(%1)").arg(i));
        EXPECT_EQ(dialog.currentPage(), i);
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(child<QWidget>(QStringLiteral("Frame1(%1)").arg(j))->isVisibleTo(&dialog), i == j) << i << j;
        }
        EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("Option1(%1)").arg(i))->isChecked());
    }
    click("Option1(4)");
    click("Option5(0)");
    EXPECT_EQ(dialog.currentSoundPage(), 0);
    EXPECT_TRUE(shown("Frame2(0)"));
    EXPECT_FALSE(shown("Frame2(1)"));
    click("Option5(1)");
    EXPECT_EQ(dialog.currentSoundPage(), 1);
    EXPECT_TRUE(shown("Frame2(1)"));
    EXPECT_FALSE(shown("Frame2(0)"));
}

TEST_F(FrmOptionTest, Check1EnablesFrame3AndKeepsItsValues)
{
    click("Option1(1)");
    child<QComboBox>("Combo2")->setCurrentIndex(5);
    click("Check2");
    click("Check1");
    EXPECT_EQ(dialog.TicketNumberAutoDisplay(), 0);
    EXPECT_FALSE(enabled("Frame3"));
    EXPECT_FALSE(enabled("Combo2"));
    EXPECT_EQ(dialog.TicketNumberStyle(), 5);
    EXPECT_EQ(dialog.TicketNumberZeroPad(), 1);
    click("Check1");
    EXPECT_EQ(dialog.TicketNumberAutoDisplay(), 1);
    EXPECT_TRUE(enabled("Frame3"));
}

TEST_F(FrmOptionTest, InfoDigitBoxesEnableTheirLists)
{
    click("Option1(2)");
    const struct {
        const char *box;
        std::vector<const char *> follow;
    } rules[] = {
        {"Check3(0)", {"Combo4(0)", "Check3(4)"}},
        {"Check3(1)", {"Combo4(1)"}},
        {"Check3(2)", {"Combo4(2)"}},
        {"Check3(3)", {"Combo4(3)", "Combo4(4)"}},
    };
    for (const auto &rule : rules) {
        for (const char *f : rule.follow) {
            if (QComboBox *list = dialog.findChild<QComboBox *>(QString::fromLatin1(f))) {
                list->setEnabled(true);
                list->setCurrentIndex(3);
                list->setEnabled(false);
            }
        }
        click(rule.box);
        for (const char *f : rule.follow) {
            EXPECT_TRUE(enabled(f)) << rule.box << " " << f;
        }
        click(rule.box);
        for (const char *f : rule.follow) {
            EXPECT_FALSE(enabled(f)) << rule.box << " " << f;
            if (QComboBox *list = dialog.findChild<QComboBox *>(QString::fromLatin1(f))) {
                EXPECT_EQ(list->currentIndex(), 3) << f << " keeps its selection";
            }
        }
    }
    click("Check3(0)");
    click("Check3(4)");
    EXPECT_EQ(dialog.InfoStopOrderFromZero(), 1);
    EXPECT_TRUE(enabled("Combo4(0)")) << "Check3(4) touches nothing else";
}

TEST_F(FrmOptionTest, IndividualPanelsShowThePictureFrames)
{
    click("Option1(1)");
    click("Option3(1)");
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)"}) {
        EXPECT_TRUE(shown(frame)) << frame;
        EXPECT_TRUE(enabled(frame)) << frame;
    }
    EXPECT_EQ(dialog.PanelAutoAssign(), 0);
    EXPECT_EQ(dialog.PanelIndividual(), -1);
    click("Option3(6)");
    child<QLineEdit>("txtSelectPanel(0)")->setText(QStringLiteral("/p/mine.gif"));
    EXPECT_EQ(dialog.PanelOffUser(), -1);
    EXPECT_EQ(dialog.PanelOffBuiltIn(), 0);
    click("Option3(0)");
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)"}) {
        EXPECT_FALSE(shown(frame)) << frame;
        EXPECT_FALSE(enabled(frame)) << frame;
    }
    EXPECT_EQ(dialog.PanelOffUser(), -1);
    EXPECT_EQ(dialog.PanelOffPicture(), QStringLiteral("/p/mine.gif"));
}

TEST_F(FrmOptionTest, TicketPreviewBoxShowsItsFrames)
{
    click("Option1(5)");
    click("chkUseSeiriPrev");
    EXPECT_TRUE(shown("Frame10") && enabled("Frame10") && shown("Frame7") && enabled("Frame7"));
    click("chkUseSeiriPrev");
    EXPECT_FALSE(shown("Frame10") || enabled("Frame10") || shown("Frame7") || enabled("Frame7"));
}

TEST_F(FrmOptionTest, FolderChooserFillsItsTextBox)
{
    host.folderAnswers = {QStringLiteral("/data/fare")};
    click("Command3(0)");
    EXPECT_EQ(dialog.FareDataFolder(), QStringLiteral("/data/fare"));
    EXPECT_EQ(host.folderDialogTitles, QStringList{QStringLiteral("フォルダーを選択してください")});
    click("Command3(0)"); // cancelled
    EXPECT_EQ(dialog.FareDataFolder(), QStringLiteral("/data/fare"));
    host.folderAnswers = {QStringLiteral("/data/tp")};
    click("Command3(1)");
    EXPECT_EQ(dialog.BroadcastDataFolder(), QStringLiteral("/data/tp"));
    EXPECT_EQ(dialog.FareDataFolder(), QStringLiteral("/data/fare"));
}

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST_F(FrmOptionTest, OpenFolderAsksTheDesktopAndFailsSilently)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    click("Command10(0)"); // empty: nothing to open
    child<QLineEdit>("Text2(1)")->setText(QStringLiteral("/data/放送"));
    click("Command10(1)");
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/data/放送"))});
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FrmOptionTest, FileChoosersUseTheirFiltersAndTitles)
{
    const QChar nul(0);
    const QString sounds = QStringLiteral("Waveサウンド(*.wav)") + nul + QStringLiteral("*.wav") + nul +
                           QStringLiteral("MP3サウンド(*.mp3)") + nul + QStringLiteral("*.mp3") + nul +
                           QStringLiteral("MIDIシーケンス(*.mid)") + nul + QStringLiteral("*.mid") + nul + nul;
    const QString pictures = QStringLiteral("ビットマップ(*.bmp)") + nul + QStringLiteral("*.bmp") + nul +
                             QStringLiteral("GIF画像(*.gif)") + nul + QStringLiteral("*.gif") + nul +
                             QStringLiteral("JPEG画像(*.jpg)") + nul + QStringLiteral("*.jpg") + nul + nul;
    click("Option1(4)");
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        const QString path = QStringLiteral("/s/%1.wav").arg(i);
        host.fileAnswers = {path};
        QPushButton *button = child<QPushButton>(QStringLiteral("cmdSelectSound(%1)").arg(i));
        button->click();
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtSelectSound(%1)").arg(i))->text(), path) << i;
        EXPECT_EQ(host.fileDialogTitles.last(), QStringLiteral("サウンドの選択"));
        EXPECT_EQ(host.fileDialogFilters.last(), sounds);
        button->click(); // cancelled: kept
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtSelectSound(%1)").arg(i))->text(), path) << i;
    }
    EXPECT_EQ(dialog.StepSound3(), QStringLiteral("/s/10.wav"));
    EXPECT_EQ(dialog.PreBroadcastSound(), QStringLiteral("/s/3.wav"));

    click("Option1(1)");
    click("Option3(1)"); // the picture choosers are in the frames it shows
    for (int i = 0; i < 3; ++i) {
        host.fileAnswers = {QStringLiteral("/p/%1.gif").arg(i)};
        child<QPushButton>(QStringLiteral("Command6(%1)").arg(i))->click();
        EXPECT_EQ(host.fileDialogTitles.last(), QStringLiteral("パネル画像の選択"));
        EXPECT_EQ(host.fileDialogFilters.last(), pictures);
    }
    EXPECT_EQ(dialog.PanelOffPicture(), QStringLiteral("/p/0.gif"));
    EXPECT_EQ(dialog.PanelOn2Picture(), QStringLiteral("/p/2.gif"));
}

// A chooser that also changes a custom slot, as the real one may.
class CustomColorHost : public FakeModalHost
{
public:
    int chooseColor(QWidget *owner, std::uint32_t &color, CustomColors &custom) override
    {
        offered.push_back(color);
        custom[16] = 0x00ABCDEF;
        return FakeModalHost::chooseColor(owner, color, custom);
    }
    std::vector<std::uint32_t> offered;
};

TEST(FrmOptionColors, ColourButtonsTakeAConfirmedColourAndShareTheCustomSlots)
{
    CustomColorHost host;
    ManualClock clock;
    CustomColors custom{};
    FakeOptionTargets targets;
    frmOption dialog(host, clock, custom);
    dialog.setTargets(&targets);
    dialog.show();

    const struct {
        const char *button;
        std::function<Rgb()> setting;
    } buttons[] = {
        {"Command5(0)", [&] { return dialog.TicketNumberColorOff(); }},
        {"Command5(1)", [&] { return dialog.TicketNumberColorOn1(); }},
        {"Command5(2)", [&] { return dialog.TicketNumberColorOn2(); }},
        {"Command8(0)", [&] { return dialog.DigitBackColor(); }},
        {"Command8(1)", [&] { return dialog.DigitUnlitColor(); }},
        {"Command8(2)", [&] { return dialog.DigitLitColor(); }},
        {"Command9(0)", [&] { return dialog.StopNameBackColor(); }},
        {"Command9(1)", [&] { return dialog.StopNameForeColor(); }},
        {"Command9(2)", [&] { return dialog.NextPrefixColor(); }},
    };
    Rgb next = 0x000100;
    for (const auto &b : buttons) {
        ColorButton *button = dialog.findChild<ColorButton *>(QString::fromLatin1(b.button));
        ASSERT_NE(button, nullptr);
        const Rgb before = button->BackColor();
        button->click(); // cancelled
        EXPECT_EQ(b.setting(), before) << b.button;
        EXPECT_EQ(host.offered.back(), before) << b.button << ": the chooser starts from the button's colour";
        host.colorAnswers = {++next};
        button->click();
        EXPECT_EQ(b.setting(), next) << b.button;
        EXPECT_EQ(button->BackColor(), next);
    }
    EXPECT_EQ(custom[16], 0x00ABCDEFu);
    EXPECT_TRUE(targets.log.isEmpty()) << "the board changes on OK only";
}

TEST_F(FrmOptionTest, DigitColourShowsAtOnceInThePreviewOnly)
{
    Vel_Degit *preview = child<Vel_Degit>("Vel_Degit1");
    EXPECT_EQ(preview->Value().text(), QStringLiteral("123"));
    EXPECT_FALSE(preview->UserSet());
    auto contains = [](const QImage &picture, QColor colour) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (QColor(picture.pixel(x, y)) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    click("Option1(2)");
    host.colorAnswers = {0x0000FF, 0x00FF00}; // red background, green lit segments
    click("Command8(0)");
    click("Command8(2)");
    const QImage picture = preview->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(1, 1)), QColor(255, 0, 0));
    EXPECT_TRUE(contains(picture, QColor(0, 255, 0))) << "the digits 123 light in the new colour";
    EXPECT_EQ(preview->BackColor(), 0x0000FFu);
    EXPECT_EQ(preview->BaseForeColor(), 0x969696u);
    EXPECT_EQ(preview->DegitForeColor(), 0x00FF00u);
    EXPECT_TRUE(targets.log.isEmpty());
}

TEST_F(FrmOptionTest, OkAppliesEverythingInOrderAndHides)
{
    click("Option1(3)");
    child<QComboBox>("Combo6")->setCurrentIndex(1);
    targets.backlight = 1;
    click("Command4");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    QStringList expected{QStringLiteral("setTicketNumbersVisible(true)"), QStringLiteral("SeirikenNumSet(0,0)"),
                         QStringLiteral("setTicketNumberColor(c0ffc0)")};
    auto cell = [&](const QString &name) {
        expected << name + QStringLiteral(".BackColor=808080") << name + QStringLiteral(".BaseForeColor=969696")
                 << name + QStringLiteral(".DegitForeColor=72d2f8");
    };
    for (int n = 1; n <= 30; ++n) {
        cell(QStringLiteral("Degit(%1)").arg(n));
    }
    cell(QStringLiteral("TimeDegit(0)"));
    cell(QStringLiteral("TimeDegit(1)"));
    expected << QStringLiteral("ChimeiCtl.BackColor=808080") << QStringLiteral("ChimeiCtl.ForeColor=00ffff")
             << QStringLiteral("ChimeiCtl.FontMode=-1") << QStringLiteral("ChimeiCtl.FontBold=false")
             << QStringLiteral("ChimeiCtl.TsugiwaMode=1") << QStringLiteral("ChimeiCtl.TsugiwaColor=00ffff")
             << QStringLiteral("ChimeiCtl.TsugiwaFontMode=-1") << QStringLiteral("ChimeiCtl.TsugiwaBold=false")
             << QStringLiteral("Option4_Click(1)");
    EXPECT_EQ(targets.log, expected);

    // Shown again: the same page, the same values.
    dialog.show();
    EXPECT_EQ(dialog.currentPage(), 3);
    EXPECT_EQ(dialog.NextPrefixMode(), 1);
}

// A path the settings file cannot hold (a character without code page 932
// form would come back as '?') is refused at OK, typed or chosen: the field
// gets its old value back, a message names the field and the characters, and
// the dialog stays open with nothing applied.
TEST_F(FrmOptionTest, OkRefusesPathsTheSettingsFileCannotHold)
{
    struct Case {
        const char *control;
        const char *chooser; // null: typed
        const char16_t *field;
    };
    static const Case cases[] = {
        {"Text2(0)", "Command3(0)", u"運賃データのフォルダー"},
        {"Text2(1)", nullptr, u"放送用データのフォルダー"},
        {"txtSelectPanel(0)", "Command6(0)", u"バックライトOFF時の画像"},
        {"txtSelectPanel(1)", nullptr, u"ON1の画像"},
        {"txtSelectPanel(2)", "Command6(2)", u"ON2の画像"},
        {"txtSelectSound(0)", "cmdSelectSound(0)", u"系統設定時のサウンド"},
        {"txtSelectSound(1)", nullptr, u"リセット時のサウンド"},
        {"txtSelectSound(7)", "cmdSelectSound(7)", u"送り・戻し時のサウンド"},
        {"txtSelectSound(8)", "cmdSelectSound(8)", u"送り・戻し時のサウンド（「1」の場合）"},
        {"txtSelectSound(9)", nullptr, u"送り・戻し時のサウンド（「2」の場合）"},
        {"txtSelectSound(10)", "cmdSelectSound(10)", u"送り・戻し時のサウンド（「3」の場合）"},
        {"txtSelectSound(3)", "cmdSelectSound(3)", u"放送前のサウンド"},
        {"txtSelectSound(4)", nullptr, u"放送前のサウンド（「1」の場合）"},
        {"txtSelectSound(5)", "cmdSelectSound(5)", u"放送前のサウンド（「2」の場合）"},
        {"txtSelectSound(6)", "cmdSelectSound(6)", u"放送前のサウンド（「3」の場合）"},
        {"txtSeiriPlgDir", nullptr, u"整理券プラグイン"},
    };
    ASSERT_FALSE(dialog.SetOptionInfo(dialogSettings()));
    const QString unsavable = QStringLiteral("/tmp/café");
    for (const Case &c : cases) {
        QLineEdit *box = child<QLineEdit>(c.control);
        const QString old = box->text();
        ASSERT_FALSE(old.isEmpty()) << c.control;
        if (c.chooser) {
            host.folderAnswers = {unsavable};
            host.fileAnswers = {unsavable};
            child<QPushButton>(c.chooser)->click();
        } else {
            box->clear();
            QTest::keyClicks(box, QStringLiteral("/tmp/caf"));
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
        }
        ASSERT_EQ(box->text(), unsavable) << c.control;

        host.messages.clear();
        targets.log.clear();
        click("Command4");
        ASSERT_EQ(host.messages.size(), 1u) << c.control;
        EXPECT_TRUE(host.messages[0].text.endsWith(QStringLiteral("\r\n%1：「é」(U+00E9)").arg(QString::fromUtf16(c.field))))
            << host.messages[0].text.toStdString();
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(box->text(), old) << c.control;
        EXPECT_TRUE(dialog.isVisible()) << c.control;
        EXPECT_FALSE(targets.log.contains(QStringLiteral("setTicketNumbersVisible(false)"))) << c.control;
    }

    // With the old values back, OK applies and hides.
    host.messages.clear();
    click("Command4");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(dialog.isVisible());
    Settings now;
    dialog.GetOptionInfo(now);
    expectSameDialogParts(now, dialogSettings());
}

TEST_F(FrmOptionTest, OkTakesPathsTheSettingsFileCanHold)
{
    // What a settings file gave (here text that was not code page 932 in it)
    // is not the operator's doing, and goes back to the file as it came.
    Settings s = dialogSettings();
    s.Folders.FareDataFolder = QString::fromUtf16(u"/data/�");
    ASSERT_FALSE(dialog.SetOptionInfo(s));
    child<QLineEdit>("Text2(1)")->setText(QStringLiteral("/data/ｳﾝﾁﾝ/①運賃"));
    click("Command4");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.BroadcastDataFolder(), QStringLiteral("/data/ｳﾝﾁﾝ/①運賃"));

    // Two refused at once: one message naming both; the plug-in that was
    // loaded when chosen is replaced by the old one again.
    dialog.show();
    child<QLineEdit>("Text2(0)")->setText(QStringLiteral("/ü"));
    child<QLineEdit>("txtSeiriPlgDir")->setText(QString::fromUtf16(u"/🚌.4SP"));
    targets.log.clear();
    click("Command4");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("運賃データのフォルダー：「ü」(U+00FC)")));
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("整理券プラグイン：「🚌」(U+1F68C)")));
    EXPECT_EQ(dialog.FareDataFolder(), s.Folders.FareDataFolder);
    EXPECT_EQ(dialog.TicketPluginPath(), s.TicketPreview.TicketPluginPath);
    EXPECT_EQ(targets.log, QStringList{QStringLiteral("SetPlgin(/opt/券.4SP)")});
}

TEST_F(FrmOptionTest, TicketNumberColourFollowsThePanelsBacklight)
{
    Settings s = dialogSettings();
    ASSERT_FALSE(dialog.SetOptionInfo(s));
    const struct {
        int backlight;
        const char *color;
        int click;
    } cases[] = {{0, "010203", 0}, {1, "040506", 1}, {2, "070809", 2}, {-1, "000000", 2}};
    for (const auto &c : cases) {
        targets.backlight = c.backlight;
        targets.log.clear();
        dialog.SetProp();
        EXPECT_EQ(targets.log.at(0), QStringLiteral("setTicketNumbersVisible(false)"));
        EXPECT_EQ(targets.log.at(1), QStringLiteral("SeirikenNumSet(7,1)"));
        EXPECT_EQ(targets.log.at(2), QStringLiteral("setTicketNumberColor(%1)").arg(QLatin1String(c.color)));
        EXPECT_EQ(targets.log.last(), QStringLiteral("Option4_Click(%1)").arg(c.click));
    }
    EXPECT_EQ(targets.board.stopName.fontMode, 4);
    EXPECT_TRUE(targets.board.stopName.fontBold);
    EXPECT_EQ(targets.board.stopName.tsugiwaFontMode, 3);
    EXPECT_EQ(targets.board.fare[29].degitFore, 0x303030u);
    EXPECT_EQ(targets.board.clock[1].back, 0x101010u);
}

TEST_F(FrmOptionTest, EscapeAndCloseDoNotHide)
{
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QCloseEvent close;
    QCoreApplication::sendEvent(dialog.windowHandle(), &close); // as the window system asks
    EXPECT_TRUE(dialog.isVisible());
}

// Disabled captions keep the classic etched grey: dark grey text with a
// white copy one pixel below and to the right, readable on the grey face.
TEST_F(FrmOptionTest, DisabledCaptionsStayReadable)
{
    struct Case {
        const char *page;
        const char *clear; // a check box whose clearing disables the caption, or null
        const char *caption;
        int textLeft; // right of a check box's (white) indicator
    };
    static const Case cases[] = {
        {"Option1(2)", nullptr, "Check3(4)", 18}, // "0から数える", disabled from the start
        {"Option1(1)", "Check1", "Label4(1)", 0},
        {"Option1(1)", "Check1", "Check2", 18},
        {"Option1(1)", "Check1", "Label15", 0},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(child<QAbstractButton>(c.page), Qt::LeftButton);
        if (c.clear) {
            QAbstractButton *box = child<QAbstractButton>(c.clear);
            if (box->isChecked()) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            }
        }
        QWidget *caption = child<QWidget>(c.caption);
        ASSERT_FALSE(caption->isEnabled()) << c.caption;
        const QImage picture = caption->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        int light = 0; // brighter than the face: the etch
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = c.textLeft; x < picture.width(); ++x) {
                const QColor p = picture.pixelColor(x, y);
                dark += p.red() < 150 && p.green() < 150 && p.blue() < 150;
                light += p.red() > 225 && p.green() > 225 && p.blue() > 225;
            }
        }
        EXPECT_GT(dark, 20) << c.caption;
        EXPECT_GT(light, 20) << c.caption;
    }
}

// Minimised by the window system anyway, the dialog comes straight back: the
// board and the panel wait for it disabled.
TEST_F(FrmOptionTest, MinimisedDialogComesBack)
{
    dialog.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !(dialog.windowState() & Qt::WindowMinimized); }, 5000));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FrmOptionTest, SetThenGetOptionInfoGivesEveryFieldBack)
{
    const Settings stored = dialogSettings();
    EXPECT_FALSE(dialog.SetOptionInfo(stored));
    Settings read;
    dialog.GetOptionInfo(read);
    expectSameDialogParts(read, stored);

    // The getters read the same controls.
    EXPECT_EQ(dialog.FareDataFolder(), QStringLiteral("/data/運賃"));
    EXPECT_EQ(dialog.StepSoundColumn(), 99);
    EXPECT_EQ(dialog.TicketNumberStyle(), 7);
    EXPECT_EQ(dialog.TicketFixedDate(), QStringLiteral("2008/04/01"));

    // Side steps: the backlight re-applied after the panel part, the plug-in loaded last.
    const qsizetype backlight = targets.log.indexOf(QStringLiteral("Option4_Click(0)"));
    EXPECT_NE(backlight, -1);
    EXPECT_EQ(targets.log.last(), QStringLiteral("SetPlgin(/opt/券.4SP)"));
    EXPECT_EQ(targets.log.size(), 2);

    // Enable and show rules follow the values put in.
    EXPECT_FALSE(enabled("Frame3"));
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)", "Frame10", "Frame7"}) {
        QWidget *w = child<QWidget>(frame);
        EXPECT_FALSE(w->isHidden()) << frame;
        EXPECT_TRUE(w->isEnabledTo(w->parentWidget())) << frame;
    }
    EXPECT_TRUE(enabled("Combo4(0)") && enabled("Check3(4)") && enabled("Combo4(1)"));
    EXPECT_FALSE(enabled("Combo4(2)"));
    EXPECT_TRUE(enabled("Combo4(3)") && enabled("Combo4(4)"));

    const QImage preview = child<QWidget>("Vel_Degit1")->grab().toImage();
    EXPECT_EQ(QColor(preview.pixel(1, 1)), QColor(0x10, 0x10, 0x10));
}

TEST_F(FrmOptionTest, GrayedCheckAndEmptyOptionGroupsAreKept)
{
    Settings s = dialogSettings();
    s.Panel.TicketNumberAutoDisplay = 2;
    s.Sound.StepSoundAlways = 0;
    s.Sound.StepSoundByColumn = 0;
    s.Sound.PreBroadcastSoundSync = -1;
    s.Sound.PreBroadcastSoundAsync = 7; // any non-zero value selects
    ASSERT_FALSE(dialog.SetOptionInfo(s));
    EXPECT_EQ(dialog.TicketNumberAutoDisplay(), 2);
    EXPECT_TRUE(enabled("Frame3"));
    EXPECT_EQ(dialog.StepSoundAlways(), 0);
    EXPECT_EQ(dialog.StepSoundByColumn(), 0);
    EXPECT_EQ(dialog.PreBroadcastSoundSync(), 0);
    EXPECT_EQ(dialog.PreBroadcastSoundAsync(), -1);
    targets.log.clear();
    dialog.SetProp();
    EXPECT_EQ(targets.log.first(), QStringLiteral("setTicketNumbersVisible(true)"));
    click("Option1(1)");
    click("Check1"); // the operator's click leaves grayed for checked... and then unchecked
    EXPECT_EQ(dialog.TicketNumberAutoDisplay(), 1);
}

TEST_F(FrmOptionTest, RejectedValueEndsSetOptionInfoThere)
{
    const struct {
        const char *control;
        std::function<void(Settings &)> spoil;
    } cases[] = {
        {"Combo2", [](Settings &s) { s.Panel.TicketNumberStyle = 12; }},
        {"Combo4(4)", [](Settings &s) { s.Digits.InfoColumnIndex = 150; }},
        {"Combo3", [](Settings &s) { s.StopName.StopNameFontMode = -2; }},
        {"Check3(1)", [](Settings &s) { s.Digits.InfoTicketNumberOn = 3; }},
        {"Combo1", [](Settings &s) { s.Sound.StepSoundColumn = 150; }},
    };
    for (const auto &c : cases) {
        FakeModalHost h;
        FakeOptionTargets t;
        frmOption fresh(h, clock, customColors);
        fresh.setTargets(&t);
        Settings s = dialogSettings();
        c.spoil(s);
        const SettingsOutcome failure = fresh.SetOptionInfo(s);
        ASSERT_TRUE(failure) << c.control;
        EXPECT_EQ(failure->number, 380);
        EXPECT_TRUE(failure->description.contains(QString::fromLatin1(c.control))) << failure->description.toStdString();
        EXPECT_FALSE(t.log.contains(QStringLiteral("SetPlgin(/opt/券.4SP)"))) << c.control;
        EXPECT_EQ(fresh.FareDataFolder(), QStringLiteral("/data/運賃")) << "what came before stays";
        EXPECT_EQ(fresh.TicketPluginPath(), QString()) << "what comes after is not set";
    }
}

TEST_F(FrmOptionTest, WithoutTargetsNothingReachesOut)
{
    dialog.setTargets(nullptr);
    EXPECT_FALSE(dialog.SetOptionInfo(dialogSettings()));
    dialog.SetProp();
    EXPECT_EQ(dialog.SetPlgin(QStringLiteral("/x.4SP")), 0);
    EXPECT_TRUE(targets.log.isEmpty());
}

} // namespace
} // namespace mireka

#include "frmoption_test.moc"
