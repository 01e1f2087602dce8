#include "soundloader.h"

#include "sndfiledecoder.h"
#include "sndfilelibrary.h"
#include "soundstream.h"

#include <QFileInfo>

namespace mireka {

SoundLoader::SoundLoader(const QString &soundFont, qint64 cacheBytes, const char *sndfileName)
    : m_midi(soundFont)
    , m_sndfileName(sndfileName ? sndfileName : SndfileLibrary::FileName)
    , m_cacheBytes(cacheBytes)
{
}

SoundLoader::~SoundLoader() = default;

void SoundLoader::prepare(SoundType type)
{
    if (type == SoundType::Midi) {
        if (!m_midiPrepared) {
            m_midiPrepared = true;
            m_midi.warmUp();
        }
    } else if (!m_sndfile.valid()) {
        // Opening the library and its codecs takes a few milliseconds, too
        // many to spend on the way to a sound's first sample.
        m_sndfile = std::async(std::launch::async, &SndfileLibrary::load, m_sndfileName).share();
    }
}

bool SoundLoader::isPrepared(SoundType type) const
{
    return type == SoundType::Midi ? m_midiPrepared : m_sndfile.valid();
}

std::shared_ptr<const SndfileLibrary> SoundLoader::sndfile()
{
    if (!m_sndfile.valid()) {
        std::promise<std::shared_ptr<const SndfileLibrary>> loaded;
        loaded.set_value(SndfileLibrary::load(m_sndfileName));
        m_sndfile = loaded.get_future().share();
    }
    return m_sndfile.get();
}

std::unique_ptr<SoundDecoder> SoundLoader::openDecoder(const QString &path, SoundType type)
{
    switch (type) {
    case SoundType::Wave:
        return SndfileDecoder::open(sndfile(), path, true);
    case SoundType::Mpeg:
        return SndfileDecoder::open(sndfile(), path, false);
    case SoundType::Midi:
        m_midiPrepared = true; // the tune asks the pool for a synthesiser
        return m_midi.openTune(path);
    }
    return nullptr;
}

SoundLoader::Sound SoundLoader::open(const QString &path, SoundType type)
{
    takeInDecoded();
    const QFileInfo info(path);
    const Key key{info.absoluteFilePath(), type, info.size(), info.lastModified()};
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->key.path == key.path && it->key.type == type) {
            if (it->key.size == key.size && it->key.modified == key.modified) {
                m_cache.splice(m_cache.begin(), m_cache, it);
                return Sound{m_cache.front().pcm, nullptr};
            }
            m_cache.erase(it); // the file changed since
            break;
        }
    }
    std::unique_ptr<SoundDecoder> decoder = openDecoder(path, type);
    if (!decoder) {
        return {};
    }
    auto stream = std::make_shared<SoundStream>(std::move(decoder));
    if (stream->totalFrames() <= SoundStream::MaxWholeFrames) {
        m_decoding.push_back(Decoding{key, stream});
    }
    // The first part (a tenth of a second, or nothing yet for a tune whose
    // synthesiser is still loading) is decoded here: the sound starts with
    // the next samples the output takes, not once the streamer's thread has
    // been woken and scheduled.
    stream->fill();
    m_streamer.add(stream);
    return Sound{nullptr, stream};
}

bool SoundLoader::canOpen(const QString &path, SoundType type)
{
    return openDecoder(path, type) != nullptr;
}

qint64 SoundLoader::measureFrames(const QString &path, SoundType type)
{
    const std::unique_ptr<SoundDecoder> decoder = openDecoder(path, type);
    if (!decoder) {
        return -1;
    }
    if (decoder->totalFrames() >= 0) {
        return decoder->totalFrames();
    }
    qint64 frames = 0;
    const bool decoded = decodeToEnd(*decoder, [&](const PcmBuffer &part) {
        frames += part.frames();
        return true;
    });
    return decoded ? frames : -1;
}

int SoundLoader::cachedCount()
{
    takeInDecoded();
    return int(m_cache.size());
}

void SoundLoader::takeInDecoded()
{
    for (auto it = m_decoding.begin(); it != m_decoding.end();) {
        // A stream finished without its whole failed, was cut off or was too
        // long: nothing to keep.
        const bool finished = it->stream->isFinished();
        if (std::shared_ptr<const PcmBuffer> whole = it->stream->whole()) {
            keep(Entry{it->key, std::move(whole)});
            it = m_decoding.erase(it);
        } else if (finished) {
            it = m_decoding.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundLoader::keep(Entry entry)
{
    if (entry.pcm->byteSize() > m_cacheBytes) {
        return;
    }
    m_cache.remove_if([&](const Entry &e) { return e.key.path == entry.key.path && e.key.type == entry.key.type; });
    m_cache.push_front(std::move(entry));
    qint64 total = 0;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        total += it->pcm->byteSize();
        if (total > m_cacheBytes) {
            total -= it->pcm->byteSize();
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace mireka
