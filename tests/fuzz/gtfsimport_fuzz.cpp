// Fuzzes the GTFS import of hy3tool from-gtfs: a feed read from a folder,
// from a zip (its files at the top or in one folder) or from any bytes taken
// as a zip, then its stops, trips, stop times, fares and translations made
// into one route. Any feed must import or fail without a fault of memory or
// arithmetic; a failure says why; an import gives stops that the fare file
// writer takes and that read back the same, one announcement a stop, and
// readings that can each be a line of yomi.txt.
//
// The input: a mode byte (bits 0-1: folder, zip, zip holding a folder, or
// the rest as a zip file; bit 2: byte-order marks; bit 3: CR LF; bit 4:
// direction 1), then a line "ROUTE_ID<TAB>TRIP_ID<TAB>NUMBER" (the last two
// may be empty), then the feed's files, each "\x1e" NAME "\n" BYTES.
#include "fuzzrequire.h"
#include "gtfsimport.h"

#include "../tools/hy3tool/gtfsfeedfiles.h"
#include "run/farefileparser.h"
#include "sound/broadcastfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <exception>

using namespace mireka;

namespace {

const char Separator = '\x1e';

void checkImport(const GtfsImport::Result &r)
{
    if (!r.ok()) {
        return;
    }
    FUZZ_REQUIRE(!r.records.empty());
    FUZZ_REQUIRE(!r.number.isEmpty() && r.number == GtfsImport::routeNumber(r.number));
    FUZZ_REQUIRE(r.tickets >= 1);

    const farefile::WriteResult fare = farefile::write(r.records);
    FUZZ_REQUIRE(fare.ok());
    const farefile::ParseResult again = farefile::parse(fare.bytes, 0, 32767);
    FUZZ_REQUIRE(again.ok() && again.records.size() == r.records.size());
    for (std::size_t i = 0; i < r.records.size(); ++i) {
        FUZZ_REQUIRE(again.records[i].TicketNumber == r.records[i].TicketNumber);
        FUZZ_REQUIRE(again.records[i].Columns == r.records[i].Columns);
    }

    const auto rows = BroadcastFile::parse(r.broadcast);
    FUZZ_REQUIRE(rows && rows->size() == r.records.size());

    for (const auto &[name, reading] : r.readings) {
        FUZZ_REQUIRE(!name.isEmpty() && !reading.isEmpty());
        FUZZ_REQUIRE(!name.contains(QLatin1Char('\t')) && !name.contains(QLatin1Char(','))
                     && !name.contains(QLatin1Char('\n')));
        FUZZ_REQUIRE(!reading.contains(QLatin1Char('\n')));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    FUZZ_REQUIRE(dir.isValid());
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype end = rest.indexOf('\n');
    const QList<QByteArray> head = rest.left(end < 0 ? rest.size() : end).split('\t');
    GtfsImport::Options options;
    options.routeId = QString::fromUtf8(head.value(0));
    options.tripId = QString::fromUtf8(head.value(1));
    options.number = QString::fromUtf8(head.value(2));
    options.direction = (mode >> 4) & 1;
    if (!options.number.isEmpty() && GtfsImport::routeNumber(options.number).isEmpty()) {
        options.number.clear(); // from-gtfs refuses it before the import
    }

    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    QString path;
    const int kind = mode & 3;
    if (kind == 3) {
        path = QDir(dir.path()).filePath(QStringLiteral("feed.zip"));
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly) && file.write(rest) == rest.size());
    } else {
        test::GtfsFeedFiles feed;
        feed.byteOrderMark = (mode & 4) != 0;
        feed.crLf = (mode & 8) != 0;
        const QList<QByteArray> parts = rest.mid(end < 0 ? rest.size() : end + 1).split(Separator);
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const qsizetype nl = parts[i].indexOf('\n');
            const QString name = QString::fromUtf8(parts[i].left(nl < 0 ? parts[i].size() : nl));
            // Only plain names: the files of a folder feed are made here.
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
                || name == QLatin1String("..") || name.contains(QChar(0)) || name.contains(QChar(0xFFFD))) {
                continue;
            }
            feed.files[name] = QString();
            feed.rawTails[name] = nl < 0 ? QByteArray() : parts[i].mid(nl + 1);
        }
        try {
            path = feed.write(dir.path(), QStringLiteral("feed"),
                              kind == 0       ? test::GtfsFeedFiles::Kind::Folder
                                  : kind == 1 ? test::GtfsFeedFiles::Kind::Zip
                                              : test::GtfsFeedFiles::Kind::ZipWithFolder);
        } catch (const std::exception &) {
            return 0; // a name the file system or libzip does not take
        }
    }
    const GtfsImport::Result r = GtfsImport::run(path, options);
    FUZZ_REQUIRE(r.ok() || !r.error.isEmpty());
    checkImport(r);
    return 0;
}
