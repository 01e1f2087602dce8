#pragma once

#include "app/platform.h"
#include "board/boardviewsettingsstore.h"
#include "reslib/selk4plugin.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/panel/panelshutdown.h"
#include "run/runstate.h"
#include "run/stoprequest.h"
#include "settings/ridealongsettingsstore.h"
#include "settings/settings.h"
#include "sound/announcements.h"
#include "sound/mixer.h"
#include "sound/mixerspeechsink.h"
#include "sound/soundplayer.h"
#include "sound/threadspeechloader.h"
#include "sound/voicesettingsstore.h"

#include <memory>

namespace mireka {

class BacklightSwitch;
class BoardHosts;
class Form1;
class SettingsFile;
class SoundWarmUp;
class TicketPluginPage;
class WindowTargets;
class frmCtl;
class frmOption;

// The running program: owns the process-wide instances (fare table, run
// state, sound channels, broadcast data, settings record) and the three
// windows, hands each part what it needs, runs the start-up sequence and
// carries out the shut-down the control panel asks for. Everything else
// is the parts' own business.
class Application : public PanelShutdown
{
public:
    // When the two windows go on the screen. AtTheEnd: as the board's
    // start-up describes it, each window shown with all its controls.
    // WindowsFirst: both windows are made empty, placed where start-up puts
    // them (the places stored in the settings file, the board's stored
    // view), shaped and sent to the window system before their controls
    // are made, so that they are on the screen at once; what they show
    // and the start-up's steps and their order stay the same.
    enum class Opening {
        AtTheEnd,
        WindowsFirst,
    };

    explicit Application(const Platform &platform, Opening opening = Opening::AtTheEnd);
    ~Application() override;
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The board's start-up: cells blank, start defaults, the control panel
    // shown and placed, the board placed and shaped, the settings file read;
    // the board shows when done.
    void start();
    // Sets route from section as if typed on the control panel and
    // リセット pressed (the command line's --route); false when the panel
    // cannot take it (see frmCtl::setRouteAsEntered).
    bool setRouteAsEntered(const QString &route, int section);

    Form1 &board() { return *m_board; }
    frmCtl &panel() { return *m_panel; }
    frmOption &options() { return *m_options; }
    const FareTable &fareTable() const { return m_fareTable; }
    const RunState &runState() const { return m_runState; }
    SoundPlayer &sound() { return m_sound; }
    Announcements &announcements() { return m_announcements; }
    StopRequest &stopRequest() { return m_stopRequest; }
    RideAlongSettingsStore &rideAlongSettings() { return m_rideAlong; }

    // PanelShutdown
    void CloseAllSounds() override;
    void ReleaseSpeechComponent() override;
    void WriteSettingsFile() override;
    void EndProgram() override;

private:
    // What the sound files at paths need to play, and the output, loaded in
    // the background; nothing for none.
    void prepareSounds(const QStringList &paths);
    // WindowsFirst: both windows, still empty, placed, shaped and mapped.
    void openWindows(const SettingsFileLocation &location);

    Clock &m_clock;
    ModalHost &m_modal;
    Settings m_settings;
    FareTable m_fareTable;
    RunState m_runState;
    Mixer m_mixer;
    SoundPlayer m_sound;
    MixerSpeechSink m_speechSink;
    VoiceSettingsStore m_voiceSettings;
    BoardViewSettingsStore m_boardView;
    RideAlongSettingsStore m_rideAlong;
    QString m_builtInBellPath;
    StopRequest m_stopRequest;
    Announcements m_announcements;
    Selk4Plugin m_plugins;
    FareRun m_run;

    std::unique_ptr<frmOption> m_options;
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<BoardHosts> m_boardHosts;
    std::unique_ptr<BacklightSwitch> m_backlight;
    std::unique_ptr<frmCtl> m_panel;
    std::unique_ptr<TicketPluginPage> m_pluginPage;
    std::unique_ptr<WindowTargets> m_targets;
    std::unique_ptr<SettingsFile> m_settingsFile;
    std::unique_ptr<SoundWarmUp> m_soundWarmUp;
    bool m_openedEarly = false;
    // Last: gone first, so that no late end of the speech engine's loading
    // reaches the announcements or the panel.
    ThreadSpeechLoader m_speechLoader;
};

} // namespace mireka
