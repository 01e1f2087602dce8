#include "sndfiledecoder.h"

#include <QFile>

#include <sndfile.h>

#include <memory>
#include <vector>

namespace mireka {

namespace {

struct SndfileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};

bool isWaveContainer(int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

} // namespace

std::optional<PcmBuffer> decodeWithSndfile(const QString &path, bool requireWave, qint64 maxFrames)
{
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file || info.channels <= 0 || info.samplerate <= 0) {
        return std::nullopt;
    }
    if (requireWave && !isWaveContainer(info.format)) {
        return std::nullopt;
    }
    // The cut is at the file's own rate, before the conversion to 48 kHz.
    const qint64 maxSourceFrames = maxFrames * info.samplerate / PcmBuffer::SampleRate + 1;
    constexpr sf_count_t Chunk = 4096;
    std::vector<float> samples;
    std::vector<float> chunk(size_t(Chunk) * size_t(info.channels));
    qint64 frames = 0;
    while (frames < maxSourceFrames) {
        const sf_count_t got = sf_readf_float(file.get(), chunk.data(), std::min<qint64>(Chunk, maxSourceFrames - frames));
        if (got <= 0) {
            break;
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        frames += got;
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR && frames == 0) {
        return std::nullopt;
    }
    if (frames == 0) {
        return PcmBuffer();
    }
    return PcmBuffer::fromFloat(samples.data(), frames, info.channels, info.samplerate);
}

} // namespace mireka
