#pragma once

#include "midirenderer.h"
#include "pcmbuffer.h"
#include "soundtype.h"

#include <QDateTime>
#include <QString>

#include <list>
#include <memory>

namespace mireka {

// Opens sound files into PCM: wave and MPEG audio through libsndfile, MIDI
// through the MIDI renderer. The last sounds opened are kept decoded (up to a
// memory budget, while the file's size and time stamp stay the same), since
// the same chime or step sound is played again and again and must start at
// once.
class SoundLoader
{
public:
    // Sounds are cut after this long (10 minutes).
    static constexpr qint64 MaxFrames = qint64(PcmBuffer::SampleRate) * 600;

    explicit SoundLoader(const QString &soundFont = QString(), qint64 cacheBytes = 64 << 20);

    // The decoded sound, or null when the file cannot be opened as type.
    // When given, sink gets the sound part by part while it is decoded (one
    // part, the whole, when it was kept); on failure it may have had parts.
    std::shared_ptr<const PcmBuffer> open(const QString &path, SoundType type, const PcmSink &sink = {});

    void clearCache() { m_cache.clear(); }
    int cachedCount() const { return int(m_cache.size()); }

private:
    struct Entry
    {
        QString path;
        SoundType type;
        qint64 size;
        QDateTime modified;
        std::shared_ptr<const PcmBuffer> pcm;
    };
    std::shared_ptr<const PcmBuffer> decode(const QString &path, SoundType type, const PcmSink &sink);
    void keep(Entry entry);

    MidiRenderer m_midi;
    qint64 m_cacheBytes;
    std::list<Entry> m_cache; // most recently used first
};

} // namespace mireka
