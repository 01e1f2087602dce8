#include "sndfiledecoder.h"

#include "resampler.h"

#include "reslib/regularfile.h"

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

std::optional<PcmBuffer> decodeWithSndfile(const QString &path, bool requireWave, qint64 maxFrames, const PcmSink &sink)
{
    // The library gets an open regular file, never a path it could block on.
    RegularFile regular(path);
    if (!regular.isOpen()) {
        return std::nullopt;
    }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_fd(regular.handle(), SFM_READ, &info, SF_FALSE));
    if (!file || info.channels <= 0 || info.samplerate <= 0) {
        return std::nullopt;
    }
    if (requireWave && !isWaveContainer(info.format)) {
        return std::nullopt;
    }
    std::optional<Resampler> resampler;
    if (info.samplerate != PcmBuffer::SampleRate) {
        resampler.emplace(info.samplerate);
        if (!resampler->isValid()) {
            return std::nullopt;
        }
    }
    PcmBuffer whole;
    const auto deliver = [&](const std::vector<float> &stereo) {
        const qint64 room = maxFrames - whole.frames();
        const qint64 frames = std::min<qint64>(qint64(stereo.size()) / 2, room);
        if (frames <= 0) {
            return;
        }
        auto part = std::make_shared<const PcmBuffer>(PcmBuffer::fromFloat(stereo.data(), frames, 2, PcmBuffer::SampleRate));
        whole.append(*part);
        if (sink) {
            sink(part);
        }
    };
    // The cut is at the file's own rate, before the conversion to 48 kHz.
    const qint64 maxSourceFrames = maxFrames * info.samplerate / PcmBuffer::SampleRate + 1;
    // A small first part, so that playing starts at once; larger ones after.
    sf_count_t chunk = std::max(info.samplerate / 10, 256);
    std::vector<float> samples;
    std::vector<float> converted;
    qint64 frames = 0;
    bool failed = false;
    while (frames < maxSourceFrames) {
        samples.resize(size_t(chunk) * size_t(info.channels));
        const sf_count_t got = sf_readf_float(file.get(), samples.data(), std::min<qint64>(chunk, maxSourceFrames - frames));
        if (got <= 0) {
            break;
        }
        frames += got;
        const std::vector<float> stereo = PcmBuffer::toStereo(samples.data(), got, info.channels);
        converted.clear();
        if (resampler && !resampler->push(stereo.data(), got, converted)) {
            failed = true;
            break;
        }
        deliver(resampler ? converted : stereo);
        chunk = 1 << 15;
    }
    if (frames == 0) {
        // Nothing readable: a broken file, or an empty one that plays nothing.
        if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
            return std::nullopt;
        }
        return PcmBuffer();
    }
    converted.clear();
    if (resampler && !failed && resampler->finish(converted)) {
        deliver(converted);
    }
    return whole;
}

} // namespace mireka
