#include "soundloader.h"

#include "sndfiledecoder.h"

#include <QFileInfo>

namespace mireka {

SoundLoader::SoundLoader(const QString &soundFont, qint64 cacheBytes)
    : m_midi(soundFont)
    , m_cacheBytes(cacheBytes)
{
}

std::shared_ptr<const PcmBuffer> SoundLoader::open(const QString &path, SoundType type, const PcmSink &sink)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->path == key && it->type == type) {
            if (it->size == size && it->modified == modified) {
                m_cache.splice(m_cache.begin(), m_cache, it);
                if (sink) {
                    sink(m_cache.front().pcm);
                }
                return m_cache.front().pcm;
            }
            m_cache.erase(it); // the file changed since
            break;
        }
    }
    std::shared_ptr<const PcmBuffer> pcm = decode(path, type, sink);
    if (pcm) {
        keep(Entry{key, type, size, modified, pcm});
    }
    return pcm;
}

std::shared_ptr<const PcmBuffer> SoundLoader::decode(const QString &path, SoundType type, const PcmSink &sink)
{
    std::optional<PcmBuffer> pcm;
    switch (type) {
    case SoundType::Wave:
        pcm = decodeWithSndfile(path, true, MaxFrames, sink);
        break;
    case SoundType::Mpeg:
        pcm = decodeWithSndfile(path, false, MaxFrames, sink);
        break;
    case SoundType::Midi:
        pcm = m_midi.render(path, MaxFrames, sink);
        break;
    }
    if (!pcm) {
        return nullptr;
    }
    return std::make_shared<const PcmBuffer>(std::move(*pcm));
}

void SoundLoader::keep(Entry entry)
{
    if (entry.pcm->byteSize() > m_cacheBytes) {
        return;
    }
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
