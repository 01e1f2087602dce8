#pragma once

#include "platform/earlywindow.h"
#include "run/runpanel.h"
#include "settings/settings.h"
#include "settings/settingsfailure.h"
#include "sound/announcementpanel.h"
#include "sound/farestepper.h"

#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QAbstractButton;
class QDialog;
class QGroupBox;
class QLabel;

namespace mireka {

class Announcements;
class BacklightSwitch;
class CheckBox;
class Clock;
class DigitList;
class FramePlacement;
class FareRun;
class HScrollBar;
class InputFrame;
class ModalHost;
class PanelBoard;
class PushButton;
class PanelKeys;
class PanelShutdown;
class PluginBridge;
class PreviewWindowToggle;
class RunSound;
class RideAlongSettingsStore;
class SettingsSource;
class StopRequest;
class TicketPreviewControls;

// What the control panel reaches outside itself, made by the application
// and handed to the constructor. The references are required; a pointer
// left null is a silent stand-in (nothing is played, asked or shown there),
// so tests give only what they look at.
struct frmCtlHosts {
    // The run: route setting, stepping, display clear, DispData; also the
    // fare table and the run state the options redraw reads.
    FareRun &run;
    // Every message box and dialog (quit question, version box, options).
    ModalHost &modal;
    // The current year of the version box.
    Clock &clock;
    // The board window and its stop-name display.
    PanelBoard *board = nullptr;
    // The sound player (channel "S1" for the keys and lists).
    RunSound *sound = nullptr;
    // The settings (the options dialog's): the keys and digit lists play
    // ResetSound and RouteSetSound, read at each click.
    const SettingsSource *soundSettings = nullptr;
    // The backlight switch behind Option4.
    BacklightSwitch *backlight = nullptr;
    // The announcements behind grpVel_Tape and its four buttons.
    Announcements *announcements = nullptr;
    // The plug-in bridge of the ticket preview; null: no preview controls.
    PluginBridge *pluginBridge = nullptr;
    // The shut-down steps after the quit question.
    PanelShutdown *shutdown = nullptr;
    // The passenger's bell behind cmdStopRequest.
    StopRequest *stopRequest = nullptr;
    // The recent routes the route list puts first and the bell's file the
    // menu chooses; null: none.
    RideAlongSettingsStore *rideAlong = nullptr;
    // The options dialog frmOption, shown modally by "設定...".
    QDialog *optionsDialog = nullptr;
};

// The control panel "集中操作盤": the operator's window with the two inputs
// of route and section (digit lists and ten-key), the route-setting,
// stepping and display-clear buttons, the backlight switch, the
// announcement buttons, the stop-name scroll bars, the late-night fare
// switch, the options and version buttons and the ticket preview switch.
// It keeps its controls' state and its own input rules (ten-key limits,
// frame switch, scroll values, the load and the quit); the route setting,
// stepping, display clear and DispData are the run's (FareRun), the
// backlight the BacklightSwitch's, the announcements Announcements', the
// preview TicketPreviewControls's. It registers itself with the run as its panel
// (and its TicketPreviewControls as the run's ticket drawer), and with the
// announcements as their panel and stepper.
// Closing it (after the operator confirms) ends the program.
class frmCtl : public QWidget, public RunPanel, public AnnouncementPanel, public FareStepper
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 353;
    static constexpr int ClientHeight = 173;
    static constexpr int KeyCount = 12;
    static constexpr int RouteEntryLength = 5;
    static constexpr int SectionEntryLength = 3;
    static inline const QString Caption = QStringLiteral("集中操作盤");
    static inline const QString BoardCaptionPrefix = QStringLiteral("Mireka - 型番:");
    static inline const QString QuitQuestion = QStringLiteral("Mirekaを終了しますか？");
    static inline const QString QuitCaption = QStringLiteral("Mirekaの終了確認");
    // The key channel and the window shape of a key (a rectangle from 2, 2
    // to 28, 25 with its corners rounded by a 2 x 2 ellipse).
    static inline const QString KeyChannel = QStringLiteral("S1");
    static QRegion keyRegion();

    // With WindowContents::Later the window is made without its controls,
    // so that it can be placed and shown first; buildContents makes them.
    explicit frmCtl(const frmCtlHosts &hosts, QWidget *parent = nullptr,
                    WindowContents contents = WindowContents::Built);
    ~frmCtl() override;

    // Makes the controls of a window made without them (showing them when
    // the window is already shown) and registers the panel with the run
    // and the announcements. Once only; nothing else of the panel may be
    // used before it but its place.
    void buildContents();

    // The panel's load, at start-up before it is shown: the board's caption
    // ("Mireka - 型番:" and the model, the executable's base name), the keys
    // shaped by their regions, the speech component created.
    void Load();

    // The version box text for a model name and year, lines ended by CR LF.
    static QString VersionText(const QString &model, int year);

    // The settings of the panel (ControlPanelSettings), for the settings
    // file: GetCtrlDataInfo before writing, SetCtrlDataInfo after reading.
    // SetCtrlDataInfo applies in order (position, scroll bars, Check4,
    // Check2, then InputMode with its frame switch); a value a control
    // rejects ends it there with the failure, keeping what was applied (an
    // InputMode with no frame fails last and keeps the one in use).
    // The position is the frame's top-left (title bar and borders
    // included); a stored one that would leave any part of the frame
    // outside every screen's available area moves the panel, keeping its
    // size, until it lies whole on the nearest screen.
    void GetCtrlDataInfo(ControlPanelSettings &panel) const;
    SettingsOutcome SetCtrlDataInfo(const ControlPanelSettings &panel);
    // Start-up placement: the frame's bottom-right corner at the corner of
    // the screen's available area (clear of task bars), also once the window
    // manager has framed the panel.
    void PlaceInScreenCorner();
    // The stored position as the window opens, before the settings are
    // read: SetCtrlDataInfo with the same position then leaves the panel
    // where it is. Whether that call never came (and so the panel should
    // be in the corner) is asked once.
    void openAtStoredPlace(const ControlPanelSettings &panel);
    bool takeUnconfirmedOpening();

    // Shows row n (1..301) of the fare table on the board (the run's DispData).
    void DispData(qint16 n);

    // Handlers, by control-array index, as the controls' events call them.
    void CommandButton1_Click(int index);
    void List2_Click(int index);
    void List3_Click(int index);
    void Frame1_DblClick(int index);
    void HScroll1_Change(int index);
    void Command1_Click(int index);
    void Command2_Click(int index); // 1 forward, 0 back
    void Check1_Click();
    void Command4_Click();
    void Command8_Click();
    void Option4_Click(int index);

    // FareStepper: the run's step, as the announcement buttons make it.
    void step(Direction direction) override;
    // The passenger's bell: lights the board's lamp and chimes, once until the next step.
    void cmdStopRequest_Click();
    // The route list (context menu, key L): every route of the fare data
    // folder; the one chosen is set as if typed. Nothing while the input
    // in front is locked (display clear).
    void showRouteList();
    // Sets route from section as if typed into the input in front and
    // リセット pressed: the ten-key's keys, or the digit lists' digits. False
    // (nothing done) when the input is locked or the numbers do not fit it
    // (five digits of route, three of section).
    bool setRouteAsEntered(const QString &route, int section);
    // The passenger bell's file, from the menu: chosen with the file
    // dialog, or back to the built-in chime. Kept in the ride-along
    // settings, not in the settings file.
    void chooseBellSound();
    void useBuiltInBell();
    // The input frame in front: 0 the digit lists, 1 the ten-key.
    int inputFrameInFront() const;
    // The backlight switch (0 OFF, 1 ON1, 2 ON2); also called when the
    // options are applied, with the button now selected.
    void selectBacklight(int index);
    // The selected backlight button: 0, 1, 2, or -1 for none.
    int SelectedBacklight() const;
    // Hands the board a key of its view (F11, Esc while full screen);
    // true when the board took it.
    bool takeBoardViewKey(int key);

    // Window members.
    qint16 InputMode() const { return m_inputMode; }
    bool KeyTargetIsRoute() const { return m_keyTargetIsRoute; }
    // The shape given to key i at load; empty before the load and after the quit.
    QRegion KeyRegions(int index) const;

    // The controls, by their array index.
    InputFrame *Frame1(int index) const;
    DigitList *List2(int index) const;
    DigitList *List3(int index) const;
    QLabel *Label2(int index) const;
    PushButton *CommandButton1(int index) const;
    PushButton *Command1(int index) const;
    PushButton *Command2(int index) const;
    PushButton *Check1() const { return m_clearButton; }
    QGroupBox *grpVel_Tape() const { return m_tapeFrame; }
    PushButton *cmdTapeBack() const { return m_tapeButtons[0]; }
    PushButton *cmdTapeNext() const { return m_tapeButtons[1]; }
    PushButton *cmdTapeStop() const { return m_tapeButtons[2]; }
    PushButton *cmdTapeSet() const { return m_tapeButtons[3]; }
    PushButton *Option4(int index) const;
    QGroupBox *Frame6() const { return m_scrollFrame; }
    HScrollBar *HScroll1(int index) const;
    QLabel *Label1(int index) const;
    CheckBox *Check2() const { return m_lateNightFareBox; }
    PushButton *cmdStopRequest() const { return m_stopRequestButton; }
    PushButton *Command4() const { return m_optionsButton; }
    PushButton *Command8() const { return m_versionButton; }
    PushButton *Check4() const { return m_previewButton; }
    // Label4, picSeirikenPrev, Combo1 and MnuHide; null without a plug-in bridge.
    TicketPreviewControls *ticketPreview() const { return m_ticketPreview; }

    // RunPanel.
    void setControlEnabled(RunControl control, bool enabled) override;
    QString List2Text(int index) const override;
    QString List3Text(int index) const override;
    QString Label2Caption(int index) const override;
    bool LateNightFare() const override;
    int Combo1ListIndex() const override;

    // AnnouncementPanel.
    void setTapeFrameCaption(const QString &caption) override;
    void setTapeFrameEnabled(bool enabled) override;
    void setTapeButtonsEnabled(bool enabled) override;
    QWidget *voiceDialogOwner() override { return this; }

protected:
    // QueryUnload: the quit question, and on Yes the shut-down.
    void closeEvent(QCloseEvent *event) override;
    // The panel's menu: the route list, the bell's sound.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct StandIns;

    // Where a stored position puts the panel's frame, in pixels.
    static QPoint storedPlace(const ControlPanelSettings &panel);
    void build();
    void buildDigitListFrame();
    void buildTenKeyFrame();
    void buildRightSide();
    void connectHandlers();
    void playKeySound(const QString &path);
    void shutDown();
    QWidget *controlOf(RunControl control) const;

    FareRun &m_run;
    ModalHost &m_modal;
    Clock &m_clock;
    std::unique_ptr<StandIns> m_standIns;
    FramePlacement *m_placement;
    PanelBoard *m_board;
    RunSound *m_sound;
    const SettingsSource *m_soundSettings;
    BacklightSwitch *m_backlight;
    Announcements *m_announcements;
    PluginBridge *m_pluginBridge;
    PanelShutdown *m_shutdown;
    QDialog *m_optionsDialog;
    StopRequest *m_stopRequest;
    RideAlongSettingsStore *m_rideAlong;

    qint16 m_inputMode = 0;
    bool m_keyTargetIsRoute = false;
    std::array<QRegion, KeyCount> m_keyRegions;
    bool m_shuttingDown = false;
    bool m_built = false;

    // The step buttons by Direction.
    static constexpr int Back = static_cast<int>(Direction::Back);
    static constexpr int Forward = static_cast<int>(Direction::Forward);

    std::array<InputFrame *, 2> m_inputFrames{}; // Frame1(0..1)
    std::array<DigitList *, 5> m_routeDigitLists{}; // List2(0..4)
    std::array<DigitList *, 3> m_sectionDigitLists{}; // List3(0..2)
    std::array<QLabel *, 3> m_entryLabels{}; // Label2(0..2)
    std::array<PushButton *, KeyCount> m_keys{};
    std::array<PushButton *, 2> m_resetButtons{}; // Command1(0..1)
    std::array<PushButton *, 2> m_stepButtons{}; // Command2(0..1)
    PushButton *m_clearButton = nullptr; // Check1
    QGroupBox *m_tapeFrame = nullptr; // grpVel_Tape
    std::array<PushButton *, 4> m_tapeButtons{}; // cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet
    QGroupBox *m_backlightFrame = nullptr; // Frame2
    std::array<PushButton *, 3> m_backlightButtons{}; // Option4(0..2)
    QGroupBox *m_scrollFrame = nullptr; // Frame6
    std::array<HScrollBar *, 2> m_scrollBars{}; // HScroll1(0..1)
    std::array<QLabel *, 2> m_scrollValueLabels{}; // Label1(0..1)
    CheckBox *m_lateNightFareBox = nullptr; // Check2
    PushButton *m_stopRequestButton = nullptr; // cmdStopRequest (止)
    PushButton *m_optionsButton = nullptr;
    PushButton *m_versionButton = nullptr;
    PushButton *m_previewButton = nullptr;
    TicketPreviewControls *m_ticketPreview = nullptr;
    PreviewWindowToggle *m_previewToggle = nullptr;
    PanelKeys *m_panelKeys = nullptr;
};

} // namespace mireka
