#pragma once

#include "sounddecoder.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct sf_private_tag;

namespace mireka {

class Resampler;
class SndfileLibrary;

// Decodes a wave or MPEG audio file with libsndfile into the mixer's format,
// part by part. requireWave accepts only RIFF WAVE containers (a channel
// opened as wave audio); otherwise any format libsndfile recognises by
// content is taken, MP3 included. A wave file tells its length up front.
// The library is opened by its caller (SndfileLibrary); without it no file
// can be read.
class SndfileDecoder : public SoundDecoder
{
public:
    // Null when the file cannot be read as such a sound, or library is null.
    static std::unique_ptr<SndfileDecoder> open(std::shared_ptr<const SndfileLibrary> library, const QString &path,
                                                bool requireWave);
    ~SndfileDecoder() override;
    SndfileDecoder(const SndfileDecoder &) = delete;
    SndfileDecoder &operator=(const SndfileDecoder &) = delete;

    Status next(PcmBuffer &part) override;
    qint64 totalFrames() const override { return m_totalFrames; }

private:
    SndfileDecoder() = default;

    std::shared_ptr<const SndfileLibrary> m_library;
    sf_private_tag *m_file = nullptr;
    int m_channels = 0;
    int m_rate = 0;
    qint64 m_sourceFrames = -1; // the file's own length, when it tells it
    qint64 m_totalFrames = -1; // the same at 48 kHz
    qint64 m_framesRead = 0;
    bool m_first = true;
    std::unique_ptr<Resampler> m_resampler;
    std::vector<float> m_samples;
    std::vector<float> m_converted;
};

// The whole file at once (see SndfileDecoder, with libsndfile opened here);
// empty on an unreadable or unusable file, or without libsndfile. Sounds longer than maxFrames (at 48 kHz) are cut
// there. When given, sink gets the sound part by part while it is decoded, the first part (about 0.1 s) at once.
std::optional<PcmBuffer> decodeWithSndfile(const QString &path, bool requireWave, qint64 maxFrames,
                                           const PcmSink &sink = {});

} // namespace mireka
