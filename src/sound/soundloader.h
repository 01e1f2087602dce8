#pragma once

#include "midirenderer.h"
#include "pcmbuffer.h"
#include "soundstreamer.h"
#include "soundtype.h"

#include <QDateTime>
#include <QString>

#include <future>
#include <list>
#include <memory>
#include <vector>

namespace mireka {

class SndfileLibrary;
class SoundDecoder;
class SoundStream;

// Opens sound files for playing: wave and MPEG audio through libsndfile,
// MIDI through the MIDI renderer. A sound plays as a stream, decoded a few
// seconds ahead on the streamer's thread while it plays, so that a sound of
// any length starts at once and takes little memory. A short sound, once
// decoded to its end, is kept (up to a memory budget, while the file's size
// and time stamp stay the same), since the same chime or step sound is
// played again and again: then it needs no decoding at all. Neither
// libsndfile nor the MIDI synthesiser is loaded before a sound of its kind
// is wanted or prepare() is told one may come.
class SoundLoader
{
public:
    // What playing a sound from its start takes: the kept PCM, or else a
    // stream that is already decoding. Neither when the file cannot be used.
    struct Sound {
        std::shared_ptr<const PcmBuffer> pcm;
        std::shared_ptr<SoundStream> stream;
        explicit operator bool() const { return pcm || stream; }
    };

    // sndfileName: the soname of libsndfile (another, for trying the loader
    // without it).
    explicit SoundLoader(const QString &soundFont = QString(), qint64 cacheBytes = 64 << 20,
                         const char *sndfileName = nullptr);
    ~SoundLoader();

    // The sound at path as type, or neither when the file cannot be opened
    // as that type (looking at its header only; a file that fails further in
    // plays as far as it decodes).
    Sound open(const QString &path, SoundType type);
    // True when the file at path opens as type (its header is read; nothing
    // is decoded, kept or played).
    bool canOpen(const QString &path, SoundType type);
    // The length of the sound in frames, decoding it through when the file
    // does not tell it (nothing is kept); -1 when it cannot be decoded.
    qint64 measureFrames(const QString &path, SoundType type);

    // Loads what sounds of type need in the background (libsndfile, or the
    // MIDI synthesiser and its font), so that the first of them starts as
    // fast as any other. Once is enough; later calls do nothing.
    void prepare(SoundType type);
    // True once loading for type has begun (by prepare() or a sound).
    bool isPrepared(SoundType type) const;
    // prepare(SoundType::Midi).
    void warmUp() { prepare(SoundType::Midi); }

    void clearCache() { m_cache.clear(); }
    // The sounds kept; those decoded to their end since the last open()
    // count once they are taken in, at the next open() or here.
    int cachedCount();

private:
    struct Key {
        QString path;
        SoundType type;
        qint64 size;
        QDateTime modified;
    };
    struct Entry {
        Key key;
        std::shared_ptr<const PcmBuffer> pcm;
    };
    struct Decoding {
        Key key;
        std::shared_ptr<SoundStream> stream;
    };
    std::unique_ptr<SoundDecoder> openDecoder(const QString &path, SoundType type);
    // libsndfile, loaded here unless prepare() has begun it; waits for it.
    std::shared_ptr<const SndfileLibrary> sndfile();
    // Keeps the sounds that have been decoded whole since.
    void takeInDecoded();
    void keep(Entry entry);

    MidiRenderer m_midi;
    bool m_midiPrepared = false;
    const char *const m_sndfileName;
    // Loaded on a thread of its own, once.
    std::shared_future<std::shared_ptr<const SndfileLibrary>> m_sndfile;
    qint64 m_cacheBytes;
    std::list<Entry> m_cache; // most recently used first
    std::vector<Decoding> m_decoding; // short enough to keep once decoded
    SoundStreamer m_streamer; // stopped first, before the rest goes
};

} // namespace mireka
