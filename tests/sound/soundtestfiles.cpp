/*
 * Builds WAVE and MIDI files byte by byte and measures samples held in memory. The wave writers
 * take a header from waveHeader, let appendTone add 16-bit frames and put the bytes on disk, while
 * oneNoteMidi returns its bytes for the caller to write. toneLevel and largestStep go the other
 * way: they take interleaved stereo floats and look at the left channel. No state is kept between
 * calls.
 */
#include "soundtestfiles.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace mireka::test {

namespace {

void put16(QByteArray &out, quint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    out.append(b, 4);
}

// Highest byte first, as MIDI stores its numbers: 480 in 2 bytes gives 0x01 0xe0.
void putBig(QByteArray &out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out.append(char(value >> (8 * i)));
    }
}

} // namespace

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

namespace {

// The RIFF WAVE header of 16-bit PCM frames.
QByteArray waveHeader(quint32 frames, int sampleRate, int channels)
{
    const quint32 dataBytes = frames * quint32(channels) * 2;
    QByteArray out("RIFF");
    // The RIFF size leaves out the tag and the size field themselves, so of the 44 header bytes 36
    // count.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, quint16(channels));
    put32(out, quint32(sampleRate));
    put32(out, quint32(sampleRate * channels * 2));
    put16(out, quint16(channels * 2));
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    return out;
}

// Appends frames frames of a sine tone, the same on every channel.
void appendTone(QByteArray &out, double frequency, quint32 frames, int sampleRate, int channels, double amplitude)
{
    for (quint32 i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * frequency * i / sampleRate);
        for (int c = 0; c < channels; ++c) {
            put16(out, quint16(qint16(std::lround(v * 32767))));
        }
    }
}

} // namespace

bool writeToneWave(const QString &path, double frequency, int ms, int sampleRate, int channels, double amplitude)
{
    // Multiplied in 64 bits, since at 48 kHz the product leaves the range of int beyond 44739 ms.
    const quint32 frames = quint32(qint64(sampleRate) * ms / 1000);
    QByteArray out = waveHeader(frames, sampleRate, channels);
    appendTone(out, frequency, frames, sampleRate, channels, amplitude);
    return writeBytes(path, out);
}

bool writeLongWave(const QString &path, int seconds, double startFrequency, double endFrequency, int toneMs)
{
    constexpr int Rate = 48000;
    const quint32 frames = quint32(seconds) * Rate;
    const quint32 toneFrames = quint32(toneMs) * Rate / 1000;
    QByteArray start = waveHeader(frames, Rate, 1);
    const qint64 dataAt = start.size();
    appendTone(start, startFrequency, toneFrames, Rate, 1, 0.5);
    QByteArray end;
    appendTone(end, endFrequency, toneFrames, Rate, 1, 0.5);
    QFile file(path);
    // The seek past the written end makes the gap, which reads back as zeros, the silence of
    // 16-bit PCM. For 10 s and 500 ms the end tone starts at frame 456000, 912000 bytes after the
    // header. The tone must not be longer than the file, as the subtraction is unsigned.
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size()
        && file.seek(dataAt + qint64(frames - toneFrames) * 2) && file.write(end) == end.size();
}

QByteArray oneNoteMidi(int key, int ms, int program)
{
    // 480 ticks a quarter note at 500000 us a quarter: 0.96 ticks a ms.
    const quint32 ticks = quint32(ms) * 480 / 500;
    QByteArray track;
    // Seven bits a byte, highest group first, the top bit set on all but the last: the 960 ticks
    // of a 1000 ms note become 0x87 0x40.
    const auto delta = [&](quint32 value) {
        QByteArray bytes;
        bytes.prepend(char(value & 0x7f));
        while ((value >>= 7) != 0) {
            bytes.prepend(char((value & 0x7f) | 0x80));
        }
        track.append(bytes);
    };
    delta(0);
    track.append("\xff\x51\x03\x07\xa1\x20", 6);
    delta(0);
    track.append(char(0xc0)).append(char(program));
    delta(0);
    track.append(char(0x90)).append(char(key)).append(char(100));
    delta(ticks);
    track.append(char(0x80)).append(char(key)).append(char(0));
    delta(0);
    // The length is given because the event ends in a zero byte, at which a plain string would
    // stop.
    track.append("\xff\x2f\x00", 3);
    QByteArray out("MThd");
    putBig(out, 6, 4);
    putBig(out, 0, 2);
    putBig(out, 1, 2);
    putBig(out, 480, 2);
    out.append("MTrk");
    putBig(out, quint32(track.size()), 4);
    return out + track;
}

double toneLevel(const std::vector<float> &stereo, qint64 from, qint64 to, double frequency, int sampleRate)
{
    to = std::min<qint64>(to, qint64(stereo.size()) / 2);
    if (to <= from) {
        return 0.0;
    }
    const double w = 2 * M_PI * frequency / sampleRate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (qint64 i = from; i < to; ++i) {
        const double s = stereo[size_t(i) * 2] + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // A sine of amplitude A over n frames has a magnitude near A * n / 2, hence the factor 2 / n.
    // Rounding can leave the power just below zero, which the root must not see.
    return 2 * std::sqrt(std::max(power, 0.0)) / double(to - from);
}

float largestStep(const std::vector<float> &stereo)
{
    float step = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        step = std::max(step, std::fabs(stereo[i] - stereo[i - 2]));
    }
    return step;
}

QString sampleSound(const QString &name)
{
    return QStringLiteral(MIREKA_SAMPLES_DIR "/sounds/") + name;
}

} // namespace mireka::test
