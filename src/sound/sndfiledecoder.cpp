#include "sndfiledecoder.h"

#include "resampler.h"
#include "sndfilelibrary.h"

#include "platform/regularfile.h"

#include <sndfile.h>

namespace mireka {

namespace {

// Above any rate sounds are recorded at (768 kHz): a header claiming more
// (up to 2^31 Hz from a user's file) would have the resampler's filter and
// each part sized by it, gigabytes, for no sound.
constexpr int MaxSampleRate = 768000;
// Below any rate sounds are recorded at (1 kHz): the resampler's filter
// reaches 17 frames of the file ahead, which at 1 Hz would be a part of 17
// seconds at the end of the sound.
constexpr int MinSampleRate = 1000;
// The most samples one read holds, all channels together (16 MiB of
// floats): a file of many channels is read in shorter parts.
constexpr qint64 MaxSamplesPerRead = 4 * 1024 * 1024;

bool isWaveContainer(int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

} // namespace

std::unique_ptr<SndfileDecoder> SndfileDecoder::open(std::shared_ptr<const SndfileLibrary> library, const QString &path,
                                                     bool requireWave)
{
    if (!library) {
        return nullptr;
    }
    // The library gets an open regular file, never a path it could block on.
    RegularFile regular(path);
    if (!regular.isOpen()) {
        return nullptr;
    }
    SF_INFO info{};
    std::unique_ptr<SndfileDecoder> decoder(new SndfileDecoder);
    decoder->m_library = std::move(library);
    const SndfileLibrary &sndfile = *decoder->m_library;
    // libsndfile owns the descriptor from here and closes it with the file.
    SNDFILE *file = sndfile.sf_open_fd(regular.takeHandle(), SFM_READ, &info, SF_TRUE);
    if (!file) {
        return nullptr;
    }
    decoder->m_file = file;
    if (info.channels <= 0 || info.samplerate < MinSampleRate || info.samplerate > MaxSampleRate
        || (requireWave && !isWaveContainer(info.format))) {
        return nullptr;
    }
    decoder->m_channels = info.channels;
    decoder->m_rate = info.samplerate;
    if (info.samplerate != PcmBuffer::SampleRate) {
        decoder->m_resampler = std::make_unique<Resampler>(info.samplerate);
        if (!decoder->m_resampler->isValid()) {
            return nullptr;
        }
    }
    // A wave file's header gives its length exactly; other formats only
    // estimate it (an MP3 has the encoder's delay and padding besides).
    if (isWaveContainer(info.format) && info.frames >= 0 && info.frames < SF_COUNT_MAX) {
        decoder->m_sourceFrames = info.frames;
        // The length Resampler::finish() makes of it.
        decoder->m_totalFrames = decoder->m_resampler
            ? (info.frames * PcmBuffer::SampleRate + info.samplerate / 2) / info.samplerate
            : info.frames;
    }
    return decoder;
}

SndfileDecoder::~SndfileDecoder()
{
    if (m_file) {
        m_library->sf_close(m_file);
    }
}

SoundDecoder::Status SndfileDecoder::next(PcmBuffer &part)
{
    part = PcmBuffer();
    if (!m_file) {
        return Status::End;
    }
    // A small first part (0.1 s), so that playing starts at once; larger ones
    // (0.5 s) after.
    sf_count_t chunk = std::max(m_first ? m_rate / 10 : m_rate / 2, 1);
    chunk = std::max<sf_count_t>(1, std::min<sf_count_t>(chunk, MaxSamplesPerRead / m_channels));
    if (m_sourceFrames >= 0) {
        chunk = std::min<sf_count_t>(chunk, m_sourceFrames - m_framesRead);
    }
    sf_count_t got = 0;
    if (chunk > 0) {
        m_samples.resize(size_t(chunk) * size_t(m_channels));
        got = m_library->sf_readf_float(m_file, m_samples.data(), chunk);
    }
    if (got <= 0 && m_framesRead == 0 && chunk > 0 && m_library->sf_error(m_file) != SF_ERR_NO_ERROR) {
        // Nothing readable: a broken file (an empty one plays nothing).
        return Status::Failed;
    }
    m_first = false;
    got = std::max<sf_count_t>(got, 0);
    m_framesRead += got;
    // Fewer frames than asked for, or all the header promised: the end, told
    // with the last part so that the sound is known to be whole at once.
    const bool atEnd = got < chunk || chunk == 0 || m_framesRead == m_sourceFrames;
    const std::vector<float> stereo = PcmBuffer::toStereo(m_samples.data(), got, m_channels);
    if (m_resampler) {
        m_converted.clear();
        if (!m_resampler->push(stereo.data(), got, m_converted) || (atEnd && !m_resampler->finish(m_converted))) {
            return Status::Failed;
        }
        part = PcmBuffer::fromFloat(m_converted.data(), qint64(m_converted.size()) / 2, 2, PcmBuffer::SampleRate);
    } else {
        part = PcmBuffer::fromFloat(stereo.data(), got, 2, PcmBuffer::SampleRate);
    }
    if (atEnd) {
        m_library->sf_close(m_file);
        m_file = nullptr;
        return Status::End;
    }
    return Status::More;
}

std::optional<PcmBuffer> decodeWithSndfile(const QString &path, bool requireWave, qint64 maxFrames, const PcmSink &sink)
{
    const std::unique_ptr<SndfileDecoder> decoder = SndfileDecoder::open(SndfileLibrary::load(), path, requireWave);
    if (!decoder) {
        return std::nullopt;
    }
    return decodeAll(*decoder, maxFrames, sink);
}

} // namespace mireka
