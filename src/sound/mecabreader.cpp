#include "sound/mecabreader.h"

#include "platform/sharedlibrary.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <mecab.h>

#include <cstring>

namespace mireka {

// The functions of libmecab the reader calls. Opening the library again
// for another reader only finds the one already loaded.
struct MecabReader::Library {
    explicit Library(const QString &fileName)
        : file(fileName)
    {
        ok = file.resolve("mecab_new", create) && file.resolve("mecab_destroy", destroy)
            && file.resolve("mecab_sparse_tonode2", parse);
    }

    SharedLibrary file;
    decltype(&mecab_new) create = nullptr;
    decltype(&mecab_destroy) destroy = nullptr;
    decltype(&mecab_sparse_tonode2) parse = nullptr;
    bool ok = false;
};

namespace {

// The fields of a dictionary entry's feature text; a quoted field may hold
// commas.
QList<QByteArray> featureFields(const char *feature)
{
    QList<QByteArray> fields;
    QByteArray field;
    bool quoted = false;
    for (const char *p = feature; p && *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
        } else if (*p == ',' && !quoted) {
            fields.append(field);
            field.clear();
        } else {
            field += *p;
        }
    }
    fields.append(field);
    return fields;
}

bool isKatakanaReading(const QString &s)
{
    if (s.isEmpty() || s == QLatin1String("*")) {
        return false;
    }
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (!((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC)) {
            return false;
        }
    }
    return true;
}

// UniDic keeps the kana of the written word in field 20 and its sound in
// field 9; IPADIC the reading in field 7 and the sound in field 8. The
// reading is the written kana, except that a final ハ or ヘ that sounds ワ
// or エ (the particles, こんにちは) takes its sound.
QString readingOf(const char *feature)
{
    const QList<QByteArray> f = featureFields(feature);
    int kanaField = -1;
    int soundField = -1;
    if (f.size() >= 21) {
        kanaField = 20;
        soundField = 9;
    } else if (f.size() >= 9) {
        kanaField = 7;
        soundField = 8;
    } else {
        return QString();
    }
    QString kana = QString::fromUtf8(f[kanaField]);
    if (!isKatakanaReading(kana)) {
        return QString();
    }
    const QString sound = QString::fromUtf8(f[soundField]);
    if (!sound.isEmpty()) {
        const QChar last = kana.back();
        const QChar heard = sound.back();
        if ((last == QChar(u'ハ') && heard == QChar(u'ワ')) || (last == QChar(u'ヘ') && heard == QChar(u'エ'))) {
            kana.back() = heard;
        }
    }
    return kana;
}

// The part of speech is the feature's first field.
MecabReader::Word::Part partOf(const char *feature)
{
    const auto starts = [feature](const char *field) { return std::strncmp(feature, field, std::strlen(field)) == 0; };
    if (!feature) {
        return MecabReader::Word::Part::Unknown;
    }
    if (starts("助詞,")) {
        return MecabReader::Word::Part::Particle;
    }
    if (starts("フィラー,") || starts("感動詞,")) {
        return MecabReader::Word::Part::Interjection;
    }
    return MecabReader::Word::Part::Other;
}

} // namespace

QString MecabReader::defaultDictionary()
{
    return QStringLiteral("/var/lib/mecab/dic/ipadic-utf8");
}

MecabReader::MecabReader()
    : MecabReader(defaultDictionary())
{
}

QString MecabReader::defaultLibrary()
{
    return QStringLiteral("libmecab.so.2");
}

MecabReader::MecabReader(const QString &dictionaryFolder, const QString &libraryFile)
    : m_dictionary(dictionaryFolder)
    , m_libraryFile(libraryFile)
{
}

MecabReader::~MecabReader()
{
    if (m_tagger) {
        m_library->destroy(m_tagger);
    }
}

bool MecabReader::loadLocked() const
{
    if (m_tried) {
        return m_tagger != nullptr;
    }
    m_tried = true;
    // The dictionary's own settings file serves as the configuration, so
    // that neither /etc/mecabrc nor the user's ~/.mecabrc decides which
    // dictionary is read.
    const QString rc = m_dictionary + QStringLiteral("/dicrc");
    if (!QFileInfo(m_dictionary + QStringLiteral("/sys.dic")).isReadable() || !QFileInfo(rc).isReadable()) {
        return false;
    }
    auto library = std::make_unique<Library>(m_libraryFile);
    if (!library->ok) {
        return false;
    }
    m_library = std::move(library);
    QByteArray rcArg = QFile::encodeName(rc);
    QByteArray dicArg = QFile::encodeName(m_dictionary);
    char program[] = "mecab";
    char rcOption[] = "-r";
    char dicOption[] = "-d";
    char *argv[] = {program, rcOption, rcArg.data(), dicOption, dicArg.data(), nullptr};
    m_tagger = m_library->create(5, argv);
    return m_tagger != nullptr;
}

bool MecabReader::isAvailable() const
{
    QMutexLocker locker(&m_lock);
    return loadLocked();
}

std::vector<MecabReader::Word> MecabReader::words(const QString &text) const
{
    std::vector<Word> out;
    if (text.isEmpty()) {
        return out;
    }
    QMutexLocker locker(&m_lock);
    if (!loadLocked()) {
        return out;
    }
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = segmentEnd(text, start);
        readLocked(QStringView(text).mid(start, end - start), start, out);
        start = end;
    }
    return out;
}

qsizetype MecabReader::segmentEnd(const QString &text, qsizetype start)
{
    const qsizetype limit = start + MaxSegmentCharacters;
    if (limit >= text.size()) {
        return text.size();
    }
    // After a sentence or clause mark, or before a blank (MeCab reports
    // the blanks a segment starts with, not those it ends with), in the
    // later half.
    static const QString marks = QStringLiteral("。、！？!?,.\n");
    for (qsizetype p = limit; p > start + MaxSegmentCharacters / 2; --p) {
        if (text[p].isSpace() || marks.contains(text[p - 1])) {
            return p;
        }
    }
    return text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
}

void MecabReader::readLocked(QStringView segment, qsizetype offset, std::vector<Word> &out) const
{
    const QByteArray utf8 = segment.toUtf8();
    const mecab_node_t *node = m_library->parse(m_tagger, utf8.constData(), size_t(utf8.size()));
    const char *readUpTo = utf8.constData();
    qsizetype position = offset;
    for (; node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) {
            continue;
        }
        // MeCab skips blanks between words.
        const qsizetype skipped = node->surface - readUpTo;
        if (skipped > 0) {
            const QString blanks = QString::fromUtf8(readUpTo, skipped);
            out.push_back(Word{QStringLiteral(" "), QString(), position, Word::Part::Unknown});
            position += blanks.size();
        }
        Word word;
        word.surface = QString::fromUtf8(node->surface, node->length);
        word.position = position;
        if (node->stat != MECAB_UNK_NODE) {
            word.kana = readingOf(node->feature);
            word.part = partOf(node->feature);
        }
        position += word.surface.size();
        readUpTo = node->surface + node->length;
        out.push_back(std::move(word));
    }
}

} // namespace mireka
