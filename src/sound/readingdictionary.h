#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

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
    // The largest file read (some thirty thousand entries; it is read again
    // for every announcement); a larger one, like one that is not a regular
    // file, is not used.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // The dictionary of folderPrefix (empty or ending in "/"); empty when
    // the file is missing, unreadable, not a regular file or too big.
    static ReadingDictionary loadFromFolder(const QString &folderPrefix);
    static ReadingDictionary load(const QString &path);
    // Entries from the file's text.
    static ReadingDictionary parse(const QString &text);

    void add(const QString &word, const QString &reading);
    bool isEmpty() const { return m_count == 0; }
    int size() const { return m_count; }

    // Length of the longest word starting at pos of text (0: none), with its
    // reading.
    qsizetype match(const QString &text, qsizetype pos, QString *reading) const;

private:
    struct Entry {
        QString word;
        QString reading;
    };
    // By first character, longest word first.
    QHash<QChar, std::vector<Entry>> m_entries;
    int m_count = 0;
};

} // namespace mireka
