#include "sound/kakasireader.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMutex>

#include <iconv.h>

#include <cerrno>

// libkakasi's header declares C functions without extern "C".
extern "C" {
#include <libkakasi.h>
}

namespace mireka {

namespace {

const char *const KanwaVariable = "KANWADICTPATH";
const char *const ItaijiVariable = "ITAIJIDICTPATH";

QString dictionaryFromEnvironment(const char *variable, const char *fallback)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    return fromEnvironment.isEmpty() ? QString::fromLatin1(fallback) : fromEnvironment;
}

bool readable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// iconv over whole byte strings; characters that cannot be converted are
// skipped (with //IGNORE the call still reports EILSEQ at the end).
QByteArray convert(const char *to, const char *from, const QByteArray &input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        return QByteArray();
    }
    QByteArray out(input.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        if (r != size_t(-1)) {
            break;
        }
        if (errno == EILSEQ || errno == EINVAL) {
            // Skip one byte of the undecodable sequence and go on.
            ++in;
            --inLeft;
            continue;
        }
        break; // E2BIG cannot happen with four bytes out per byte in
    }
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// The library's conversion state: set up once per process, used under a lock.
QMutex &libraryLock()
{
    static QMutex lock;
    return lock;
}
bool s_libraryReady = false;

bool setUpLibrary(const QString &kanwa, const QString &itaiji)
{
    QMutexLocker locker(&libraryLock());
    if (s_libraryReady) {
        return true;
    }
    // The library opens the dictionaries named by these variables (or its
    // built-in paths) and exits when one is missing: name the checked files.
    qputenv(KanwaVariable, QFile::encodeName(kanwa));
    qputenv(ItaijiVariable, QFile::encodeName(itaiji));
    // Kanji to hiragana; katakana, hiragana and ASCII stay; EUC-JP in and out.
    const char *args[] = {"kakasi", "-ieuc", "-oeuc", "-JH", nullptr};
    if (kakasi_getopt_argv(4, const_cast<char **>(args)) != 0) {
        return false;
    }
    s_libraryReady = true;
    return true;
}

} // namespace

QString KakasiReader::defaultKanwaDictionary()
{
    return dictionaryFromEnvironment(KanwaVariable, "/usr/share/kakasi/kanwadict");
}

QString KakasiReader::defaultItaijiDictionary()
{
    return dictionaryFromEnvironment(ItaijiVariable, "/usr/share/kakasi/itaijidict");
}

KakasiReader::KakasiReader()
    : KakasiReader(defaultKanwaDictionary(), defaultItaijiDictionary())
{
}

KakasiReader::KakasiReader(const QString &kanwaDictionary, const QString &itaijiDictionary)
{
    m_available = readable(kanwaDictionary) && readable(itaijiDictionary) && setUpLibrary(kanwaDictionary, itaijiDictionary);
}

bool KakasiReader::canRead(char32_t c)
{
    if (c < 0x80) {
        return true;
    }
    const QByteArray euc = convert("EUC-JP", "UTF-8", QString::fromUcs4(&c, 1).toUtf8());
    return euc.size() == 2 && quint8(euc[0]) >= 0xA1 && quint8(euc[1]) >= 0xA1;
}

QString KakasiReader::toHiragana(const QString &text) const
{
    if (!m_available || text.isEmpty()) {
        return text;
    }
    QByteArray euc = convert("EUC-JP", "UTF-8", text.toUtf8());
    QMutexLocker locker(&libraryLock());
    char *result = kakasi_do(euc.data());
    if (!result) {
        return text;
    }
    const QByteArray out(result);
    kakasi_free(result);
    locker.unlock();
    return QString::fromUtf8(convert("UTF-8", "EUC-JP", out));
}

} // namespace mireka
