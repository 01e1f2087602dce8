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
// may name new sounds: they are prepared when it closes. What preparing
// takes is the callback's matter.
class SoundWarmUp : public QObject
{
    Q_OBJECT

public:
    // prepare gets the sound files that may be played soon (empty paths
    // left out).
    using Prepare = std::function<void(const QStringList &paths)>;

    SoundWarmUp(const SettingsSource &settings, Prepare prepare, QObject *parent = nullptr);

    // Prepares the sounds of the first input; call once the settings are
    // read. Watches the application's input from then on.
    void atStart();
    // The settings may name new sounds (the options dialog closed).
    void settingsChanged();
    // True once an input has been seen (every sound is prepared then).
    bool inputSeen() const { return m_inputSeen; }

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

    const SettingsSource &m_settings;
    Prepare m_prepare;
    bool m_watching = false;
    bool m_inputSeen = false;
};

} // namespace mireka
