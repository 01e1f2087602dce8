#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace mireka::test {

// Writes a 16-bit PCM RIFF WAVE file holding a sine tone; false on failure.
bool writeToneWave(const QString &path, double frequency, int ms, int sampleRate = 48000, int channels = 1,
                   double amplitude = 0.5);
// Writes a 48 kHz mono wave file of seconds seconds, silent but for a tone
// of toneMs at its start and another at its very end; the silence between is
// a hole in the file, so that even a long one is written at once.
bool writeLongWave(const QString &path, int seconds, double startFrequency, double endFrequency, int toneMs);
// Writes bytes as they are (for files that only look like sounds).
bool writeBytes(const QString &path, const QByteArray &bytes);
// A standard MIDI file of one note held for ms milliseconds (at 120 beats a
// minute), on the given General MIDI program.
QByteArray oneNoteMidi(int key, int ms, int program = 0);

// Amplitude of the frequency in the left channel of interleaved stereo
// samples over the frames from..to (Goertzel); a full-scale sine gives 1.
double toneLevel(const std::vector<float> &stereo, qint64 from, qint64 to, double frequency, int sampleRate = 48000);

// Largest step between neighbouring left samples of interleaved stereo: a
// click where a sound stops dead.
float largestStep(const std::vector<float> &stereo);

// The committed sample sounds.
QString sampleSound(const QString &name);

} // namespace mireka::test
