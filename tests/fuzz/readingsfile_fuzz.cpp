// Fuzzes the merge of an import's readings into yomi.txt (hy3tool
// from-gtfs): any existing file and any entries the import can give must
// merge without a fault of memory or arithmetic; the program's reading
// dictionary, reading the merged file, gives every entry's word the reading
// of the last entry for it; and merging the same entries again adds nothing
// and leaves the bytes as they are.
//
// The input: the existing file's bytes, then "\x1e", then the entries, one
// "WORD<TAB>READING" a line.
#include "fuzzrequire.h"
#include "readingsfile.h"

#include "sound/readingdictionary.h"
#include "sound/speechtext.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <cstdint>
#include <utility>
#include <vector>

using namespace mireka;

namespace {

// An entry as the import gives it: it leaves out names with a tab, comma or
// line break, and readings that are empty, the name itself or hold a line
// break. Names starting with "#" and lone CRs are left out here too (the
// import refuses them before the merge).
bool importable(const QString &word, const QString &reading)
{
    if (reading.isEmpty() || reading == word) {
        return false;
    }
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char(','), QLatin1Char('\n'), QLatin1Char('\r')}) {
        if (word.contains(c) || (c != QLatin1Char('\t') && c != QLatin1Char(',') && reading.contains(c))) {
            return false;
        }
    }
    return !readingsfile::isComment(word);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\x1e');
    const QByteArray existing = split < 0 ? bytes : bytes.left(split);
    // A file that is not UTF-8 is refused before the merge.
    QStringDecoder utf8(QStringDecoder::Utf8);
    if (const QString text = utf8.decode(existing); utf8.hasError()) {
        return 0;
    }
    std::vector<std::pair<QString, QString>> entries;
    QSet<QString> names; // the import gives a name once
    if (split >= 0) {
        for (const QByteArray &line : bytes.mid(split + 1).split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab < 0) {
                continue;
            }
            const QString word = QString::fromUtf8(line.left(tab));
            const QString reading = QString::fromUtf8(line.mid(tab + 1));
            if (importable(word, reading) && !names.contains(word)) {
                names.insert(word);
                entries.emplace_back(word, reading);
            }
        }
    }

    const readingsfile::Merged merged = readingsfile::merge(existing, entries);
    FUZZ_REQUIRE(merged.added >= 0 && merged.replaced >= 0 && merged.added + merged.replaced <= int(entries.size()));

    // The reading the program takes for each word: the last entry's.
    QHash<QString, QString> expected;
    for (const auto &[word, reading] : entries) {
        const QString key = speechtext::normalize(word).trimmed();
        const QString value = reading.trimmed().normalized(QString::NormalizationForm_KC);
        if (!key.isEmpty() && !value.isEmpty()) {
            expected.insert(key, value);
        }
    }
    const ReadingDictionary dictionary = ReadingDictionary::parse(QString::fromUtf8(merged.bytes));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QString reading;
        FUZZ_REQUIRE(dictionary.match(it.key(), 0, &reading) == it.key().size());
        FUZZ_REQUIRE(reading == it.value());
    }

    // A lone CR before the first line the merge adds makes a CR LF, and the
    // next merge then takes CR LF as the file's line end: only files
    // without a lone CR keep their bytes.
    if (QByteArray(existing).replace("\r\n", "").contains('\r')) {
        return 0;
    }
    const readingsfile::Merged again = readingsfile::merge(merged.bytes, entries);
    // Names the same but for their width count again as replaced (each takes
    // the line in turn), so only what is added and the bytes are checked.
    FUZZ_REQUIRE(again.added == 0 && again.bytes == merged.bytes);
    return 0;
}
