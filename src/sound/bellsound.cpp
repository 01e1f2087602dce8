/*
 * Synthesises the bell as a sum of decaying sine waves and stores it as a WAV file.
 * ensureWritten() calls wave() only when no file stands at the path. wave() mixes two strikes into
 * one float buffer, trims and fades it, then writes header and samples through putLe(). Nothing is
 * kept between calls.
 */
#include "sound/bellsound.h"

#include "platform/atomicfilewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace mireka::bellsound {

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// Lowest byte first, as WAV requires on any host: 22050 (0x5622) in 4 bytes gives 22 56 00 00.
void putLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xff));
    }
}

} // namespace

void addStrike(std::vector<float> &out, int rate, double startSec, double freq, double amplitude, double decaySec)
{
    struct Partial {
        double ratio;
        double gain;
        double decayScale;
    };
    static const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.5}, {3.0, 0.12, 0.3}, {4.16, 0.06, 0.2}};
    const size_t start = size_t(startSec * rate);
    // After five decay times the fundamental is down to e^-5, under 1 %, so the cut is hardly
    // heard.
    const size_t length = size_t(decaySec * 5 * rate);
    // Only ever grows the buffer, so a strike can overlap the ones already in it.
    if (out.size() < start + length) {
        out.resize(start + length, 0.0f);
    }
    const double attack = 0.004;
    for (size_t i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        const double env = t < attack ? t / attack : 1.0;
        double v = 0;
        for (const Partial &p : partials) {
            v += p.gain * std::exp(-t / (decaySec * p.decayScale)) * std::sin(2 * Pi * freq * p.ratio * t);
        }
        out[start + i] += float(amplitude * env * v);
    }
}

QByteArray wave()
{
    // "pin-pon": high, then a major third lower, brighter than the route chime.
    std::vector<float> samples;
    addStrike(samples, Rate, 0.0, 1046.5, 0.4, 0.18);
    addStrike(samples, Rate, 0.3, 830.6, 0.4, 0.35);
    // The second strike would run to 0.3 + 5 * 0.35 = 2.05 s; this cuts it at 1.4 s, and the fade
    // below brings the cut end to zero.
    samples.resize(size_t(1.4 * Rate), 0.0f);
    const size_t fade = size_t(0.3 * Rate);
    for (size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(Pi * double(i) / double(fade)));
    }
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36.
    putLe(out, 36 + dataBytes, 4);
    out.append("WAVEfmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 1, 2); // mono
    putLe(out, Rate, 4);
    putLe(out, Rate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.append("data");
    putLe(out, dataBytes, 4);
    for (float v : samples) {
        // A sum beyond full scale would wrap to the opposite sign in the 16-bit cast.
        const double clipped = std::fmax(-1.0, std::fmin(1.0, double(v)));
        putLe(out, quint32(quint16(qint16(std::lround(clipped * 32767)))), 2);
    }
    return out;
}

QString ensureWritten(const QString &path)
{
    if (path.isEmpty()) {
        return {};
    }
    // An existing file is kept whatever it holds.
    if (QFileInfo(path).isFile()) {
        return path;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (AtomicFileWriter().write(path, wave())) {
        return {};
    }
    return path;
}

} // namespace mireka::bellsound
