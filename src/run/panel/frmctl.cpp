/*
 * Builds the operator's control panel window and passes what is done on it to the run, the board,
 * the sounds, the announcements and the settings. The constructor keeps the hosts and shapes the
 * window; buildContents, effective once, creates the controls, connects their signals and only
 * then registers the panel with the run, and the destructor withdraws it. A route is entered on
 * one of two overlapping input frames, and both end in Command1_Click, which tells the run which
 * kind of input to use. GetCtrlDataInfo and SetCtrlDataInfo carry the panel's state to and from
 * the settings. Closing asks once, then shutDown ends the program in a fixed order.
 */
#include "run/panel/frmctl.h"

#include "board/backlightswitch.h"
#include "controls/widgets/checkbox.h"
#include "controls/widgets/framebox.h"
#include "controls/widgets/pushbutton.h"
#include "platform/clock.h"
#include "platform/colorref.h"
#include "platform/frameplacement.h"
#include "platform/modalhost.h"
#include "platform/widgethelpers.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/panel/digitlist.h"
#include "run/panel/frmctllayout.h"
#include "run/panel/hscrollbar.h"
#include "run/panel/inputframe.h"
#include "run/panel/panelboard.h"
#include "run/panel/panelfonts.h"
#include "run/panel/panelkeys.h"
#include "run/panel/panelshutdown.h"
#include "run/panel/routelistdialog.h"
#include "run/routelist.h"
#include "run/runsound.h"
#include "run/runstate.h"
#include "run/stoprequest.h"
#include "settings/defaultsettings.h"
#include "settings/options/frmoption.h"
#include "settings/ridealongsettingsstore.h"
#include "sound/announcements.h"
#include "ticket/previewwindowtoggle.h"
#include "ticket/ticketpreviewcontrols.h"

#include "mirekaversion.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>

#include <cmath>
#include <cstdint>
#include <limits>

namespace mireka {

namespace {

// Colours as the window stores them, 0x00BBGGRR.
constexpr std::uint32_t Black = 0x00000000;
constexpr std::uint32_t White = 0x00FFFFFF;
// Red sits in the low byte: 0x000080FF is red 255, green 128, blue 0. Read as the usual RRGGBB it
// would come out as a blue.
constexpr std::uint32_t Orange = 0x000080FF;
constexpr std::uint32_t KeyGrey = 0x00E0E0E0;
constexpr std::uint32_t Yellow = 0x0000FFFF;
constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Blue = 0x00FF0000;
// The system's face colour of buttons and frames, and the greys of the
// announcement frame (its caption dims while it is disabled).
constexpr std::uint32_t ButtonFace = 0x00C8D0D4;
constexpr std::uint32_t TapeFrameGrey = 0x00808080;
// Also the disabled text of the late-night fare box. setTextColor takes it by address, so it has
// to stay an object of the ColorRef type.
constexpr std::uint32_t DimmedText = 0x00C0C0C0;

// Pixel sizes are points times 96/72: 9 pt gives 12, 14.25 pt gives 19, 15.75 pt gives 21.
constexpr int DefaultFontPixels = 12; // 9 pt
constexpr int TitleFontPixels = 19; // 14.25 pt
constexpr int ListFontPixels = 17; // 12.75 pt
constexpr int DigitKeyFontPixels = 21; // 15.75 pt
constexpr int WordKeyFontPixels = 11; // 8.25 pt

// Positions in m_keys after the digit keys. A key below RouteKey enters its own index as the
// digit, so the digits have to stay at 0 to 9.
constexpr int RouteKey = 10;
constexpr int SectionKey = 11;

// Failures of SetCtrlDataInfo as the settings read reports them.
constexpr int OverflowError = 6;
// Reported for an InputMode that names neither of the two input frames.
constexpr int NoSuchArrayElementError = 340;

QColor colorOf(ColorRef colorRef)
{
    // The conversion is needed because QRgb holds red in bits 16 to 23, where a ColorRef holds
    // blue.
    return QColor::fromRgb(rgbFromColorRef(colorRef));
}

// Names the control and puts it at its place from the layout table.
template<typename W>
W *placed(W *widget, const QString &name)
{
    // The name serves twice: as the key into the layout table and as the objectName that
    // SetCtrlDataInfo reports when a control refuses a value. The place is relative to the parent,
    // so a control inside a frame needs frame coordinates.
    widget->setObjectName(name);
    widget->setGeometry(frmctllayout::placeOf(name));
    return widget;
}

// Text colour of a label, frame caption or check box: enabled in color; a
// disabled one in dimmed when given, else unchanged.
void setTextColor(QWidget *widget, ColorRef color, const ColorRef *dimmed = nullptr)
{
    // Starts from the widget's present palette, so a background set earlier survives.
    QPalette p = widget->palette();
    // Active and Inactive are set alike; otherwise the text could change colour whenever the panel
    // loses the focus.
    p.setColor(QPalette::Active, QPalette::WindowText, colorOf(color));
    p.setColor(QPalette::Inactive, QPalette::WindowText, colorOf(color));
    p.setColor(QPalette::Disabled, QPalette::WindowText, colorOf(dimmed ? *dimmed : color));
    widget->setPalette(p);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, ColorRef color,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto *label = placed(new QLabel(caption, parent), name);
    label->setAlignment(alignment);
    // Lets the black or coloured frame behind the label show through instead of a box in the
    // label's own background.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    setTextColor(label, color);
    return label;
}

// A button on its face colour with its caption colour; the disabled caption
// stays the style's greyed one.
PushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, std::uint32_t face = ButtonFace,
                       std::uint32_t text = Black)
{
    auto *button = placed(new PushButton(caption, PushButton::Mode::Command, parent), name);
    QPalette p = button->palette();
    // Without a colour group, setColor covers all groups, so the face also stays when the button
    // is disabled. The caption below is set for two groups only, which leaves the disabled one to
    // the style.
    p.setColor(QPalette::Button, colorOf(face));
    p.setColor(QPalette::Active, QPalette::ButtonText, colorOf(text));
    p.setColor(QPalette::Inactive, QPalette::ButtonText, colorOf(text));
    button->setPalette(p);
    return button;
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption, ColorRef back, std::uint32_t text)
{
    auto *frame = placed(new FrameBox(caption, parent), name);
    setBackground(frame, back);
    setTextColor(frame, text);
    return frame;
}

} // namespace

// Silent stand-ins for the hosts not given.
struct frmCtl::StandIns {
    // With these in place the handlers call the board without testing for null. takeViewKey
    // answers false, so takeBoardViewKey reports the key as not taken.
    struct Board : PanelBoard {
        void setBoardCaption(const QString &) override {}
        void setBoardEnabled(bool) override {}
        void DeleteRgn() override {}
        void SetChimei(const QString &) override {}
        void setSpeed(qint16) override {}
        void setScrollStartWait(qint32) override {}
        bool takeViewKey(int) override { return false; }
    } board;
    struct Sound : RunSound {
        void PlaySoundFile(const QString &, const QString &, bool, int) override {}
    } sound;
    // Supplies the sound paths and the fare data folder when no settings are given, since the key
    // handlers call current() without a null test.
    DefaultSettings soundSettings;
    struct Shutdown : PanelShutdown {
        void CloseAllSounds() override {}
        void ReleaseSpeechComponent() override {}
        void WriteSettingsFile() override {}
        void EndProgram() override {}
    } shutdown;
};

QRegion frmCtl::keyRegion()
{
    // CreateRoundRectRgn(2, 2, 28, 25, 2, 2): x 2 .. 27, y 2 .. 24, with the
    // 2 x 2 corner ellipse taking one pixel off each corner.
    const QRect box(QPoint(2, 2), QPoint(27, 24));
    // A QRect made from two corner points includes both, so the box is 26 by 23 pixels; less the
    // four corners, 594 pixels remain.
    QRegion region(box);
    for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        region -= QRegion(QRect(corner, QSize(1, 1)));
    }
    return region;
}

frmCtl::frmCtl(const frmCtlHosts &hosts, QWidget *parent, WindowContents contents)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_run(hosts.run)
    , m_modal(hosts.modal)
    , m_clock(hosts.clock)
    , m_standIns(std::make_unique<StandIns>())
    , m_placement(new FramePlacement(this))
    , m_board(hosts.board ? hosts.board : &m_standIns->board)
    , m_sound(hosts.sound ? hosts.sound : &m_standIns->sound)
    , m_soundSettings(hosts.soundSettings ? hosts.soundSettings : &m_standIns->soundSettings)
    , m_backlight(hosts.backlight)
    , m_announcements(hosts.announcements)
    , m_pluginBridge(hosts.pluginBridge)
    , m_shutdown(hosts.shutdown ? hosts.shutdown : &m_standIns->shutdown)
    , m_optionsDialog(hosts.optionsDialog)
    , m_stopRequest(hosts.stopRequest)
    , m_rideAlong(hosts.rideAlong)
{
    // A tool window stays out of the task bar; it is still the program's
    // main window, whose closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(Caption);
    setFont(panelFont(PanelFace::PGothic, DefaultFontPixels));
    setBackground(this, Black);
    setFixedSize(ClientWidth, ClientHeight);
    if (contents == WindowContents::Built) {
        // For any other value of contents the window stays bare, and the caller has to run
        // buildContents before it uses a handler or accessor that touches a control.
        buildContents();
    }
}

// Registration comes last on purpose: once the run or the announcements know the panel they may
// call back into it, and every control they can reach has to exist by then.
void frmCtl::buildContents()
{
    if (m_built) {
        return;
    }
    // Set before the work starts, so a second call returns at once even while the first is still
    // building.
    m_built = true;
    build();
    connectHandlers();
    m_panelKeys = new PanelKeys(*this);
    m_run.setPanel(this);
    if (m_ticketPreview) {
        m_run.setTicketDrawer(m_ticketPreview);
    }
    if (m_announcements) {
        m_announcements->setPanel(this);
        m_announcements->setStepper(this);
    }
    // Qt keeps a child hidden when it is created under a parent that is already visible, which is
    // the case when the contents are built after the window was shown.
    showLateChildren(this);
}

// This body runs before QWidget's destructor deletes the child controls, so the run and the
// announcements drop their pointers while the controls still exist. setPanel(nullptr) is also sent
// when the contents were never built.
frmCtl::~frmCtl()
{
    m_run.setPanel(nullptr);
    if (m_ticketPreview) {
        m_run.setTicketDrawer(nullptr);
    }
    if (m_announcements) {
        m_announcements->setPanel(nullptr);
        m_announcements->setStepper(nullptr);
    }
}

void frmCtl::build()
{
    // The digit lists first, so the ten-key frame lies in front of them.
    buildDigitListFrame();
    buildTenKeyFrame();
    buildRightSide();

    // Without a plugin bridge m_ticketPreview stays null: the run gets no ticket drawer, and
    // Combo1ListIndex answers -1.
    if (m_pluginBridge) {
        m_ticketPreview = new TicketPreviewControls(this, *m_pluginBridge);
    }
    // Needs m_previewButton, hence after buildRightSide. It also comes before the connect below,
    // because Qt calls slots in the order they were connected and the panel should have its new
    // width before it is moved back onto the screen.
    m_previewToggle = new PreviewWindowToggle(this, m_previewButton);
    // Widened by the preview (at start-up after its stored place, or by
    // ">>" near the screen's edge), the panel stays whole on the screen.
    connect(m_previewButton, &QAbstractButton::toggled, this, [this] { m_placement->keepWholeOnScreen(); });
}

void frmCtl::buildDigitListFrame()
{
    InputFrame *frame = placed(new InputFrame(this), indexed("Frame1", 0));
    setBackground(frame, Black);
    m_inputFrames[0] = frame;

    QLabel *title =
        makeLabel(frame, QStringLiteral("Label5"), QStringLiteral("系統設定"), White, Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(panelFont(PanelFace::PGothic, TitleFontPixels));
    makeLabel(frame, QStringLiteral("Label6"), QStringLiteral("系　統"), White);
    makeLabel(frame, QStringLiteral("Label7"), QStringLiteral("区間"), White);

    const QFont listFont = panelFont(PanelFace::Gothic, ListFontPixels);
    // Left to right; each list lies over the right part of the one before.
    for (int i = 0; i < 5; ++i) {
        m_routeDigitLists[i] = placed(new DigitList(frame), indexed("List2", i));
        m_routeDigitLists[i]->setFont(listFont);
    }
    // Created between the two groups of lists because siblings stack in order of creation: the box
    // covers the route lists where they overlap and lies behind the section lists.
    QWidget *box = placed(new QWidget(frame), QStringLiteral("Picture1"));
    setBackground(box, Black);
    for (int i = 0; i < 3; ++i) {
        m_sectionDigitLists[i] = placed(new DigitList(frame), indexed("List3", i));
        m_sectionDigitLists[i]->setFont(listFont);
    }
    // Index 0 ties this button to the digit lists: Command1_Click(0) asks the run for
    // RouteInput::DigitLists.
    m_resetButtons[0] = makeButton(frame, indexed("Command1", 0), QStringLiteral("リセット"));
}

void frmCtl::buildTenKeyFrame()
{
    InputFrame *frame = placed(new InputFrame(this), indexed("Frame1", 1));
    setBackground(frame, Black);
    m_inputFrames[1] = frame;

    // The entry window, with the route and section entries on it.
    auto *window = placed(new QLabel(frame), QStringLiteral("Label9"));
    // The window is created before the entry labels so that they lie in front of it; their
    // translucent background lets its black show.
    window->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    window->setLineWidth(1);
    setBackground(window, Black);

    const QFont entryFont = panelFont(PanelFace::Gothic, TitleFontPixels);
    // Label 0 holds the route and label 2 the section. Label 1 is the fixed hyphen between them,
    // which no key changes.
    const QString entryCaptions[] = {QString(), QStringLiteral("-"), QString()};
    for (int i = 0; i < 3; ++i) {
        m_entryLabels[i] =
            makeLabel(frame, indexed("Label2", i), entryCaptions[i], Orange, Qt::AlignRight | Qt::AlignTop);
        m_entryLabels[i]->setFont(entryFont);
    }

    const QFont digitFont = panelFont(PanelFace::PGothic, DigitKeyFontPixels, true);
    const QFont wordFont = panelFont(PanelFace::PGothic, WordKeyFontPixels, true);
    // Key 7 gets the caption "7" on grey in the digit font; keys 10 and 11 get words on yellow in
    // the smaller font.
    for (int i = 0; i < KeyCount; ++i) {
        const bool digit = i < RouteKey;
        const QString caption =
            digit ? QString::number(i) : (i == RouteKey ? QStringLiteral("系統") : QStringLiteral("区間"));
        m_keys[i] = makeButton(frame, indexed("CommandButton1", i), caption, digit ? KeyGrey : Yellow);
        m_keys[i]->setFont(digit ? digitFont : wordFont);
    }
    m_resetButtons[1] = makeButton(frame, indexed("Command1", 1), QStringLiteral("リセット"));
}

void frmCtl::buildRightSide()
{
    m_clearButton = makeButton(this, QStringLiteral("Check1"), QStringLiteral("表示消去"));
    m_clearButton->setCheckable(true);
    // Starts disabled, like the step buttons below; setControlEnabled is how the run can switch
    // them on.
    m_clearButton->setEnabled(false);

    // The order has to match the values of Direction, since Command2_Click casts the index to it
    // and controlOf uses Back and Forward as indexes.
    const QString stepCaptions[] = {QStringLiteral("データ戻し"), QStringLiteral("データ送り")};
    for (int i = 0; i < 2; ++i) {
        m_stepButtons[i] = makeButton(this, indexed("Command2", i), stepCaptions[i], Yellow);
        m_stepButtons[i]->setEnabled(false);
    }

    m_tapeFrame =
        makeFrame(this, QStringLiteral("grpVel_Tape"), Announcements::CaptionUnavailable, TapeFrameGrey, Yellow);
    // makeFrame has already made the caption yellow in every state; this second call changes only
    // the disabled colour.
    setTextColor(m_tapeFrame, Yellow, &DimmedText);
    const char *tapeNames[] = {"cmdTapeBack", "cmdTapeNext", "cmdTapeStop", "cmdTapeSet"};
    const QString tapeCaptions[] = {QStringLiteral("戻し"), QStringLiteral("送り"), QStringLiteral("■"),
                                    QStringLiteral("調整")};
    for (int i = 0; i < 4; ++i) {
        m_tapeButtons[i] = makeButton(m_tapeFrame, QString::fromLatin1(tapeNames[i]), tapeCaptions[i]);
        m_tapeButtons[i]->setEnabled(false);
    }
    // Frame and buttons are disabled separately. A button reacts only when both are enabled,
    // because Qt does not enable a child that was itself disabled when its parent is enabled.
    m_tapeFrame->setEnabled(false);

    m_backlightFrame = makeFrame(this, QStringLiteral("Frame2"), QStringLiteral("バックライト"), ButtonFace, Black);
    auto *backlightGroup = new QButtonGroup(m_backlightFrame);
    backlightGroup->setExclusive(true);
    const QString backlightCaptions[] = {QStringLiteral("OFF"), QStringLiteral("ON1"), QStringLiteral("ON2")};
    const ColorRef backlightColors[] = {Black, Red, Blue};
    for (int i = 0; i < 3; ++i) {
        auto *button = placed(new PushButton(backlightCaptions[i], PushButton::Mode::Toggle, m_backlightFrame),
                              indexed("Option4", i));
        QPalette p = button->palette();
        p.setColor(QPalette::Button, colorOf(ButtonFace));
        p.setColor(QPalette::Active, QPalette::ButtonText, colorOf(backlightColors[i]));
        p.setColor(QPalette::Inactive, QPalette::ButtonText, colorOf(backlightColors[i]));
        button->setPalette(p);
        // The id equals the button's index, so it can go straight to Option4_Click.
        backlightGroup->addButton(button, i);
        m_backlightButtons[i] = button;
    }
    // Checked before the group is connected, so building the panel does not switch the backlight.
    m_backlightButtons[0]->setChecked(true);
    connect(backlightGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // One change raises idToggled twice: going from OFF to ON2 reports id 0 unchecked and id 2
        // checked. Acting on both would also select the backlight being left.
        if (checked) {
            Option4_Click(id);
        }
    });

    m_scrollFrame = makeFrame(this, QStringLiteral("Frame6"), QString(), Black, White);
    makeLabel(m_scrollFrame, indexed("Label3", 0), QStringLiteral("ｽｸﾛｰﾙ速度"), White);
    m_scrollBars[0] = placed(new HScrollBar(2000, 1, 1, m_scrollFrame), indexed("HScroll1", 0));
    // The starting figure is written here, as for the other bar, because HScroll1_Change is not
    // connected yet, and later setting a bar to the value it already has raises no change.
    m_scrollValueLabels[0] = makeLabel(m_scrollFrame, indexed("Label1", 0), QStringLiteral("1"), White);
    makeLabel(m_scrollFrame, indexed("Label3", 1), QStringLiteral("ｽｸﾛｰﾙ間隔"), White);
    m_scrollBars[1] = placed(new HScrollBar(3000, 0, 0, m_scrollFrame), indexed("HScroll1", 1));
    m_scrollValueLabels[1] = makeLabel(m_scrollFrame, indexed("Label1", 1), QStringLiteral("0"), White);
    m_lateNightFareBox = placed(new CheckBox(QStringLiteral("深夜料金"), m_scrollFrame), QStringLiteral("Check2"));
    setTextColor(m_lateNightFareBox, White, &DimmedText);
    // The passenger's bell, where a bus has its stop button: always at hand.
    m_stopRequestButton =
        makeButton(m_scrollFrame, QStringLiteral("cmdStopRequest"), QStringLiteral("止"), ButtonFace, Red);
    m_stopRequestButton->setToolTip(QStringLiteral("降車ボタン (P)"));

    m_optionsButton = makeButton(this, QStringLiteral("Command4"), QStringLiteral("設定..."));
    m_versionButton = makeButton(this, QStringLiteral("Command8"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    // In front of Frame2, whose top right corner it covers.
    m_previewButton = makeButton(this, QStringLiteral("Check4"), QStringLiteral(">>"));
    // The checked state is the record of whether the preview is open: GetCtrlDataInfo reads it,
    // and SetCtrlDataInfo sets it to open or close the preview.
    m_previewButton->setCheckable(true);
}

// Each connection has the panel as its context object, so Qt drops it with the panel and no lambda
// runs on a destroyed one.
void frmCtl::connectHandlers()
{
    for (int i = 0; i < 2; ++i) {
        connect(m_inputFrames[i], &InputFrame::DblClick, this, [this, i] { Frame1_DblClick(i); });
        connect(m_resetButtons[i], &QAbstractButton::clicked, this, [this, i] { Command1_Click(i); });
        connect(m_stepButtons[i], &QAbstractButton::clicked, this, [this, i] { Command2_Click(i); });
        connect(m_scrollBars[i], &HScrollBar::Change, this, [this, i] { HScroll1_Change(i); });
    }
    for (int i = 0; i < 5; ++i) {
        connect(m_routeDigitLists[i], &DigitList::Click, this, [this, i] { List2_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(m_sectionDigitLists[i], &DigitList::Click, this, [this, i] { List3_Click(i); });
    }
    for (int i = 0; i < KeyCount; ++i) {
        connect(m_keys[i], &QAbstractButton::clicked, this, [this, i] { CommandButton1_Click(i); });
    }
    // toggled rather than clicked, so a change of the state made by the program reaches the run as
    // well.
    connect(m_clearButton, &QAbstractButton::toggled, this, &frmCtl::Check1_Click);
    connect(m_optionsButton, &QAbstractButton::clicked, this, &frmCtl::Command4_Click);
    connect(m_versionButton, &QAbstractButton::clicked, this, &frmCtl::Command8_Click);
    connect(m_stopRequestButton, &QAbstractButton::clicked, this, &frmCtl::cmdStopRequest_Click);
    // Without announcements the four buttons are connected to nothing, so even when enabled they
    // do nothing.
    if (m_announcements) {
        Announcements *a = m_announcements;
        connect(cmdTapeBack(), &QAbstractButton::clicked, this, [a] { a->tapeBack(); });
        connect(cmdTapeNext(), &QAbstractButton::clicked, this, [a] { a->tapeForward(); });
        connect(cmdTapeStop(), &QAbstractButton::clicked, this, [a] { a->tapeStop(); });
        connect(cmdTapeSet(), &QAbstractButton::clicked, this, [a] { a->tapeAdjust(); });
    }
}

// Needs the built contents, since it shapes the keys.
void frmCtl::Load()
{
    // 1. The board's caption names the model.
    m_board->setBoardCaption(BoardCaptionPrefix + programTitle());
    // 2. The keys become rounded buttons with a 2 px margin cut away.
    for (int i = 0; i < KeyCount; ++i) {
        m_keyRegions[i] = keyRegion();
        // The mask limits the mouse as well as the drawing: a click in the cut-away margin does
        // not reach the key.
        m_keys[i]->setMask(m_keyRegions[i]);
        m_keys[i]->update();
    }
    // 3. Whether announcements are available.
    if (m_announcements) {
        m_announcements->InitSpeechComponent();
    }
}

// The result depends only on the arguments and the version macro. The caller supplies the year,
// which keeps the clock out of here.
QString frmCtl::VersionText(const QString &model, int year)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("機種：") + model + crlf + QStringLiteral("バージョン：") + QLatin1String(MIREKA_VERSION)
        + QStringLiteral("  ServiceRelease 1") + crlf + crlf
        + QStringLiteral("配布：Mireka プロジェクト（GNU GPL 第3版以降のもとで自由に配布できます）") + crlf
        + QStringLiteral("開発：Mireka 開発者一同  Copyright (C) ") + QString::number(year);
}

void frmCtl::playKeySound(const QString &path)
{
    m_sound->PlaySoundFile(path, KeyChannel, false, 0);
}

// Pressing 系統, 1, 2, 区間, 3 leaves "12" in the route entry and "3" in the section entry.
// m_keyTargetIsRoute remembers between presses which entry the digits go to. The sound comes
// first, so it is also played for a digit that is then refused.
void frmCtl::CommandButton1_Click(int index)
{
    playKeySound(m_soundSettings->current().Sound.ResetSound);
    if (index >= 0 && index < RouteKey) {
        QLabel *target = m_keyTargetIsRoute ? m_entryLabels[0] : m_entryLabels[2];
        const int limit = m_keyTargetIsRoute ? RouteEntryLength : SectionEntryLength;
        // A full entry drops further digits; it does not shift the earlier ones out. To correct an
        // entry its word key has to be pressed again.
        if (target->text().size() >= limit) {
            return;
        }
        target->setText(target->text() + QString::number(index));
    } else if (index == RouteKey) {
        m_keyTargetIsRoute = true;
        // Only the chosen entry is emptied; the other keeps its digits.
        m_entryLabels[0]->clear();
    } else if (index == SectionKey) {
        m_keyTargetIsRoute = false;
        m_entryLabels[2]->clear();
    }
}

// The digit is not stored here; List2Text reads the selection when asked. setRouteAsEntered also
// causes this click, and so the sound, for each list whose digit it changes.
void frmCtl::List2_Click(int)
{
    playKeySound(m_soundSettings->current().Sound.ResetSound);
}

void frmCtl::List3_Click(int)
{
    playKeySound(m_soundSettings->current().Sound.RouteSetSound);
}

// The frame double-clicked goes to the back, so m_inputMode names the hidden frame, not the usable
// one: after a double click on frame 0 it is 0 and the ten keys are in front.
void frmCtl::Frame1_DblClick(int index)
{
    if (index < 0 || index > 1) {
        return;
    }
    m_inputMode = static_cast<qint16>(index);
    // Qt moves a lowered widget to the start of its parent's child list; inputFrameInFront depends
    // on that.
    m_inputFrames[index]->lower();
}

void frmCtl::HScroll1_Change(int index)
{
    if (index < 0 || index > 1) {
        return;
    }
    m_scrollValueLabels[index]->setText(QString::number(m_scrollBars[index]->Value()));
    // Both values go to the board whichever bar moved, so the board receives a matching pair each
    // time.
    m_board->setSpeed(static_cast<qint16>(m_scrollBars[0]->Value()));
    m_board->setScrollStartWait(static_cast<qint32>(m_scrollBars[1]->Value()));
}

// Index 0 stands for the digit lists; every other index is taken as the ten keys.
void frmCtl::Command1_Click(int index)
{
    m_run.routeSetting(index == 0 ? RouteInput::DigitLists : RouteInput::TenKeys);
}

void frmCtl::Command2_Click(int index)
{
    // The button's index is the direction's value.
    if (index == static_cast<int>(Direction::Back) || index == static_cast<int>(Direction::Forward)) {
        step(static_cast<Direction>(index));
    }
}

void frmCtl::step(Direction direction)
{
    m_run.step(direction);
}

void frmCtl::Check1_Click()
{
    // By the time toggled is raised, isChecked already gives the new state.
    m_run.displayClear(m_clearButton->isChecked());
}

void frmCtl::DispData(qint16 n)
{
    m_run.DispData(n);
}

void frmCtl::cmdStopRequest_Click()
{
    if (m_stopRequest) {
        m_stopRequest->ring();
    }
}

int frmCtl::inputFrameInFront() const
{
    // The later of the two among their siblings: a frame double-clicked is
    // lowered behind the other.
    const QObjectList &siblings = children();
    // After build, frame 1 was created later and the answer is 1, the ten keys. Once frame 1 is
    // lowered it precedes frame 0 and the answer is 0.
    return siblings.indexOf(m_inputFrames[1]) > siblings.indexOf(m_inputFrames[0]) ? 1 : 0;
}

// Enters the route on the front frame by calling the operator's own handlers, so sounds and length
// limits apply as for a manual entry. All checks come before the first change: false means the
// entries are untouched. True means the route was handed to the run, not that the run found it.
bool frmCtl::setRouteAsEntered(const QString &route, int section)
{
    const QString sectionText = QString::number(section);
    if (route.isEmpty() || route.size() > RouteEntryLength || section < 1 || sectionText.size() > SectionEntryLength) {
        return false;
    }
    for (const QChar c : route) {
        // isDigit also accepts digits of other scripts, such as the full-width １, so the second
        // test narrows it to 0 to 9.
        if (!c.isDigit() || c.unicode() > '9') {
            return false;
        }
    }
    const int front = inputFrameInFront();
    // Calling a handler directly bypasses the disabled state that stops a real click, so it is
    // tested here. isEnabled is also false when the whole panel is disabled.
    if (!m_inputFrames[front]->isEnabled() || !m_resetButtons[front]->isEnabled()) {
        return false;
    }
    if (front == 1) {
        // The word key empties the entry and directs the digits to it; without it they would be
        // added to what is already there.
        CommandButton1_Click(RouteKey);
        for (const QChar c : route) {
            CommandButton1_Click(c.digitValue());
        }
        CommandButton1_Click(SectionKey);
        for (const QChar c : sectionText) {
            CommandButton1_Click(c.digitValue());
        }
    } else {
        // Every list needs a digit, so short numbers are filled with zeros on the left: with a
        // length of 5, route "12" becomes "00012" and the lists select 0, 0, 0, 1, 2.
        const QString routeDigits = route.rightJustified(RouteEntryLength, QLatin1Char('0'));
        const QString sectionDigits = sectionText.rightJustified(SectionEntryLength, QLatin1Char('0'));
        // The entry lengths are used as list indexes here, so they must not exceed the five route
        // lists and three section lists.
        for (int i = 0; i < RouteEntryLength; ++i) {
            m_routeDigitLists[i]->setListIndex(routeDigits[i].digitValue());
        }
        for (int i = 0; i < SectionEntryLength; ++i) {
            m_sectionDigitLists[i]->setListIndex(sectionDigits[i].digitValue());
        }
    }
    Command1_Click(front);
    return true;
}

void frmCtl::showRouteList()
{
    const int front = inputFrameInFront();
    if (!m_inputFrames[front]->isEnabled() || !isEnabled()) {
        return;
    }
    const QString folder = m_soundSettings->current().Folders.FareDataFolder;
    // Without the ride-along settings the dialog still opens, just with no recent routes.
    const QStringList recent = m_rideAlong ? m_rideAlong->recentRoutes() : QStringList();
    RouteListDialog dialog(routelist::read(folder, recent), this);
    if (m_modal.execDialog(&dialog) != QDialog::Accepted) {
        return;
    }
    // An accepted dialog may still carry no choice; nothing is entered then.
    if (const std::optional<RouteListDialog::Choice> choice = dialog.choice()) {
        // The front frame and its enabled state are looked up afresh in there, so a change made
        // while the dialog was open is respected.
        setRouteAsEntered(choice->route, choice->section);
    }
}

void frmCtl::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *routes = menu.addAction(QStringLiteral("系統一覧(&L)..."));
    routes->setEnabled(m_inputFrames[inputFrameInFront()]->isEnabled());
    menu.addSeparator();
    QAction *bell = menu.addAction(QStringLiteral("降車チャイムの選択(&B)..."));
    QAction *builtIn = menu.addAction(QStringLiteral("降車チャイムを標準に戻す"));
    bell->setEnabled(m_rideAlong != nullptr);
    // Offered only while a bell sound of the operator's own is stored; otherwise there is nothing
    // to go back from.
    builtIn->setEnabled(m_rideAlong && !m_rideAlong->bellSound().isEmpty());
    // exec gives null when the menu is dismissed, which matches none of the actions below.
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == routes) {
        showRouteList();
    } else if (chosen == bell) {
        chooseBellSound();
    } else if (chosen == builtIn) {
        useBuiltInBell();
    }
}

void frmCtl::chooseBellSound()
{
    if (!m_rideAlong) {
        return;
    }
    const QString path = m_modal.openFileDialog(this, frmOption::soundChooserFilter(), m_rideAlong->bellSound(),
                                                QStringLiteral("降車チャイムの選択"));
    // An empty path means nothing was chosen, and the stored bell is kept. It must not be passed
    // on, because an empty path is how useBuiltInBell goes back to the built-in one.
    if (!path.isEmpty()) {
        m_rideAlong->setBellSound(path);
    }
}

void frmCtl::useBuiltInBell()
{
    if (m_rideAlong) {
        m_rideAlong->setBellSound(QString());
    }
}

void frmCtl::Command4_Click()
{
    // Board and panel are both disabled while the dialog runs, so neither can be operated with
    // half-changed options. Both are enabled again below even when there is no dialog.
    m_board->setBoardEnabled(false);
    setEnabled(false);
    if (m_optionsDialog) {
        // A dialog kept as a window of the panel's or the board's (off the
        // task bar) is disabled with it; a window can be enabled on its own.
        if (m_optionsDialog->isWindow() && !m_optionsDialog->isEnabled()) {
            m_optionsDialog->setEnabled(true);
        }
        m_modal.execDialog(m_optionsDialog);
    }
    m_board->setBoardEnabled(true);
    setEnabled(true);
    // The options may have changed colours, fonts and the prefix mode.
    m_board->SetChimei(QString());
    // With StopIndex 4 the board shows the name in row 5. A row outside 1 to 301 gives an empty
    // text, since Row must not be called with it.
    const int row = m_run.state().StopIndex + 1;
    m_board->SetChimei(FareTable::hasRow(row) ? m_run.table().Row(row).Name : QString());
}

void frmCtl::Command8_Click()
{
    // The version box also lists the panel's keys.
    const QString text =
        VersionText(programTitle(), m_clock.now().date().year()) + QStringLiteral("\r\n\r\n") + PanelKeys::helpText();
    m_board->setBoardEnabled(false);
    m_modal.versionDialog(this, text);
    m_board->setBoardEnabled(true);
}

bool frmCtl::takeBoardViewKey(int key)
{
    return m_board->takeViewKey(key);
}

void frmCtl::Option4_Click(int index)
{
    selectBacklight(index);
}

void frmCtl::selectBacklight(int index)
{
    // Without a backlight host the buttons still change, but nothing is switched.
    if (m_backlight) {
        m_backlight->selectBacklight(static_cast<qint16>(index));
    }
}

// The group is exclusive and OFF is checked at build, so -1 is only the answer for no button being
// checked.
int frmCtl::SelectedBacklight() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_backlightButtons[i]->isChecked()) {
            return i;
        }
    }
    return -1;
}

// After shutDown this gives empty regions although the keys on screen still have their shapes.
QRegion frmCtl::KeyRegions(int index) const
{
    return (index >= 0 && index < KeyCount) ? m_keyRegions[index] : QRegion();
}

// Reads the controls directly, so it has to run while they exist.
void frmCtl::GetCtrlDataInfo(ControlPanelSettings &panel) const
{
    // Stored in twips; storedPlace divides by the same factor. For a top-level window pos()
    // includes the window frame, so the stored place is the corner of the title bar, not of the
    // client area.
    panel.ControlPanelLeft = static_cast<qint32>(pos().x()) * TwipsPerPixel;
    panel.ControlPanelTop = static_cast<qint32>(pos().y()) * TwipsPerPixel;
    panel.ScrollSpeed = m_scrollBars[0]->Value();
    panel.ScrollStartWait = m_scrollBars[1]->Value();
    // This is the frame sent to the back, which is what SetCtrlDataInfo expects when it passes the
    // value to Frame1_DblClick.
    panel.InputMode = m_inputMode;
    panel.TicketPreviewShown = m_previewButton->isChecked() ? 1 : 0;
    panel.LateNightFare = m_lateNightFareBox->value();
}

// Applies the settings step by step and stops at the first value refused; what was applied before
// stays. With a good ScrollSpeed and a refused ScrollStartWait, the window has moved and the speed
// is set, but the preview, the fare box and the input frame are untouched. std::nullopt means all
// went through.
SettingsOutcome frmCtl::SetCtrlDataInfo(const ControlPanelSettings &panel)
{
    m_placement->placeFrameAt(storedPlace(panel), FramePlacement::Reach::WholeWindow);

    const qint32 scrollValues[] = {panel.ScrollSpeed, panel.ScrollStartWait};
    for (int i = 0; i < 2; ++i) {
        const qint32 value = scrollValues[i];
        // Two different failures are kept apart: 32768 does not fit 16 bits and is an overflow,
        // while 32767 passes here and is left to the bar's own range below.
        if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) {
            return SettingsFailure{OverflowError, QStringLiteral("オーバーフローしました。")};
        }
        // Setting the value it has raises no change.
        if (!m_scrollBars[i]->setValue(value)) {
            return invalidPropertyFailure(m_scrollBars[i]->objectName());
        }
    }

    // 0, 1 and 2 are accepted, but only 1 opens the preview. A stored 2 closes it, and the next
    // GetCtrlDataInfo writes 0.
    if (panel.TicketPreviewShown < 0 || panel.TicketPreviewShown > 2) {
        return invalidPropertyFailure(m_previewButton->objectName());
    }
    // Opens or closes the preview when the state changes (PreviewWindowToggle).
    m_previewButton->setChecked(panel.TicketPreviewShown == 1);

    if (!m_lateNightFareBox->setValue(panel.LateNightFare)) {
        return invalidPropertyFailure(m_lateNightFareBox->objectName());
    }

    // Only an existing input frame can be sent to the back: another InputMode
    // fails here, at the last step, with both switches already set.
    if (panel.InputMode != 0 && panel.InputMode != 1) {
        return SettingsFailure{NoSuchArrayElementError,
                               QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(panel.InputMode)};
    }
    Frame1_DblClick(panel.InputMode);
    return std::nullopt;
}

void frmCtl::PlaceInScreenCorner()
{
    m_placement->placeFrameInCorner();
}

QPoint frmCtl::storedPlace(const ControlPanelSettings &panel)
{
    // Rounds to the nearest pixel rather than cutting off: at 15 twips per pixel, 1510 gives 101
    // and -1510 gives -101.
    return QPoint(static_cast<int>(std::lround(panel.ControlPanelLeft / double(TwipsPerPixel))),
                  static_cast<int>(std::lround(panel.ControlPanelTop / double(TwipsPerPixel))));
}

void frmCtl::openAtStoredPlace(const ControlPanelSettings &panel)
{
    m_placement->openFrameAt(storedPlace(panel), FramePlacement::Reach::WholeWindow);
}

bool frmCtl::takeUnconfirmedOpening()
{
    return m_placement->takeUnconfirmedOpening();
}

// The one place where the run's names for controls meet the widgets; a new RunControl value needs
// a case here, or setControlEnabled ignores it.
QWidget *frmCtl::controlOf(RunControl control) const
{
    switch (control) {
    case RunControl::Command2_0:
        return m_stepButtons[Back];
    case RunControl::Command2_1:
        return m_stepButtons[Forward];
    case RunControl::Check1:
        return m_clearButton;
    case RunControl::Frame1_0:
        return m_inputFrames[0];
    case RunControl::Frame1_1:
        return m_inputFrames[1];
    case RunControl::grpVel_Tape:
        return m_tapeFrame;
    case RunControl::Frame6:
        return m_scrollFrame;
    }
    return nullptr;
}

void frmCtl::setControlEnabled(RunControl control, bool enabled)
{
    if (QWidget *w = controlOf(control)) {
        // Disabling a frame also disables what lies in it: Frame6 takes the scroll bars and the
        // late-night fare box along.
        w->setEnabled(enabled);
    }
}

// An empty text can mean no digit selected or an index outside 0 to 4; the caller cannot tell them
// apart.
QString frmCtl::List2Text(int index) const
{
    return (index >= 0 && index < 5) ? m_routeDigitLists[index]->selectedText() : QString();
}

QString frmCtl::List3Text(int index) const
{
    return (index >= 0 && index < 3) ? m_sectionDigitLists[index]->selectedText() : QString();
}

QString frmCtl::Label2Caption(int index) const
{
    return (index >= 0 && index < 3) ? m_entryLabels[index]->text() : QString();
}

bool frmCtl::LateNightFare() const
{
    // Only the value 1 counts as late-night fare; any other state of the box means the normal one.
    return m_lateNightFareBox->value() == 1;
}

int frmCtl::Combo1ListIndex() const
{
    return m_ticketPreview ? m_ticketPreview->Combo1ListIndex() : -1;
}

void frmCtl::setTapeFrameCaption(const QString &caption)
{
    m_tapeFrame->setTitle(caption);
}

void frmCtl::setTapeFrameEnabled(bool enabled)
{
    m_tapeFrame->setEnabled(enabled);
}

// Takes effect on screen only while the frame is enabled too; see setTapeFrameEnabled.
void frmCtl::setTapeButtonsEnabled(bool enabled)
{
    for (PushButton *b : m_tapeButtons) {
        b->setEnabled(enabled);
    }
}

void frmCtl::closeEvent(QCloseEvent *event)
{
    if (m_shuttingDown) {
        // The program's own end closes the window once more: no second question.
        event->accept();
        return;
    }
    const MessageRequest question{QuitQuestion, QuitCaption, MessageIcon::Question, MessageButtons::YesNo};
    // Every answer other than Yes keeps the program running.
    if (m_modal.messageBox(question) != MessageAnswer::Yes) {
        event->ignore();
        return;
    }
    // Set before shutDown because ending the program closes this window again, possibly while
    // shutDown is still running. That second close has to be accepted without a question and
    // without a second shutDown.
    m_shuttingDown = true;
    shutDown();
    event->accept();
}

// The order matters: the board is emptied and the sounds are stopped before the speech component
// goes, and the settings are written before the program ends. EndProgram stays last, as the calls
// before it still need their hosts.
void frmCtl::shutDown()
{
    m_board->SetChimei(QString());
    m_board->DeleteRgn();
    // The keys keep their shapes until the windows close; only the panel's
    // own handles are given up.
    m_keyRegions.fill(QRegion());
    m_shutdown->CloseAllSounds();
    m_shutdown->ReleaseSpeechComponent();
    m_shutdown->WriteSettingsFile();
    m_shutdown->EndProgram();
}

// Like the accessors that follow, it gives null for an index out of range. The widget stays owned
// by the panel, so callers must not delete it or keep it beyond the panel's life.
InputFrame *frmCtl::Frame1(int index) const
{
    return (index >= 0 && index < 2) ? m_inputFrames[index] : nullptr;
}

DigitList *frmCtl::List2(int index) const
{
    return (index >= 0 && index < 5) ? m_routeDigitLists[index] : nullptr;
}

DigitList *frmCtl::List3(int index) const
{
    return (index >= 0 && index < 3) ? m_sectionDigitLists[index] : nullptr;
}

QLabel *frmCtl::Label2(int index) const
{
    return (index >= 0 && index < 3) ? m_entryLabels[index] : nullptr;
}

PushButton *frmCtl::CommandButton1(int index) const
{
    return (index >= 0 && index < KeyCount) ? m_keys[index] : nullptr;
}

PushButton *frmCtl::Command1(int index) const
{
    return (index >= 0 && index < 2) ? m_resetButtons[index] : nullptr;
}

PushButton *frmCtl::Command2(int index) const
{
    return (index >= 0 && index < 2) ? m_stepButtons[index] : nullptr;
}

PushButton *frmCtl::Option4(int index) const
{
    return (index >= 0 && index < 3) ? m_backlightButtons[index] : nullptr;
}

HScrollBar *frmCtl::HScroll1(int index) const
{
    return (index >= 0 && index < 2) ? m_scrollBars[index] : nullptr;
}

QLabel *frmCtl::Label1(int index) const
{
    return (index >= 0 && index < 2) ? m_scrollValueLabels[index] : nullptr;
}

} // namespace mireka
