#pragma once

#include <QString>

#include <vector>

namespace mireka {
class KanaConverter;
class ReadingDictionary;
} // namespace mireka

namespace mireka::tptool {

// Scores the reader on a list of names with the readings they should have
// (an operator's official kana, say): a name passes when its reading sounds
// as the given one to a listener (heardAs).
struct NamedReading {
    QString name;
    QString reading;
};

struct NameList {
    std::vector<NamedReading> names;
    int badLine = 0; // the first line that is not name<TAB>reading; 0: none
    bool ok() const { return badLine == 0; }
};

// The list's text: a name, a tab and its reading a line; blank lines and
// lines starting with "#" are skipped.
NameList parseNameList(const QString &text);

struct ReadingScore {
    struct Miss {
        QString name;
        QString official;
        QString ours;
    };
    int passed = 0;
    std::vector<Miss> misses;
    int failed() const { return int(misses.size()); }
    double percent() const;
};

ReadingScore scoreReadings(const std::vector<NamedReading> &names, const KanaConverter &converter,
                           const ReadingDictionary &dictionary);

} // namespace mireka::tptool
