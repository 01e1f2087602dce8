/*
 * Moves a cursor through the route's broadcast rows and, for the row it lands on, plays the
 * pre-broadcast sound and speaks the text. The speech component is made at once, after a
 * background load, or, when a probe has vouched for it, not before a route is loaded or speech is
 * needed. m_expected marks that promised but unmade state and m_loading a load whose callback
 * still counts. InitSpeechComponent() comes first, LoadBroadcastFile() fills the table, and the
 * tape verbs then work on it.
 */
#include "sound/announcements.h"

#include "run/runsound.h"
#include "settings/settingssource.h"
#include "sound/announcementpanel.h"
#include "sound/broadcastfile.h"
#include "sound/farestepper.h"

namespace mireka {

namespace {
// "送り" plays on S3, "戻し" on S2: the step that may follow "戻し" plays its
// step sound on S2 too and so cuts the pre-broadcast sound off.
const QString NextChannel = QStringLiteral("S3");
const QString BackChannel = QStringLiteral("S2");
} // namespace

Announcements::Announcements(SpeechComponentFactory speechFactory)
    : m_speechFactory(std::move(speechFactory))
{
}

Announcements::~Announcements() = default;

// Without a loader and its work the component is made on the spot. With them, a successful probe
// lets the panel say available while nothing is made yet, and LoadBroadcastFile() starts the load
// later; otherwise the load starts here.
void Announcements::InitSpeechComponent()
{
    if (!m_loader || !m_loadWork) {
        createSpeechComponent();
        return;
    }
    if (m_probe && m_probe()) {
        m_expected = true;
        showSpeechAvailability();
        return;
    }
    // Unavailable until the engine is known to work.
    showSpeechAvailability();
    startLoading();
}

void Announcements::startLoading()
{
    // Set before load(), so that a callback arriving at once is not mistaken for a cancelled one.
    m_loading = true;
    m_loader->load(m_loadWork, [this] {
        if (!m_loading) {
            return; // made meanwhile, or released: the program is ending
        }
        makeLoadedComponent();
    });
}

// Reached from the loader's callback or, earlier, from finishLoading(). If the panel already said
// available and the component was made, the panel is left alone, so buttons enabled by a route
// stay enabled. If the factory gave nothing, the panel is set again from the new state.
void Announcements::makeLoadedComponent()
{
    m_loading = false;
    const bool shown = m_expected; // the panel already says available
    m_expected = false;
    m_speech = m_speechFactory ? m_speechFactory() : nullptr;
    if (m_speech && m_table.RowCount() > 0) {
        // A route was set meanwhile: as its load would have done.
        m_speech->setReadingFolder(m_readingFolder);
    }
    if (shown && m_speech) {
        return;
    }
    showSpeechAvailability();
    // showSpeechAvailability() has just switched the buttons off, so a route loaded in the
    // meantime needs them back on.
    if (m_speech && m_table.RowCount() > 0 && m_panel) {
        m_panel->setTapeFrameEnabled(true);
        m_panel->setTapeButtonsEnabled(true);
    }
}

// Makes a promised component now instead of waiting for the loader; its later callback finds
// m_loading false and does nothing. Without a promise this leaves a running load to its callback.
void Announcements::finishLoading()
{
    if (m_expected) {
        makeLoadedComponent();
    }
}

void Announcements::createSpeechComponent()
{
    m_speech = m_speechFactory ? m_speechFactory() : nullptr;
    showSpeechAvailability();
}

// The buttons go off in both cases, as speech alone gives nothing to announce; they come on once a
// route is loaded too.
void Announcements::showSpeechAvailability()
{
    if (!m_panel) {
        return;
    }
    m_panel->setTapeButtonsEnabled(false);
    if (SpeechAvailable()) {
        m_panel->setTapeFrameEnabled(true);
        m_panel->setTapeFrameCaption(CaptionAvailable);
    } else {
        m_panel->setTapeFrameCaption(CaptionUnavailable);
        m_panel->setTapeFrameEnabled(false);
    }
}

void Announcements::ReleaseSpeechComponent()
{
    // Both flags are cleared first, so neither a pending callback nor finishLoading() makes a new
    // component after the release.
    m_loading = false;
    m_expected = false;
    if (m_speech) {
        m_speech->Cancel();
    }
    m_speech.reset();
}

void Announcements::LoadBroadcastFile(const QString &folder, const QString &routeText, qint16 startSection)
{
    // The row count goes to 0 first, so a failed load leaves nothing to
    // announce even where the panel enables the frame again later.
    m_table.setRowCount(0);
    std::optional<std::vector<BroadcastRow>> rows = BroadcastFile::read(BroadcastFile::path(folder, routeText));
    if (!rows) {
        if (m_panel) {
            m_panel->setTapeFrameEnabled(false);
        }
        return;
    }
    m_table.setRows(std::move(*rows));
    // AnnounceNext() moves before it speaks, so the row under the cursor counts as already
    // announced: with the cursor on 4, the next one spoken is 5.
    m_table.setBroadcastCursor(m_table.rowReachingStop(startSection));
    m_readingFolder = BroadcastFile::folderPrefix(folder);
    if (m_speech) {
        m_speech->setReadingFolder(m_readingFolder);
    } else if (m_expected && !m_loading) {
        // The load put off by InitSpeechComponent() starts with the first route read; m_loading
        // keeps a second route from starting another. The folder stored above reaches the
        // component when it is made.
        startLoading();
    }
    if (SpeechAvailable() && m_panel) {
        m_panel->setTapeFrameEnabled(true);
        m_panel->setTapeButtonsEnabled(true);
    }
}

// any tells a flag outside 1 to 3, which means no sound, from a chosen setting that happens to be
// empty.
QString Announcements::soundOfFlag(const SoundSettings &settings, qint16 flag, bool &any)
{
    any = true;
    switch (flag) {
    case 1:
        return settings.PreBroadcastSound1;
    case 2:
        return settings.PreBroadcastSound2;
    case 3:
        return settings.PreBroadcastSound3;
    default:
        any = false;
        return QString();
    }
}

void Announcements::playPreBroadcast(const SoundSettings &settings, const QString &path, const QString &channel)
{
    if (m_sound) {
        m_sound->PlaySoundFile(path, channel, settings.PreBroadcastSoundSync != 0, 0);
    }
}

void Announcements::AnnounceNext()
{
    const qint32 cursor = m_table.BroadcastCursor() + 1;
    // With 5 rows and the cursor on 5, the move to 6 is refused: the cursor stays on 5 and nothing
    // is played or spoken.
    if (cursor > m_table.RowCount()) {
        m_table.setBroadcastCursor(m_table.RowCount());
        return;
    }
    m_table.setBroadcastCursor(cursor);
    if (m_settings) {
        const SoundSettings settings = m_settings->current().Sound;
        // The "always" setting uses one common sound and ignores the row's flag.
        if (settings.PreBroadcastSoundAlways != 0) {
            playPreBroadcast(settings, settings.PreBroadcastSound, NextChannel);
        } else {
            bool any = false;
            const QString path = soundOfFlag(settings, m_table.SoundFlag(cursor), any);
            if (any) {
                playPreBroadcast(settings, path, NextChannel);
            }
        }
    }
    speakRow(cursor);
}

void Announcements::AnnounceBack()
{
    const qint32 cursor = m_table.BroadcastCursor() - 1;
    // From row 1 the move to 0 is refused in silence, and the cursor stays on 1.
    if (cursor < 1) {
        m_table.setBroadcastCursor(1);
        return;
    }
    m_table.setBroadcastCursor(cursor);
    // Back always chooses by the row's flag, whatever "always" says.
    if (m_settings) {
        const SoundSettings settings = m_settings->current().Sound;
        bool any = false;
        const QString path = soundOfFlag(settings, m_table.SoundFlag(cursor), any);
        if (any) {
            playPreBroadcast(settings, path, BackChannel);
        }
    }
    speakRow(cursor);
}

void Announcements::speakRow(qint32 n)
{
    const BroadcastRow *row = m_table.row(n);
    if (row) {
        // Only a row that exists is worth making the component for, which must happen before
        // m_speech is tested below.
        finishLoading();
    }
    if (!m_speech || !row) {
        return;
    }
    // Speech still running from an earlier row is cut off before the new text starts.
    m_speech->Cancel();
    m_speech->Speak(row->Text);
    if (m_speech->Status() == -1) {
        m_speech->Cancel();
    }
}

void Announcements::StopSpeech()
{
    if (m_speech) {
        m_speech->Cancel();
    }
}

void Announcements::ShowVoiceSettings()
{
    // The dialog belongs to the component, so a promised one has to be made first.
    finishLoading();
    if (m_speech) {
        m_speech->VoiceDialog(m_panel ? m_panel->voiceDialogOwner() : nullptr, VoiceDialogCaption);
    }
}

void Announcements::tapeForward()
{
    AnnounceNext();
    // The flag is read after AnnounceNext() has moved the cursor, so it is that of the row just
    // announced, not of the one left behind.
    if (m_stepper && m_table.StepFlag(m_table.BroadcastCursor()) == 1) {
        m_stepper->step(Direction::Forward);
    }
}

void Announcements::tapeBack()
{
    AnnounceBack();
    if (m_stepper && m_table.StepFlag(m_table.BroadcastCursor()) == 1) {
        m_stepper->step(Direction::Back);
    }
}

void Announcements::tapeStop()
{
    StopSpeech();
}

void Announcements::tapeAdjust()
{
    ShowVoiceSettings();
}

} // namespace mireka
