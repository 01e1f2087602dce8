#pragma once

#include "settings/settings.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace mireka {

class SettingsFileLocation;
class SettingsSource;

// Chooses when the sound stack is loaded, so that a run that plays nothing
// never loads it, and yet no sound waits for it. The sounds the operator's
// first key or click can play (the key sound and the route-setting sound:
// a ten-key, a digit list or リセット) are prepared at start-up, once the
// settings are read. Every other sound the settings name (step and
// pre-broadcast sounds) comes only after a route setting, that is after an
// input and the three-second lamp test, so those are prepared
// at the first key or mouse press the program receives. The options dialog
// may name new sounds: they are prepared when it closes.
//
// The sound output (the sound system's libraries and its device, some
// megabytes) is prepared apart, later: where a first input can play a
// sound, as soon as the pointer enters one of the program's windows (the
// click that follows finds it open) or at the first key or mouse press,
// whichever comes first; otherwise at the first press, before any route
// setting can make a sound. What preparing takes is the callbacks' matter.
class SoundWarmUp : public QObject
{
    Q_OBJECT

public:
    // prepare gets the sound files that may be played soon (empty paths
    // left out).
    using Prepare = std::function<void(const QStringList &paths)>;
    // prepareOutput: the output may be wanted soon (called once).
    using PrepareOutput = std::function<void()>;

    SoundWarmUp(const SettingsSource &settings, Prepare prepare, PrepareOutput prepareOutput,
                QObject *parent = nullptr);

    // Prepares the sounds of the first input; call once the settings are
    // read. Watches the application's input from then on.
    void atStart();
    // The settings may name new sounds (the options dialog closed).
    void settingsChanged();
    // True once an input has been seen (every sound is prepared then).
    bool inputSeen() const { return m_inputSeen; }
    // True once the output has been prepared.
    bool outputPrepared() const { return m_outputPrepared; }

    // firstInputSounds() of the settings file as stored, read ahead of the
    // settings themselves so that loading can begin while the windows are
    // made; none when the file is missing or cannot be read.
    static QStringList storedFirstInputSounds(const SettingsFileLocation &location);
    // The sounds a first input can play, and all the sounds named.
    static QStringList firstInputSounds(const SoundSettings &sound);
    static QStringList allSounds(const SoundSettings &sound);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareAll();
    void prepareOutput();

    const SettingsSource &m_settings;
    Prepare m_prepare;
    PrepareOutput m_prepareOutput;
    bool m_watching = false;
    bool m_inputSeen = false;
    bool m_outputPrepared = false;
    // A first input can play a sound: the pointer's coming in is enough.
    bool m_firstInputSounds = false;
};

} // namespace mireka
