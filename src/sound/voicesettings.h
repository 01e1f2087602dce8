#pragma once

#include <QString>

namespace mireka {

// How the announcements are voiced: the espeak-ng voice (the Japanese voice
// "ja" or one of its variants such as "ja+f2"), the speed in words per
// minute, the pitch and the volume in espeak-ng's own units. Kept between
// runs by VoiceSettingsStore, adjusted in the voice dialog.
struct VoiceSettings {
    static constexpr int MinRate = 80;
    static constexpr int MaxRate = 450;
    static constexpr int DefaultRate = 175;
    static constexpr int MinPitch = 0;
    static constexpr int MaxPitch = 100;
    static constexpr int DefaultPitch = 50;
    static constexpr int MinVolume = 0;
    static constexpr int MaxVolume = 200;
    static constexpr int DefaultVolume = 100;

    QString voice = QStringLiteral("ja");
    int rate = DefaultRate;
    int pitch = DefaultPitch;
    int volume = DefaultVolume;

    // The same settings with each value brought into its range.
    VoiceSettings clamped() const;

    bool operator==(const VoiceSettings &other) const = default;
};

} // namespace mireka
