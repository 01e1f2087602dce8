#pragma once

#include <QString>

#include <optional>

namespace mireka {

// The three kinds of sound file a channel can open.
enum class SoundType {
    Wave, // RIFF WAVE
    Mpeg, // MPEG audio (MP3), or whatever else the decoder reads by content
    Midi, // standard MIDI file, rendered with a General MIDI sound font
};

// The kind chosen by a file's path: its last three characters, upper-cased,
// with blanks trimmed from both ends, must be exactly "WAV", "MP3" or "MID".
// So "a.Wav" is a wave file while "a.wave", "a.midi" and "a.wav " (a blank
// at the end) are none; a name ending in "wav" without a dot is one.
std::optional<SoundType> soundTypeForPath(const QString &path);

} // namespace mireka
