#pragma once

#include "run/broadcastloader.h"
#include "sound/broadcasttable.h"
#include "sound/speechcomponent.h"

#include <QString>

#include <functional>
#include <memory>

namespace mireka {

class AnnouncementPanel;
class SettingsSource;
struct SoundSettings;
class RunSound;
class FareStepper;

// The spoken announcements of the route last set: the broadcast data with
// its cursor, the pre-broadcast sound of each row, the speech component, and
// the four announcement buttons of the control panel with their frame. It
// owns no window: the panel shows the frame and buttons and its clicks call
// the verbs below; the sound player, the fare step, the settings and the
// speech engine come in through their interfaces. One instance lives for the
// whole run; the route setting reaches it as its BroadcastLoader.
class Announcements : public BroadcastLoader
{
public:
    explicit Announcements(SpeechComponentFactory speechFactory);
    ~Announcements() override;

    Announcements(const Announcements &) = delete;
    Announcements &operator=(const Announcements &) = delete;

    // The parts it reaches; any left unset is skipped.
    void setPanel(AnnouncementPanel *panel) { m_panel = panel; }
    void setStepper(FareStepper *stepper) { m_stepper = stepper; }
    // The pre-broadcast sounds are read from settings at each button.
    void setSettings(const SettingsSource *settings) { m_settings = settings; }
    void setSound(RunSound *sound) { m_sound = sound; }
    // Where the component's engine is loaded before the component is made:
    // work, run by loader, does what takes long, so that the panel's load
    // does not wait for it. probe, when given, tells at once from what is
    // installed whether speech can be made; where it says yes, the engine
    // is loaded only when a route's broadcast file has been loaded, the
    // first moment an announcement can be asked for (the route setting's
    // lamp test covers the load). Unset, the component is made at once.
    void setSpeechLoader(SpeechLoader *loader, std::function<void()> work, std::function<bool()> probe = {})
    {
        m_loader = loader;
        m_loadWork = std::move(work);
        m_probe = std::move(probe);
    }

    // At the panel's load: shows in the frame whether announcements are
    // available ("音合使用可", frame enabled) or not ("音合使用不可", frame
    // disabled), creating the speech component where it is made at once. The
    // buttons stay disabled until a broadcast file has been loaded.
    // With a speech loader and a probe that finds speech installed, the
    // frame says available at once and the component is made once the engine
    // has loaded after the first broadcast file; should it then fail, the
    // frame and buttons show "音合使用不可" from then on, as if no engine had
    // been found. An announcement or the voice dialog asked before the load
    // has ended waits for it. Without a probe, or where it finds nothing, the
    // engine is loaded in the background at once and the frame shows
    // "音合使用不可" until then, and then what the component's creation says
    // (the buttons enabled too where a broadcast file was loaded meanwhile).
    void InitSpeechComponent();
    // At shut-down, after the sound channels are closed: drops the component
    // (and one still loading is never made).
    void ReleaseSpeechComponent();
    // True where the component has been made, or is expected to be once
    // its engine has loaded.
    bool SpeechAvailable() const { return m_speech != nullptr || m_expected; }
    // True while a speech loader is loading the engine: from
    // InitSpeechComponent on without a probe's yes, else from the first
    // broadcast file loaded, until the component has been made.
    bool speechLoading() const { return m_loading; }

    // At each route setting that the fare data takes: reads "<route>tp.csv"
    // from folder and puts the cursor on the row that steps the display to
    // the start stop (0 from section 1), so that "送り" goes on from the
    // stop the board shows. A missing, unreadable or empty file disables
    // the frame, silently, and leaves no row to announce.
    void LoadBroadcastFile(const QString &folder, const QString &routeText, qint16 startSection) override;
    // For the display clear: the frame is enabled again only when this is true.
    bool announcementsAvailable() const override { return SpeechAvailable(); }

    // One row forward / back, with its pre-broadcast sound and speech; at the
    // ends nothing is played or spoken and the cursor stays on the end row.
    void AnnounceNext();
    void AnnounceBack();
    // Cancels the speech (a pre-broadcast sound keeps playing).
    void StopSpeech();
    // The speech component's voice dialog "音声の調節", owned by the panel.
    void ShowVoiceSettings();

    // The four buttons: forward "送り" and back "戻し" announce, then step
    // the fare display the same way when the row at the cursor has StepFlag
    // 1 (also when the cursor stood at the end and nothing was announced);
    // stop "■" and adjust "調整".
    void tapeForward();
    void tapeBack();
    void tapeStop();
    void tapeAdjust();

    // Read access for the buttons.
    const BroadcastTable &Table() const { return m_table; }
    qint32 RowCount() const { return m_table.RowCount(); }
    qint32 BroadcastCursor() const { return m_table.BroadcastCursor(); }
    qint16 StepFlag(qint32 n) const { return m_table.StepFlag(n); }
    qint16 SoundFlag(qint32 n) const { return m_table.SoundFlag(n); }

    static inline const QString CaptionAvailable = QStringLiteral("音合使用可");
    static inline const QString CaptionUnavailable = QStringLiteral("音合使用不可");
    static inline const QString VoiceDialogCaption = QStringLiteral("音声の調節");

private:
    // The pre-broadcast sound of a flag (1..3); empty for any other value.
    static QString soundOfFlag(const SoundSettings &settings, qint16 flag, bool &any);
    void playPreBroadcast(const SoundSettings &settings, const QString &path, const QString &channel);
    void speakRow(qint32 n);
    void createSpeechComponent();
    void showSpeechAvailability();
    void startLoading();
    // Makes the component once its engine has loaded (or at once where it
    // is still loading: the factory then waits for the load).
    void makeLoadedComponent();
    // Before an announcement or the voice dialog: the component expected is
    // made now.
    void finishLoading();

    SpeechComponentFactory m_speechFactory;
    SpeechLoader *m_loader = nullptr;
    std::function<void()> m_loadWork;
    std::function<bool()> m_probe;
    bool m_loading = false;
    bool m_expected = false; // the probe found speech; no component yet
    QString m_readingFolder; // of the broadcast file last loaded
    std::unique_ptr<SpeechComponent> m_speech;
    AnnouncementPanel *m_panel = nullptr;
    FareStepper *m_stepper = nullptr;
    const SettingsSource *m_settings = nullptr;
    RunSound *m_sound = nullptr;
    BroadcastTable m_table;
};

} // namespace mireka
