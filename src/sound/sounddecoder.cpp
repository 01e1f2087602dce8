/*
 * Drives a decoder from its current position to its end, either handing each part to a callback or
 * gathering the parts into one buffer. The gathering is itself such a callback, and stops the loop
 * by answering false at its limit. Stopping early counts as success; only a failed decoder gives
 * an empty result, even when the sink has already had some parts.
 */
#include "sounddecoder.h"

namespace mireka {

bool decodeToEnd(SoundDecoder &decoder, const std::function<bool(const PcmBuffer &part)> &take)
{
    PcmBuffer part;
    for (;;) {
        const SoundDecoder::Status status = decoder.next(part);
        switch (status) {
        case SoundDecoder::Status::Failed:
            return false;
        case SoundDecoder::Status::Wait:
            decoder.waitUntilReady();
            break;
        case SoundDecoder::Status::More:
        case SoundDecoder::Status::End:
            if (!take(part) || status == SoundDecoder::Status::End) {
                return true;
            }
            break;
        }
    }
}

std::optional<PcmBuffer> decodeAll(SoundDecoder &decoder, qint64 maxFrames, const PcmSink &sink)
{
    PcmBuffer whole;
    const bool decoded = decodeToEnd(decoder, [&](const PcmBuffer &part) {
        // With maxFrames 48000, 45000 frames gathered and a part of 4800, kept is 3000: the part
        // is cut, and the answer below ends the decoding.
        const qint64 kept = std::min(part.frames(), maxFrames - whole.frames());
        if (kept > 0) {
            auto piece = std::make_shared<const PcmBuffer>(
                kept == part.frames()
                    ? part
                    : PcmBuffer(std::vector<qint16>(part.data(), part.data() + kept * PcmBuffer::Channels)));
            whole.append(*piece);
            if (sink) {
                sink(piece);
            }
        }
        return whole.frames() < maxFrames;
    });
    if (!decoded) {
        return std::nullopt;
    }
    return whole;
}

} // namespace mireka
