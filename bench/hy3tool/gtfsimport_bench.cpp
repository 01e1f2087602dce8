// Importing one route of a large GTFS feed: 2 000 stops and 200 000 stop
// times (20 routes of 100 stops, 100 trips each), zones of five stops and a
// fare for every pair of zones. The whole feed is read for any route; the
// import should take well under a second. With more trips a route (scale),
// the time should grow as the stop times do, no faster. Then every route
// and direction in one run (from-gtfs --all), of this feed and of the
// largest real feed in ../shared/real-feeds when it is there: the time per
// route and direction.
#include "fromgtfs.h"
#include "gtfsimport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QTextStream>

#include <cstdlib>
#include <map>

#include <zip.h>

using namespace mireka;

namespace {

// Route r, stop s and trip t become the ids R<r>, S<r>_<s> and T<r>_<t>, so the loops below can
// refer to one another's rows without a lookup. StopsPerZone must divide StopsPerRoute evenly:
// with a remainder, the last stops would get a zone number for which no fare rule is written.
constexpr int Routes = 20;
constexpr int StopsPerRoute = 100;
constexpr int TripsPerRoute = 100;
constexpr int StopsPerZone = 5;

// A feed that cannot be written ends the process, since timings over a partial feed would mean
// nothing.
void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) {
        std::abort();
    }
}

// The feed with scale times the trips, made once, as a folder.
const QString &feedFolder(int scale = 1)
{
    // Both statics last until the process ends, when the feeds are deleted with the folder. The
    // library may call a benchmark function several times while it settles the iteration count, so
    // without this cache the feed would be written again at each call.
    static QTemporaryDir dir;
    static std::map<int, QString> folders;
    if (const auto it = folders.find(scale); it != folders.end()) {
        return it->second;
    }
    const QString folder = [scale] {
        QString stops = QStringLiteral("stop_id,stop_name,stop_lat,stop_lon,zone_id\n");
        QString routes = QStringLiteral("route_id,agency_id,route_short_name,route_long_name,route_type\n");
        QString trips = QStringLiteral("route_id,service_id,trip_id,trip_headsign,direction_id\n");
        QString times = QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n");
        QString attributes = QStringLiteral("fare_id,price,currency_type,payment_method,transfers\n");
        QString rules = QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\n");
        QString translations =
            QStringLiteral("table_name,field_name,language,translation,record_id,record_sub_id,field_value\n");
        const int zones = StopsPerRoute / StopsPerZone;
        for (int d = 0; d < zones; ++d) {
            // The fare's number is the distance in zones: F0 is 170 yen within a zone, F4 is 170 +
            // 30 * 4 = 290, and F19, the longest, is 740.
            attributes += QStringLiteral("F%1,%2,JPY,0,0\n").arg(d).arg(170 + 30 * d);
        }
        for (int r = 0; r < Routes; ++r) {
            routes += QStringLiteral("R%1,A,%2,線%1,3\n").arg(r).arg(100 + r);
            for (int s = 0; s < StopsPerRoute; ++s) {
                // Stop 7 of route 3 is S3_7 in zone Z3_1, as 7 / 5 = 1. Zone ids carry the route,
                // so no two routes share a zone.
                stops +=
                    QStringLiteral("S%1_%2,第%1線第%2停留所,35.0,139.0,Z%1_%3\n").arg(r).arg(s).arg(s / StopsPerZone);
                translations +=
                    QStringLiteral("stops,stop_name,ja-Hrkt,だい%1せんだい%2ていりゅうじょ,S%1_%2,,\n").arg(r).arg(s);
            }
            for (int a = 0; a < zones; ++a) {
                for (int b = 0; b < zones; ++b) {
                    // Ordered pairs, a zone with itself included: 20 * 20 = 400 rules a route. The
                    // absolute difference gives both directions the same fare, so Z3_2 to Z3_6 and
                    // back are both F4.
                    rules += QStringLiteral("F%1,R%2,Z%2_%3,Z%2_%4,\n").arg(std::abs(a - b)).arg(r).arg(a).arg(b);
                }
            }
            for (int t = 0; t < TripsPerRoute * scale; ++t) {
                // Even trips run forwards and odd ones backwards, so each route has both
                // directions with half the trips each, which importAllMade counts on.
                const int direction = t % 2;
                trips += QStringLiteral("R%1,W,T%1_%2,終点,%3\n").arg(r).arg(t).arg(direction);
                for (int s = 0; s < StopsPerRoute; ++s) {
                    // A backward trip visits the same stops from the far end: its first call is at
                    // stop 99, its last at stop 0. The sequence number s + 1 follows the order of
                    // travel, not the stop's number.
                    const int stop = direction == 0 ? s : StopsPerRoute - 1 - s;
                    // Ten trips share each hour from 6 on: trip 25 runs in hour 08.
                    const QString time = QStringLiteral("%1:%2:00")
                                             .arg(6 + t / 10, 2, 10, QLatin1Char('0'))
                                             .arg(s % 60, 2, 10, QLatin1Char('0'));
                    times += QStringLiteral("T%1_%2,%3,%3,S%1_%4,%5\n").arg(r).arg(t).arg(time).arg(stop).arg(s + 1);
                }
            }
        }
        const QString f = dir.filePath(QStringLiteral("feed%1").arg(scale));
        QDir().mkpath(f);
        writeFile(
            f + QStringLiteral("/agency.txt"),
            QStringLiteral(
                "agency_id,agency_name,agency_url,agency_timezone\nA,試験,https://example.invalid/,Asia/Tokyo\n"));
        writeFile(f + QStringLiteral("/stops.txt"), stops);
        writeFile(f + QStringLiteral("/routes.txt"), routes);
        writeFile(f + QStringLiteral("/trips.txt"), trips);
        writeFile(f + QStringLiteral("/stop_times.txt"), times);
        writeFile(f + QStringLiteral("/fare_attributes.txt"), attributes);
        writeFile(f + QStringLiteral("/fare_rules.txt"), rules);
        writeFile(f + QStringLiteral("/translations.txt"), translations);
        return f;
    }();
    // A std::map does not move its entries when others are added, so the reference returned stays
    // valid while feeds of other scales are made.
    return folders.emplace(scale, folder).first->second;
}

// The same feed as a zip, as operators publish it.
const QString &feedZip()
{
    static const QString path = [] {
        // The archive lies beside the feed's folder, inside the same temporary directory, and goes
        // away with it.
        const QString zipPath = feedFolder() + QStringLiteral(".zip");
        int code = 0;
        zip_t *archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const QString &name : QDir(feedFolder()).entryList(QDir::Files)) {
            // The source covers the file from offset 0 to its end (-1). The entry is added under
            // its bare name, which puts the tables at the root of the archive, where GTFS wants
            // them.
            zip_source_t *source =
                zip_source_file(archive, QFile::encodeName(feedFolder() + QLatin1Char('/') + name).constData(), 0, -1);
            if (!archive || !source || zip_file_add(archive, name.toUtf8().constData(), source, 0) < 0) {
                std::abort();
            }
        }
        // libzip reads the added files and writes the archive only here, so the folder's files
        // must still exist and a failure may first show at this point.
        if (zip_close(archive) != 0) {
            std::abort();
        }
        return zipPath;
    }();
    return path;
}

// Argument 0 reads the folder, 1 the zip. The feed is made before the timed loop, and the route
// taken is the last one written, R19. A result without exactly one record per stop stops the
// benchmark instead of being timed.
void importRoute(benchmark::State &state)
{
    GtfsImport::Options options;
    options.routeId = QStringLiteral("R%1").arg(Routes - 1);
    const QString &feed = state.range(0) ? feedZip() : feedFolder();
    for (auto _ : state) {
        const GtfsImport::Result r = GtfsImport::run(feed, options);
        if (!r.ok() || r.records.size() != StopsPerRoute) {
            state.SkipWithError(r.error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(r.records.data());
    }
}

// One route of the feed with scale times the stop times, from a folder.
void importRouteScaled(benchmark::State &state)
{
    GtfsImport::Options options;
    options.routeId = QStringLiteral("R%1").arg(Routes - 1);
    const QString &feed = feedFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const GtfsImport::Result r = GtfsImport::run(feed, options);
        if (!r.ok()) {
            state.SkipWithError(r.error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(r.records.data());
    }
    // Counts the rows of the whole feed, not of the imported route: scale 4 gives 20 * 100 * 100 *
    // 4 = 800 000.
    state.counters["stop_times"] = double(Routes * TripsPerRoute * StopsPerRoute * state.range(0));
}

// from-gtfs --all of feed into a fresh folder each time; the counter
// "per_import" is the time of one route and direction.
void importAll(benchmark::State &state, const QString &feed, int imports)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir out;
        QString o, e;
        QTextStream outStream(&o), errStream(&e);
        state.ResumeTiming();
        if (fromgtfs::run({feed, QStringLiteral("--all"), out.path()}, outStream, errStream) != 0) {
            state.SkipWithError(e.toStdString().c_str());
            return;
        }
        state.PauseTiming();
        outStream.flush();
        if (imports == 0) {
            imports = static_cast<int>(o.count(QStringLiteral(".hy3: route ")));
        }
        state.ResumeTiming();
    }
    state.counters["imports"] = imports;
    // The flags make this the time divided by iterations times imports: 3 iterations of 40 imports
    // in 6 s give 6 / 120 = 0.05 s each.
    state.counters["per_import"] = benchmark::Counter(
        double(imports), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void importAllMade(benchmark::State &state)
{
    importAll(state, feedFolder(), Routes * 2);
}

void importAllRealFeed(benchmark::State &state)
{
    const char *given = std::getenv("MIREKA_REAL_FEEDS");
    // A variable that is set but empty counts as unset, and the folder fixed at build time is
    // used.
    const QString folder = given && *given ? QString::fromLocal8Bit(given) : QStringLiteral(MIREKA_REAL_FEEDS_DIR);
    const QString feed = QDir(folder).filePath(QStringLiteral("okaden.zip"));
    // Without the feed the benchmark reports itself as skipped and the others still run.
    if (!QFile::exists(feed)) {
        state.SkipWithError("no real feeds (set MIREKA_REAL_FEEDS to their folder)");
        return;
    }
    importAll(state, feed, 0);
}

} // namespace

BENCHMARK(importRoute)->ArgName("zip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(importRouteScaled)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);
// The iteration counts are fixed, as one pass over all routes is long; otherwise the library would
// repeat it until its minimum time is reached.
BENCHMARK(importAllMade)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(importAllRealFeed)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
