/*
 * Brings voice settings into range on a copy: an empty voice becomes the default, and a rate of
 * 500 becomes 450.
 */
#include "sound/voicesettings.h"

#include <algorithm>

namespace mireka {

VoiceSettings VoiceSettings::clamped() const
{
    VoiceSettings s = *this;
    if (s.voice.isEmpty()) {
        s.voice = VoiceSettings().voice;
    }
    s.rate = std::clamp(s.rate, MinRate, MaxRate);
    s.pitch = std::clamp(s.pitch, MinPitch, MaxPitch);
    s.volume = std::clamp(s.volume, MinVolume, MaxVolume);
    return s;
}

} // namespace mireka
