#include "sound/espeakengine.h"

#include "platform/sharedlibrary.h"

#include <espeak-ng/speak_lib.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <map>
#include <mutex>

namespace mireka {

namespace {

// The variants of the base voice offered in the voice dialog; only those
// the installed data holds are listed.
struct VoiceRow {
    const char *suffix;
    const char *label;
};
const VoiceRow voiceRows[] = {
    {"", "標準"},      {"+m1", "男声 1"}, {"+m2", "男声 2"}, {"+m3", "男声 3"}, {"+m4", "男声 4"},
    {"+f1", "女声 1"}, {"+f2", "女声 2"}, {"+f3", "女声 3"}, {"+f4", "女声 4"},
};

// The callback has no context of its own; each synthesis passes its chunk
// sink as the user data of its events. Returning 1 stops the synthesis.
int collect(short *wav, int count, espeak_EVENT *events)
{
    const EspeakEngine::ChunkSink *chunk = nullptr;
    // The list ends with an event of type LIST_TERMINATED.
    for (espeak_EVENT *e = events; e && !chunk; ++e) {
        chunk = static_cast<const EspeakEngine::ChunkSink *>(e->user_data);
        if (e->type == espeakEVENT_LIST_TERMINATED) {
            break;
        }
    }
    if (chunk && wav && count > 0 && !(*chunk)(wav, count)) {
        return 1;
    }
    return 0;
}

// The data folder the library reads, in its own order: ESPEAK_DATA_PATH,
// then the user's home, then where it was installed (beside the library on
// Debian, under share/ when built from source). Empty without one.
QString dataFolder(const QString &libraryPath)
{
    const QString leaf = QStringLiteral("/espeak-ng-data");
    const QString fromEnvironment = qEnvironmentVariable("ESPEAK_DATA_PATH");
    if (!fromEnvironment.isEmpty() && QFileInfo(fromEnvironment + leaf).isDir()) {
        return fromEnvironment + leaf;
    }
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QFileInfo(home + leaf).isReadable()) {
        return home + leaf;
    }
    const QString candidates[] = {
        QFileInfo(libraryPath).absolutePath() + leaf,
        QStringLiteral("/usr/local/share") + leaf,
        QStringLiteral("/usr/share") + leaf,
    };
    for (const QString &folder : candidates) {
        if (QFileInfo(folder + QStringLiteral("/phontab")).isFile()) {
            return folder;
        }
    }
    return QString();
}

// The dictionary a voice file names ("dictionary", else its first
// "language" without the region): "ja" for the Japanese voice.
QString dictionaryOfVoice(const QString &voiceFile)
{
    QFile file(voiceFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QString language;
    while (!file.atEnd()) {
        const QList<QByteArray> words = file.readLine(512).simplified().split(' ');
        if (words.size() < 2) {
            continue;
        }
        if (words[0] == "dictionary") {
            return QString::fromLatin1(words[1]);
        }
        if (words[0] == "language" && language.isEmpty()) {
            language = QString::fromLatin1(words[1]).section(QLatin1Char('-'), 0, 0);
        }
    }
    return language;
}

} // namespace

bool EspeakEngine::isInstalled(const QString &baseVoice, const QString &libraryFile)
{
    const QString libraryPath = SharedLibrary::locate(libraryFile);
    if (libraryPath.isEmpty()) {
        return false;
    }
    const QString data = dataFolder(libraryPath);
    if (data.isEmpty()) {
        return false;
    }
    // What the library's start reads; without any of them it fails.
    for (const char *name : {"phontab", "phonindex", "phondata", "intonations"}) {
        if (!QFileInfo(data + QLatin1Char('/') + QLatin1String(name)).isFile()) {
            return false;
        }
    }
    for (const char *folder : {"/lang", "/voices"}) {
        // Names compared here rather than given as a name filter: a filter
        // is a wildcard, which starts the regular-expression engine (and
        // maps its library) just for this one look at start-up.
        QDirIterator voices(data + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (voices.hasNext()) {
            voices.next();
            if (voices.fileName() != baseVoice) {
                continue;
            }
            const QString dictionary = dictionaryOfVoice(voices.filePath());
            return !dictionary.isEmpty()
                && QFileInfo(data + QLatin1Char('/') + dictionary + QStringLiteral("_dict")).isFile();
        }
    }
    return false;
}

// The library's one state, opened and started at its first use. Whoever
// uses it holds libraryLock().
struct EspeakEngine::Library {
    explicit Library(const QString &fileName)
        : file(fileName)
    {
    }

    // Opens and starts the library once; false when it cannot.
    bool start()
    {
        if (!tried) {
            tried = true;
            // DONT_EXIT: without its data the library would end the process.
            if (file.resolve("espeak_Initialize", initialize)
                && file.resolve("espeak_SetSynthCallback", setSynthCallback)
                && file.resolve("espeak_SetVoiceByName", setVoiceByName)
                && file.resolve("espeak_SetParameter", setParameter) && file.resolve("espeak_Synth", synth)) {
                const int rate = initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
                if (rate > 0) {
                    setSynthCallback(collect);
                    sampleRate = rate;
                }
            }
        }
        return sampleRate > 0;
    }

    // Makes voice the current one: false when the data has no such voice.
    // Each change reads the voice's dictionary again, so the same voice is
    // not set twice.
    bool select(const QString &voice)
    {
        if (voice == current) {
            return true;
        }
        if (setVoiceByName(voice.toUtf8().constData()) != EE_OK) {
            current.clear(); // what a failed change leaves is not known
            return false;
        }
        current = voice;
        return true;
    }

    // Whether the data holds voice, asked of the library once.
    bool hasVoice(const QString &voice)
    {
        const auto known = voices.constFind(voice);
        if (known != voices.constEnd()) {
            return *known;
        }
        const bool present = select(voice);
        voices.insert(voice, present);
        return present;
    }

    SharedLibrary file;
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    int sampleRate = 0;
    bool tried = false;
    QString current;
    QHash<QString, bool> voices;
};

namespace {

std::mutex &libraryLock()
{
    static std::mutex lock;
    return lock;
}

// The library of that file name, under libraryLock(); it lives until the
// process ends (a second start after terminating it hangs).
EspeakEngine::Library &library(const QString &fileName)
{
    static std::map<QString, std::unique_ptr<EspeakEngine::Library>> libraries;
    std::unique_ptr<EspeakEngine::Library> &entry = libraries[fileName];
    if (!entry) {
        entry = std::make_unique<EspeakEngine::Library>(fileName);
    }
    return *entry;
}

} // namespace

QString EspeakEngine::defaultLibrary()
{
    return QStringLiteral("libespeak-ng.so.1");
}

bool EspeakEngine::load(const QString &baseVoice, const QString &libraryFile)
{
    const std::lock_guard lock(libraryLock());
    Library &lib = library(libraryFile);
    return lib.start() && lib.hasVoice(baseVoice);
}

std::unique_ptr<EspeakEngine> EspeakEngine::create(const QString &baseVoice, const QString &libraryFile)
{
    if (!load(baseVoice, libraryFile)) {
        return nullptr;
    }
    const std::lock_guard lock(libraryLock());
    Library &lib = library(libraryFile);
    return std::unique_ptr<EspeakEngine>(new EspeakEngine(lib, lib.sampleRate, baseVoice));
}

EspeakEngine::EspeakEngine(Library &library, int sampleRate, const QString &baseVoice)
    : m_library(library)
    , m_sampleRate(sampleRate)
    , m_baseVoice(baseVoice)
{
}

EspeakEngine::~EspeakEngine() = default;

const std::vector<EspeakEngine::VoiceChoice> &EspeakEngine::voices() const
{
    std::call_once(m_voicesListed, [this] {
        const std::lock_guard lock(libraryLock());
        for (const VoiceRow &row : voiceRows) {
            const QString id = m_baseVoice + QString::fromLatin1(row.suffix);
            if (m_library.hasVoice(id)) {
                m_voices.push_back(VoiceChoice{id, QString::fromUtf8(row.label)});
            }
        }
    });
    return m_voices;
}

std::vector<qint16> EspeakEngine::synthesize(const QString &text, const VoiceSettings &settings, bool *ok)
{
    std::vector<qint16> pcm;
    const bool done = synthesize(text, settings, [&pcm](const qint16 *samples, int count) {
        pcm.insert(pcm.end(), samples, samples + count);
        return true;
    });
    if (ok) {
        *ok = done;
    }
    if (!done) {
        pcm.clear();
    }
    return pcm;
}

bool EspeakEngine::synthesize(const QString &text, const VoiceSettings &settings, const ChunkSink &chunk)
{
    if (text.trimmed().isEmpty()) {
        return true;
    }
    const VoiceSettings s = settings.clamped();
    const QByteArray utf8 = text.toUtf8();
    const std::lock_guard lock(libraryLock());
    Library &lib = m_library;
    if (!lib.select(s.voice)) {
        lib.select(m_baseVoice);
    }
    lib.setParameter(espeakRATE, s.rate, 0);
    lib.setParameter(espeakPITCH, s.pitch, 0);
    lib.setParameter(espeakVOLUME, s.volume, 0);
    const espeak_ERROR result = lib.synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8, nullptr, const_cast<ChunkSink *>(&chunk));
    return result == EE_OK;
}

} // namespace mireka
