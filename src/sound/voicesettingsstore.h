#pragma once

#include "sound/voicesettings.h"

#include <QString>

namespace mireka {

// Keeps the voice settings between runs. The program's settings file has a
// fixed format with no room for them, so they live in a file of their own
// in the user's configuration folder: Mireka/voice.ini (on Debian
// ~/.config/Mireka/voice.ini), section [Voice].
class VoiceSettingsStore
{
public:
    // The user's file (defaultPath()).
    VoiceSettingsStore();
    // ~/.config/Mireka/voice.ini, or as the desktop's configuration folder says.
    static QString defaultPath();
    // A file of the caller's choice (tests).
    explicit VoiceSettingsStore(const QString &filePath);

    // The stored settings, each missing or out-of-range value replaced by
    // its default or its limit.
    VoiceSettings load() const;
    void save(const VoiceSettings &settings);

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace mireka
