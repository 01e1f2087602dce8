/*
 * Splits a name list into pairs, then has the converter read each name and counts a pass when both
 * readings reduce to the same heard form. One bad line empties the whole list, so ok() has to be
 * asked before scoring.
 */
#include "readingscore.h"

#include "listenerrule.h"

#include "sound/kanaconverter.h"
#include "sound/readingdictionary.h"

#include <QStringList>

namespace mireka::tptool {

NameList parseNameList(const QString &text)
{
    NameList list;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // Without a tab, left(-1) keeps the whole line and the reading stays empty, so the line is
        // refused below.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString name = line.left(tab).trimmed();
        const QString reading = tab < 0 ? QString() : line.mid(tab + 1).trimmed();
        if (name.isEmpty() || reading.isEmpty()) {
            // Skipped lines count too, so the number matches the one an editor shows.
            list.badLine = int(i + 1);
            list.names.clear();
            return list;
        }
        list.names.push_back(NamedReading{name, reading});
    }
    return list;
}

double ReadingScore::percent() const
{
    const int total = passed + failed();
    // No names give 0 instead of a division by zero.
    return total ? 100.0 * passed / total : 0.0;
}

ReadingScore scoreReadings(const std::vector<NamedReading> &names, const KanaConverter &converter,
                           const ReadingDictionary &dictionary)
{
    ReadingScore score;
    for (const NamedReading &n : names) {
        const QString ours = converter.toKana(n.name, dictionary);
        if (heardAs(ours) == heardAs(n.reading)) {
            ++score.passed;
        } else {
            score.misses.push_back(ReadingScore::Miss{n.name, n.reading, ours});
        }
    }
    return score;
}

} // namespace mireka::tptool
