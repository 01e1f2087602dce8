#pragma once

#include "midirenderer.h"
#include "pcmbuffer.h"
#include "soundstreamer.h"
#include "soundtype.h"

#include <QDateTime>
#include <QString>

#include <list>
#include <memory>
#include <vector>

namespace mireka {

class SoundDecoder;
class SoundStream;

// Opens sound files for playing: wave and MPEG audio through libsndfile,
// MIDI through the MIDI renderer. A sound plays as a stream, decoded a few
// seconds ahead on the streamer's thread while it plays, so that a sound of
// any length starts at once and takes little memory. A short sound, once
// decoded to its end, is kept (up to a memory budget, while the file's size
// and time stamp stay the same), since the same chime or step sound is
// played again and again: then it needs no decoding at all.
class SoundLoader
{
public:
    // What playing a sound from its start takes: the kept PCM, or else a
    // stream that is already decoding. Neither when the file cannot be used.
    struct Sound
    {
        std::shared_ptr<const PcmBuffer> pcm;
        std::shared_ptr<SoundStream> stream;
        explicit operator bool() const { return pcm || stream; }
    };

    explicit SoundLoader(const QString &soundFont = QString(), qint64 cacheBytes = 64 << 20);
    ~SoundLoader();

    // The sound at path as type, or neither when the file cannot be opened
    // as that type (looking at its header only; a file that fails further in
    // plays as far as it decodes).
    Sound open(const QString &path, SoundType type);
    // The length of the sound in frames, decoding it through when the file
    // does not tell it (nothing is kept); -1 when it cannot be decoded.
    qint64 measureFrames(const QString &path, SoundType type);

    // Loads the MIDI synthesiser in the background, so that the first MIDI
    // sound starts as fast as any other.
    void warmUp() { m_midi.warmUp(); }

    void clearCache() { m_cache.clear(); }
    // The sounds kept; those decoded to their end since the last open()
    // count once they are taken in, at the next open() or here.
    int cachedCount();

private:
    struct Key
    {
        QString path;
        SoundType type;
        qint64 size;
        QDateTime modified;
    };
    struct Entry
    {
        Key key;
        std::shared_ptr<const PcmBuffer> pcm;
    };
    struct Decoding
    {
        Key key;
        std::shared_ptr<SoundStream> stream;
    };
    std::unique_ptr<SoundDecoder> openDecoder(const QString &path, SoundType type);
    // Keeps the sounds that have been decoded whole since.
    void takeInDecoded();
    void keep(Entry entry);

    MidiRenderer m_midi;
    qint64 m_cacheBytes;
    std::list<Entry> m_cache;        // most recently used first
    std::vector<Decoding> m_decoding; // short enough to keep once decoded
    SoundStreamer m_streamer;         // stopped first, before the rest goes
};

} // namespace mireka
