/*
 * Builds a word list from text lines and looks words up in it at a given place of a text. parse()
 * cuts each line into word and reading, and add() files them under the word's first character, so
 * match() searches only the words that can start there. The comparison is exact, so the text given
 * to match() must be in the same normal form as the stored words.
 */
#include "sound/readingdictionary.h"

#include "reslib/regularfile.h"
#include "sound/speechtext.h"

#include <algorithm>

namespace mireka {

ReadingDictionary ReadingDictionary::loadFromFolder(const QString &folderPrefix)
{
    return load(folderPrefix + FileName);
}

ReadingDictionary ReadingDictionary::load(const QString &path)
{
    const RegularFile::Content content = RegularFile::read(path, MaxFileBytes);
    if (!content.ok()) {
        return ReadingDictionary();
    }
    // QString::fromUtf8 drops a leading byte-order mark.
    return parse(QString::fromUtf8(content.bytes));
}

ReadingDictionary ReadingDictionary::parse(const QString &text)
{
    ReadingDictionary dictionary;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // trimmed() does not count a byte-order mark as space, so spaces behind the mark need a
        // second trim.
        if (line.startsWith(QChar(0xFEFF))) {
            line = line.mid(1).trimmed();
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // The first tab or comma separates; any later one stays in the reading.
        qsizetype separator = -1;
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
    const QString key = speechtext::normalize(word).trimmed();
    const QString value = reading.trimmed().normalized(QString::NormalizationForm_KC);
    if (key.isEmpty() || value.isEmpty()) {
        return;
    }
    std::vector<Entry> &list = m_entries[key[0]];
    auto same = std::find_if(list.begin(), list.end(), [&](const Entry &e) { return e.word == key; });
    if (same != list.end()) {
        same->reading = value; // a later line sets the word again
        return;
    }
    // Inserts before the first shorter word, which keeps the list longest first: with lengths 3
    // and 1 present, a word of length 2 goes between them. match() relies on this order.
    const auto at = std::find_if(list.begin(), list.end(), [&](const Entry &e) { return e.word.size() < key.size(); });
    list.insert(at, Entry{key, value});
    ++m_count;
}

qsizetype ReadingDictionary::match(const QString &text, qsizetype pos, QString *reading) const
{
    if (pos < 0 || pos >= text.size()) {
        return 0;
    }
    const auto it = m_entries.constFind(text[pos]);
    if (it == m_entries.constEnd()) {
        return 0;
    }
    const QStringView rest = QStringView(text).mid(pos);
    // The first hit is the longest word, so the search can end there.
    for (const Entry &e : *it) {
        if (rest.startsWith(e.word)) {
            if (reading) {
                *reading = e.reading;
            }
            return e.word.size();
        }
    }
    return 0;
}

} // namespace mireka
