#include "app/application.h"

#include "app/boardhosts.h"
#include "app/soundwarmup.h"
#include "app/windowicon.h"
#include "app/windowtargets.h"
#include "board/backlightswitch.h"
#include "board/form1.h"
#include "controls/stopname/chimeictl_c2.h"
#include "platform/earlywindow.h"
#include "platform/residentmemory.h"
#include "platform/transientwindow.h"
#include "run/panel/frmctl.h"
#include "settings/options/frmoption.h"
#include "settings/settingsfile.h"
#include "settings/settingsfilelocation.h"
#include "sound/bellsound.h"
#include "sound/speechcomponentfactory.h"
#include "ticket/ticketpluginpage.h"

#include <QApplication>

namespace mireka {

Application::Application(const Platform &platform, Opening opening)
    : m_clock(platform.clock)
    , m_modal(platform.modal)
    , m_mixer(platform.audio)
    , m_sound(m_mixer, m_clock)
    , m_speechSink(m_mixer)
    , m_voiceSettings(platform.voiceSettingsPath)
    , m_boardView(platform.boardViewSettingsPath)
    , m_rideAlong(platform.rideAlongSettingsPath)
    , m_builtInBellPath(platform.builtInBellPath)
    , m_announcements(espeakSpeechFactory(m_speechSink, m_modal, m_voiceSettings))
    , m_run(m_fareTable, m_runState, m_clock, m_modal)
{
    // libsndfile and the MIDI synthesiser with its sound font (a tenth of a
    // second and more) load while the windows are made for the sounds a
    // first click can play; the output only once one may come (see
    // SoundWarmUp). Windows opened first are on their way before, since the
    // libraries' loading holds up the window system's own.
    const QStringList firstSounds = SoundWarmUp::storedFirstInputSounds(platform.settingsLocation);
    if (opening != Opening::WindowsFirst) {
        prepareSounds(firstSounds);
    }
    // The options dialog is made (hidden) first: it holds the live settings
    // everybody else reads (its controls are made at its first showing).
    m_options = std::make_unique<frmOption>(m_modal, m_clock, m_settings.CustomColors);

    const WindowContents contents = opening == Opening::WindowsFirst ? WindowContents::Later : WindowContents::Built;
    m_board = std::make_unique<Form1>(m_modal, m_clock, nullptr, contents);
    m_boardHosts = std::make_unique<BoardHosts>(*m_board);
    m_backlight = std::make_unique<BacklightSwitch>(*m_board, *m_options, m_modal);

    m_run.setFareCells(m_boardHosts.get());
    m_run.setStopNameDisplay(m_boardHosts.get());
    m_run.setClockCells(m_boardHosts.get());
    m_run.setSound(&m_sound);
    m_run.setBroadcastLoader(&m_announcements);
    m_run.setSettings(m_options.get());

    // The passenger's bell: the user's file, else the built-in chime,
    // written out at its first ring. Its lamp is the board's.
    m_stopRequest.setLamp(m_boardHosts.get());
    m_stopRequest.setSound(&m_sound);
    m_stopRequest.setBellPath([this] {
        const QString chosen = m_rideAlong.bellSound();
        return chosen.isEmpty() ? bellsound::ensureWritten(m_builtInBellPath) : chosen;
    });
    m_run.setStopRequest(&m_stopRequest);
    // The route list puts the routes set lately first.
    m_run.setRouteSetListener([this](const QString &route) { m_rideAlong.noteRecentRoute(route); });

    m_announcements.setSettings(m_options.get());
    m_announcements.setSound(&m_sound);
    // espeak-ng takes several milliseconds and a few MiB to open and start:
    // not before a route's announcements can be asked for.
    m_announcements.setSpeechLoader(&m_speechLoader, espeakSpeechLoad(), espeakSpeechProbe());

    frmCtlHosts hosts{m_run, m_modal, m_clock};
    hosts.board = m_boardHosts.get();
    hosts.sound = &m_sound;
    hosts.soundSettings = m_options.get();
    hosts.backlight = m_backlight.get();
    hosts.announcements = &m_announcements;
    hosts.pluginBridge = &m_plugins;
    hosts.shutdown = this;
    hosts.optionsDialog = m_options.get();
    hosts.stopRequest = &m_stopRequest;
    hosts.rideAlong = &m_rideAlong;
    m_panel = std::make_unique<frmCtl>(hosts, nullptr, contents);
    if (opening == Opening::WindowsFirst) {
        openWindows(platform.settingsLocation);
        prepareSounds(firstSounds);
        m_board->buildContents();
        m_panel->buildContents();
    }
    m_board->setControlPanel(m_panel.get());
    // The keyboard is the panel's: it comes back there after every message
    // and dialog, and the message boxes stand over it.
    m_modal.setHomeWindow(m_panel.get());
    // A child of the panel, so the dialog stays off the task bar.
    m_options->setParent(m_panel.get(), m_options->windowFlags());

    // Page 5's controls are made with the dialog's at its first showing.
    m_pluginPage = std::make_unique<TicketPluginPage>(m_options.get(), m_modal, m_plugins);
    m_pluginPage->setPreview(m_panel->ticketPreview());
    QObject::connect(m_options.get(), &frmOption::ticketPageBuilt, m_pluginPage.get(), &TicketPluginPage::setControls);

    m_targets = std::make_unique<WindowTargets>(*m_board, *m_panel, *m_options, m_pluginPage.get(), m_sound);
    m_options->setTargets(m_targets.get());
    m_settingsFile = std::make_unique<SettingsFile>(platform.settingsLocation, m_settings, *m_targets, m_modal);

    // A synchronous sound holds the whole program, the stop-name scroll too.
    ChimeiCtl_C2 *chimei = m_board->ChimeiCtl();
    QObject::connect(&m_sound, &SoundPlayer::synchronousPlayStarted, chimei,
                     [chimei] { chimei->setScrollFrozen(true); });
    QObject::connect(&m_sound, &SoundPlayer::synchronousPlayFinished, chimei,
                     [chimei] { chimei->setScrollFrozen(false); });
}

Application::~Application()
{
    // The dialog is the panel's child only for the window system; it is
    // owned here and must outlive the panel's destruction.
    m_options->setParent(nullptr);
    m_modal.setHomeWindow(nullptr);
}

bool Application::setRouteAsEntered(const QString &route, int section)
{
    return m_panel->setRouteAsEntered(route, section);
}

void Application::openWindows(const SettingsFileLocation &location)
{
    // Only the two places are taken from the file now; the read at the end
    // of start-up applies everything and reports what is wrong.
    const std::optional<Settings> stored = SettingsFile::peek(location);

    // The board as the settings read leaves it: its place taken at its
    // plain size, then its region and view. Its native window is made
    // after its place, as when it is shown at the end.
    if (stored) {
        m_board->openAtStoredPlace(stored->Board);
    } else {
        m_board->move(0, 0);
    }
    m_board->SetWindowRegion();
    // Its size and place only: the zoomed controls come at the end of start().
    m_board->applyView(m_boardView.load());
    setNativeBackgroundBlack(m_board.get());

    // The panel's native window first, so that its frame is placed as when
    // it is shown before its placement.
    setNativeBackgroundBlack(m_panel.get());
    if (stored) {
        m_panel->openAtStoredPlace(stored->ControlPanel);
    } else {
        m_panel->PlaceInScreenCorner();
    }
    // A full screen kept from a run with another screen would hide the panel.
    m_board->leaveFullScreenOnScreenOf(*m_panel);
    keepAboveOwner(m_panel.get(), m_board.get());

    m_panel->show();
    m_board->show();
    m_panel->raise();
    flushWindowSystem();
    m_openedEarly = true;
}

void Application::start()
{
    m_board->ResetAllDegits();
    m_board->SetStartDefaults(*m_options);

    m_panel->Load();
    if (!m_openedEarly) {
        m_panel->show();
        m_panel->raise();

        m_board->move(0, 0);
        m_panel->PlaceInScreenCorner();

        // Opened early, the board has its region (and its view) already.
        m_board->SetWindowRegion();
    }
    m_board->update();

    m_settingsFile->ReadSettingsFile();
    if (m_openedEarly) {
        // A file that stopped being read before the places were applied
        // leaves the windows at their start-up places.
        if (m_board->takeUnconfirmedOpening()) {
            m_board->returnToStartUpPlace();
        }
        if (m_panel->takeUnconfirmedOpening()) {
            m_panel->PlaceInScreenCorner();
        }
    }
    // The MIDI synthesiser with its sound font (a tenth of a second and more)
    // and libsndfile with its codecs, loaded in the background only for the
    // sounds the settings name, before the input that could play them.
    m_soundWarmUp = std::make_unique<SoundWarmUp>(
        *m_options, [this](const QStringList &paths) { prepareSounds(paths); },
        // The speech and whatever else an input starts play through it too.
        [this] { m_mixer.prepareOutput(); });
    QObject::connect(m_options.get(), &QDialog::finished, m_soundWarmUp.get(), &SoundWarmUp::settingsChanged);
    m_soundWarmUp->atStart();

    m_board->show();
    // The zoom and screen of the last run; every later choice is kept.
    // Opened early, the board has its view's size and place already, and
    // gets only the zoomed controls now.
    if (m_openedEarly) {
        m_board->showControlsInView();
    } else {
        m_board->applyView(m_boardView.load());
        m_board->leaveFullScreenOnScreenOf(*m_panel);
    }
    QObject::connect(m_board.get(), &Form1::viewChanged, m_board.get(),
                     [this](const BoardView &view) { m_boardView.save(view); });
    // The panel stays above the board, also above one fitted to the screen
    // or full screen; mapped before the board, it is told so (again) now.
    keepAboveOwner(m_panel.get(), m_board.get());
    m_panel->raise();
    // The board, shown last, has the keyboard under many window managers.
    m_panel->activateWindow();

    // Every window, message box and dialog of the program shows its icon,
    // given once both windows have shown their first picture. Start-up is
    // over then: what it left resident and no longer needs goes back.
    auto *icon = new WindowIcon({m_board.get(), m_panel.get()}, m_panel.get());
    QObject::connect(icon, &WindowIcon::given, [] {
        releaseFontFilePages();
        releaseFreeHeap();
    });
}

void Application::prepareSounds(const QStringList &paths)
{
    m_sound.prepare(paths);
}

void Application::CloseAllSounds()
{
    m_sound.CloseAllSounds();
}

void Application::ReleaseSpeechComponent()
{
    m_announcements.ReleaseSpeechComponent();
}

void Application::WriteSettingsFile()
{
    m_settingsFile->WriteSettingsFile();
}

void Application::EndProgram()
{
    m_board->hide();
    m_options->hide();
    QCoreApplication::exit(0);
}

} // namespace mireka
