#pragma once

#include "platform/regularfile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace mireka {

// The readings a person has set for words the kanji reader gets wrong:
// the UTF-8 text file "yomi.txt" in the broadcast data folder, one entry a
// line, the word and its reading in kana separated by a tab or a comma;
// blank lines and lines starting with "#" are ignored. Words are matched in
// their normal form (see speechtext::normalize), the longest first.
class ReadingDictionary
{
public:
    static inline const QString FileName = QStringLiteral("yomi.txt");
    // The largest file read (some thirty thousand entries); a larger one,
    // like one that is not a regular file, is not used.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // A file read: its dictionary (empty when the file is not used) and why
    // it is not used.
    struct LoadResult;

    // The dictionary of folderPrefix (empty or ending in "/"); empty when
    // the file is missing, unreadable, not a regular file or too big.
    static ReadingDictionary loadFromFolder(const QString &folderPrefix);
    static ReadingDictionary load(const QString &path);
    // As load, telling why a file is not used.
    static LoadResult loadFile(const QString &path);
    // Entries from the file's text.
    static ReadingDictionary parse(const QString &text);

    void add(const QString &word, const QString &reading);
    bool isEmpty() const { return m_readings.empty(); }
    int size() const { return int(m_readings.size()); }

    // Length of the longest word starting at pos of text (0: none), with its
    // reading.
    qsizetype match(const QString &text, qsizetype pos, QString *reading) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(QStringView s) const noexcept { return qHash(s); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    // Word to reading, and for each first character the lengths of its
    // words, longest first: an entry is added in constant time however many
    // share its first character, and a match tries one lookup per length.
    std::unordered_map<QString, QString, Hash, Equal> m_readings;
    QHash<QChar, std::vector<qsizetype>> m_lengths;
};

struct ReadingDictionary::LoadResult {
    ReadingDictionary dictionary;
    RegularFile::Failure failure = RegularFile::Failure::None;
    int errorNumber = 0;

    bool ok() const { return failure == RegularFile::Failure::None; }
    // True when a file is there but is not used (too big, not a regular
    // file, unreadable); a missing file is no fault, just no dictionary.
    bool ignored() const { return !ok() && failure != RegularFile::Failure::Missing; }
    // Why, in words (the bound for a file too big).
    QString description() const { return RegularFile::describe(failure, errorNumber, MaxFileBytes); }
};

// The reading dictionary as the announcements use it: the file is read again
// only when it has changed (another file, size or time of its last change),
// so that a dictionary near its bound costs one load, not one at every
// announcement. That a file is there but not used is told once for each
// version of it. A lock makes it safe from any thread; the speech reads on
// its worker.
class ReadingDictionaryCache
{
public:
    struct Use {
        std::shared_ptr<const ReadingDictionary> dictionary; // never null
        // Why the file at the path is not used: set the first time this
        // version of the file is asked for with tell, else empty.
        QString unusedBecause;
    };

    // The dictionary of the file at path, read when it is new or changed.
    Use get(const QString &path, bool tell);

private:
    // What tells one version of a file from another.
    struct Stamp {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 changedSeconds = 0;
        qint64 changedNanoseconds = 0;
        bool operator==(const Stamp &) const = default;
    };
    static Stamp stampOf(const QString &path);

    std::mutex m_mutex;
    QString m_path;
    Stamp m_stamp;
    bool m_loaded = false;
    ReadingDictionary::LoadResult m_result;
    std::shared_ptr<const ReadingDictionary> m_dictionary;
    // The versions of each file already told of.
    QHash<QString, Stamp> m_told;
};

} // namespace mireka
