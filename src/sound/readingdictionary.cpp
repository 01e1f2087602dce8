/*
 * Parses a text file of words and readings into a hash table, finds the longest word at a text
 * position, and caches the last file loaded. parse passes its entries to add, which also records
 * the word's length under its first character; match walks those lengths to choose its lookups.
 * The cache compares file stamps under its lock, loads again on a difference, and hands out shared
 * read-only dictionaries.
 */
#include "sound/readingdictionary.h"

#include "platform/regularfile.h"
#include "sound/speechtext.h"

#include <QFile>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace mireka {

ReadingDictionary ReadingDictionary::loadFromFolder(const QString &folderPrefix)
{
    return load(folderPrefix + FileName);
}

ReadingDictionary ReadingDictionary::load(const QString &path)
{
    return loadFile(path).dictionary;
}

ReadingDictionary::LoadResult ReadingDictionary::loadFile(const QString &path)
{
    const RegularFile::Content content = RegularFile::read(path, MaxFileBytes);
    LoadResult result;
    result.failure = content.failure;
    result.errorNumber = content.errorNumber;
    if (content.ok()) {
        // QString::fromUtf8 drops a leading byte-order mark.
        result.dictionary = parse(QString::fromUtf8(content.bytes));
    }
    return result;
}

ReadingDictionary ReadingDictionary::parse(const QString &text)
{
    ReadingDictionary dictionary;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming also removes the carriage return of a CRLF line ending.
        line = line.trimmed();
        // trimmed() does not count U+FEFF as a space, so a mark still in the text would become
        // part of the word; blanks after it need the second trim.
        if (line.startsWith(QChar(0xFEFF))) {
            line = line.mid(1).trimmed();
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        qsizetype separator = -1;
        // Only the first separator splits: "a,b,c" gives the word "a" and the reading "b,c".
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == QLatin1Char('\t') || line[i] == QLatin1Char(',')) {
                separator = i;
                break;
            }
        }
        if (separator < 0) {
            continue;
        }
        dictionary.add(line.left(separator), line.mid(separator + 1));
    }
    return dictionary;
}

void ReadingDictionary::add(const QString &word, const QString &reading)
{
    // match compares text as it is given, so its callers must pass text in the same normal form as
    // these keys.
    const QString key = speechtext::normalize(word).trimmed();
    const QString value = reading.trimmed().normalized(QString::NormalizationForm_KC);
    if (key.isEmpty() || value.isEmpty()) {
        return;
    }
    const auto [at, added] = m_readings.insert_or_assign(key, value); // a later line sets the word again
    if (!added) {
        return;
    }
    std::vector<qsizetype> &lengths = m_lengths[key[0]];
    // Keeps the list descending and without duplicates: 3 added to {5, 2} goes in before the 2.
    const auto place = std::lower_bound(lengths.begin(), lengths.end(), key.size(), std::greater<>());
    if (place == lengths.end() || *place != key.size()) {
        lengths.insert(place, key.size());
    }
}

qsizetype ReadingDictionary::match(const QString &text, qsizetype pos, QString *reading) const
{
    if (pos < 0 || pos >= text.size()) {
        return 0;
    }
    const auto it = m_lengths.constFind(text[pos]);
    if (it == m_lengths.constEnd()) {
        return 0;
    }
    const QStringView rest = QStringView(text).mid(pos);
    for (const qsizetype length : *it) {
        // Lengths descend, so a shorter word may still fit near the end of the text.
        if (length > rest.size()) {
            continue;
        }
        const auto found = m_readings.find(rest.left(length));
        if (found != m_readings.end()) {
            if (reading) {
                *reading = found->second;
            }
            return length;
        }
    }
    return 0;
}

ReadingDictionaryCache::Stamp ReadingDictionaryCache::stampOf(const QString &path)
{
    // The file a link leads to, as it is read; a link that leads nowhere
    // (or to itself) is something there all the same.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    Stamp stamp;
    if (::stat(name.constData(), &st) != 0 && ::lstat(name.constData(), &st) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    stamp.changedSeconds = qint64(st.st_mtim.tv_sec);
    stamp.changedNanoseconds = qint64(st.st_mtim.tv_nsec);
    return stamp;
}

ReadingDictionaryCache::Use ReadingDictionaryCache::get(const QString &path, bool tell)
{
    const std::lock_guard lock(m_mutex);
    // Stamped before the file is read: if it changes during the read, the older stamp kept here
    // makes the next call load again.
    const Stamp stamp = stampOf(path);
    // m_loaded forces the first load, since the stamp of a missing file equals the default
    // m_stamp.
    if (!m_loaded || path != m_path || !(stamp == m_stamp)) {
        ReadingDictionary::LoadResult result =
            stamp.exists ? ReadingDictionary::loadFile(path) : ReadingDictionary::LoadResult{};
        if (!stamp.exists) {
            // A default result counts as ok, so absence is recorded here; ignored() then keeps it
            // from being told.
            result.failure = RegularFile::Failure::Missing;
        }
        // Each load makes a new object, so dictionaries already handed out stay unchanged and
        // alive.
        m_dictionary = std::make_shared<const ReadingDictionary>(std::move(result.dictionary));
        result.dictionary = ReadingDictionary();
        m_result = std::move(result);
        m_path = path;
        m_stamp = stamp;
        m_loaded = true;
    }
    Use use{m_dictionary, {}};
    if (tell && m_result.ignored()) {
        const auto told = m_told.constFind(path);
        // The stamp is recorded only when tell is set, so a call without it does not use up the
        // notice; a changed file is told of again.
        if (told == m_told.constEnd() || !(*told == stamp)) {
            m_told.insert(path, stamp);
            use.unusedBecause = m_result.description();
        }
    }
    return use;
}

} // namespace mireka
