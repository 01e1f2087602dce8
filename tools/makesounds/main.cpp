// Synthesises the sample sounds that come with the program, so that they are
// our own and can be made again: the route-setting chime (two tones, high
// then low), the step beep, the pre-broadcast chime (three tones going down,
// also as MP3 where libsndfile can write it) and a short MIDI tune.
//
// Usage: makesounds <folder>

#include "sound/bellsound.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// One struck bar, as the program's built-in bell is made.
void addBell(std::vector<float> &out, double startSec, double freq, double amplitude, double decaySec)
{
    mireka::bellsound::addStrike(out, Rate, startSec, freq, amplitude, decaySec);
}

// A plain sine beep with raised-cosine edges.
std::vector<float> beep(double freq, double lengthSec, double amplitude)
{
    const size_t length = size_t(lengthSec * Rate);
    const double edge = 0.004 * Rate;
    std::vector<float> out(length);
    for (size_t i = 0; i < length; ++i) {
        double env = 1.0;
        if (double(i) < edge) {
            env = 0.5 - 0.5 * std::cos(Pi * double(i) / edge);
        } else if (double(length - i) < edge) {
            env = 0.5 - 0.5 * std::cos(Pi * double(length - i) / edge);
        }
        out[i] = float(amplitude * env * std::sin(2 * Pi * freq * double(i) / Rate));
    }
    return out;
}

// Cuts the sound at lengthSec, fading it out over its last fadeSec.
void finish(std::vector<float> &out, double lengthSec, double fadeSec)
{
    out.resize(size_t(lengthSec * Rate), 0.0f);
    const size_t fade = size_t(fadeSec * Rate);
    for (size_t i = 0; i < fade && i < out.size(); ++i) {
        out[out.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(Pi * double(i) / double(fade)));
    }
}

bool write(const std::string &path, const std::vector<float> &samples, int format)
{
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = 1;
    info.format = format;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "makesounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const bool ok = sf_writef_float(file, samples.data(), sf_count_t(samples.size())) == sf_count_t(samples.size());
    sf_close(file);
    std::printf("%s: %.2f s\n", path.c_str(), double(samples.size()) / Rate);
    return ok;
}

void putVariableLength(std::vector<uint8_t> &out, uint32_t value)
{
    uint8_t bytes[4];
    int n = 0;
    do {
        bytes[n++] = uint8_t(value & 0x7f);
        value >>= 7;
    } while (value != 0);
    while (n-- > 0) {
        out.push_back(uint8_t(bytes[n] | (n > 0 ? 0x80 : 0)));
    }
}

void putBigEndian(std::vector<uint8_t> &out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(uint8_t(value >> (8 * i)));
    }
}

// A format-0 standard MIDI file: a short tune on the vibraphone over a held
// bass note, 480 ticks to the quarter note at 120 beats a minute.
bool writeTune(const std::string &path)
{
    struct Note {
        uint8_t key;
        uint32_t ticks;
    };
    static const Note melody[] = {
        {76, 240}, {79, 240}, {81, 480}, {79, 240}, {76, 240}, {74, 480}, {72, 960},
    };
    std::vector<uint8_t> track;
    const auto event = [&](uint32_t delta, std::initializer_list<uint8_t> bytes) {
        putVariableLength(track, delta);
        track.insert(track.end(), bytes);
    };
    event(0, {0xff, 0x51, 0x03, 0x07, 0xa1, 0x20}); // tempo: 500000 us a quarter
    event(0, {0xc0, 11}); // channel 1: vibraphone
    event(0, {0xc1, 32}); // channel 2: acoustic bass
    event(0, {0x91, 48, 80});
    for (const Note &note : melody) {
        event(0, {0x90, note.key, 100});
        event(note.ticks, {0x80, note.key, 0});
    }
    event(0, {0x81, 48, 0});
    event(0, {0xff, 0x2f, 0x00});

    std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
    putBigEndian(file, 6, 4);
    putBigEndian(file, 0, 2); // format 0
    putBigEndian(file, 1, 2); // one track
    putBigEndian(file, 480, 2); // ticks per quarter note
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBigEndian(file, uint32_t(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());

    FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "makesounds: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    std::fclose(out);
    std::printf("%s: %zu bytes\n", path.c_str(), file.size());
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesounds <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const int wave = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    bool ok = true;

    std::vector<float> routeSet; // "pin-pon": high, then a minor third lower
    addBell(routeSet, 0.0, 784.0, 0.45, 0.25);
    addBell(routeSet, 0.42, 659.3, 0.45, 0.40);
    finish(routeSet, 1.6, 0.4);
    ok = write(folder + "routeset.wav", routeSet, wave) && ok;

    ok = write(folder + "step.wav", beep(2000.0, 0.07, 0.35), wave) && ok;

    std::vector<float> preBroadcast; // three tones going down
    addBell(preBroadcast, 0.0, 784.0, 0.4, 0.25);
    addBell(preBroadcast, 0.36, 659.3, 0.4, 0.25);
    addBell(preBroadcast, 0.72, 523.3, 0.4, 0.45);
    finish(preBroadcast, 2.2, 0.5);
    ok = write(folder + "prebroadcast.wav", preBroadcast, wave) && ok;
    SF_INFO probe{};
    probe.samplerate = Rate;
    probe.channels = 1;
    probe.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    if (sf_format_check(&probe)) {
        ok = write(folder + "prebroadcast.mp3", preBroadcast, probe.format) && ok;
    } else {
        std::printf("this libsndfile cannot write MP3: prebroadcast.mp3 skipped\n");
    }

    ok = writeTune(folder + "melody.mid") && ok;
    return ok ? 0 : 1;
}
