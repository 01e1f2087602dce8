// Every route and direction of real operators' feeds, imported and checked
// against the feed by a computation of the test's own: the stop pattern,
// each ticket number by fare stage and every fare cell. The feeds are read
// from ../shared/real-feeds beside the source tree (MIREKA_REAL_FEEDS names
// another folder); the test is skipped when there is none.
#include "fromgtfs.h"
#include "gtfsfeed.h"
#include "gtfsimport.h"

#include "run/farefileparser.h"

#include "settings/settings.h"
#include "sound/broadcastfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <zip.h>

using namespace mireka;

namespace {

const char *const FeedNames[] = {"okaden.zip", "donan.zip", "gifu.zip", "rinko.zip"};

QString feedsFolder()
{
    if (const char *given = std::getenv("MIREKA_REAL_FEEDS"); given && *given) {
        return QString::fromLocal8Bit(given);
    }
    return QStringLiteral(MIREKA_REAL_FEEDS_DIR);
}

// One file of a feed as rows of fields by column name, read on its own:
// UTF-8 with or without a byte-order mark, CSV quoting, CR LF or LF.
class Table
{
public:
    Table(zip_t *archive, const char *name)
    {
        const zip_int64_t index = zip_name_locate(archive, name, 0);
        if (index < 0) {
            return;
        }
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat);
        QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
        zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
        if (!file || zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
            ADD_FAILURE() << "cannot read " << name;
        }
        if (file) {
            zip_fclose(file);
        }
        present = true;
        parse(QString::fromUtf8(bytes));
    }

    bool present = false;
    std::vector<QStringList> rows;

    QString at(const QStringList &row, const char *column) const
    {
        const auto it = m_columns.find(QString::fromLatin1(column));
        return it == m_columns.end() || it->second >= row.size() ? QString() : row[it->second].trimmed();
    }
    bool has(const char *column) const { return m_columns.count(QString::fromLatin1(column)) > 0; }

private:
    void parse(QString text)
    {
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        QStringList row;
        QString field;
        bool quoted = false;
        auto endRow = [&] {
            row << field;
            field.clear();
            if (row.size() > 1 || !row[0].isEmpty()) {
                rows.push_back(row);
            }
            row.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (quoted) {
                if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else if (c == QLatin1Char('"')) {
                    quoted = false;
                } else {
                    field += c;
                }
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                row << field;
                field.clear();
            } else if (c == QLatin1Char('\n')) {
                endRow();
            } else if (c != QLatin1Char('\r')) {
                field += c;
            }
        }
        if (!field.isEmpty() || !row.isEmpty()) {
            endRow();
        }
        if (rows.empty()) {
            return;
        }
        for (qsizetype i = 0; i < rows[0].size(); ++i) {
            m_columns[rows[0][i].trimmed()] = static_cast<int>(i);
        }
        rows.erase(rows.begin());
    }

    std::map<QString, int> m_columns;
};

struct Rule {
    QString fare, route, origin, destination, contains;
};

// The name without a trailing pole number or platform note: 「(1)」,
// 「（２）」, 「１番のりば」, 「[3番]」, 「1番線」.
std::optional<QString> withoutPole(const QString &name)
{
    static const QRegularExpression pole(QStringLiteral(
        "^(.*?)[ 　]*(?:[（(\\[［【][ 　]*[0-9０-９]+[ 　]*(?:番(?:のりば|乗り場|乗場|線|ポール)?)?[ 　]*[）)\\]］】]"
        "|[0-9０-９]+[ 　]*番[ 　]*(?:のりば|乗り場|乗場|線|ポール))[ 　]*$"));
    const QRegularExpressionMatch m = pole.match(name);
    if (!m.hasMatch() || m.captured(1).trimmed().isEmpty()) {
        return std::nullopt;
    }
    return m.captured(1).trimmed();
}

// What the check needs of one feed.
struct Feed {
    std::map<QString, std::pair<QString, QString>> stops; // id -> name, zone
    std::map<QString, std::vector<std::pair<QString, QString>>> trips; // route -> (trip, direction)
    std::map<QString, std::vector<std::pair<int, QString>>> times; // trip -> (sequence, stop)
    std::map<QString, int> prices;
    std::set<QString> grouped; // stops under a parent_station
    std::map<QString, int> namesWithout; // name without a pole number -> stops
    std::vector<Rule> rules;
    bool hasRules = false;

    bool load(const QString &path)
    {
        int code = 0;
        zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
        if (!archive) {
            return false;
        }
        const Table stopTable(archive, "stops.txt");
        for (const QStringList &r : stopTable.rows) {
            stops.emplace(stopTable.at(r, "stop_id"),
                          std::make_pair(stopTable.at(r, "stop_name"), stopTable.at(r, "zone_id")));
            if (!stopTable.at(r, "parent_station").isEmpty()) {
                grouped.insert(stopTable.at(r, "stop_id"));
            }
            ++namesWithout[withoutPole(stopTable.at(r, "stop_name")).value_or(stopTable.at(r, "stop_name").trimmed())];
        }
        const Table tripTable(archive, "trips.txt");
        for (const QStringList &r : tripTable.rows) {
            trips[tripTable.at(r, "route_id")].emplace_back(tripTable.at(r, "trip_id"),
                                                            tripTable.at(r, "direction_id"));
        }
        const Table timeTable(archive, "stop_times.txt");
        for (const QStringList &r : timeTable.rows) {
            times[timeTable.at(r, "trip_id")].emplace_back(timeTable.at(r, "stop_sequence").toInt(),
                                                           timeTable.at(r, "stop_id"));
        }
        const Table attributes(archive, "fare_attributes.txt");
        for (const QStringList &r : attributes.rows) {
            prices.emplace(attributes.at(r, "fare_id"), qRound(attributes.at(r, "price").toDouble()));
        }
        const Table ruleTable(archive, "fare_rules.txt");
        hasRules = ruleTable.present;
        for (const QStringList &r : ruleTable.rows) {
            rules.push_back({ruleTable.at(r, "fare_id"), ruleTable.at(r, "route_id"), ruleTable.at(r, "origin_id"),
                             ruleTable.at(r, "destination_id"), ruleTable.at(r, "contains_id")});
        }
        zip_close(archive);
        return true;
    }

    // The stops of the most frequent stop pattern (ties: the longer, then
    // the one with the first trip id) of route in direction ("" for all).
    std::vector<QString> pattern(const QString &route, const QString &direction) const
    {
        std::map<std::vector<QString>, std::pair<int, QString>> groups; // stops -> count, first trip
        for (const auto &[trip, d] : trips.at(route)) {
            const auto it = times.find(trip);
            if ((!direction.isEmpty() && d != direction) || it == times.end()) {
                continue;
            }
            auto sorted = it->second;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            std::vector<QString> stopsOfTrip;
            for (const auto &t : sorted) {
                stopsOfTrip.push_back(t.second);
            }
            auto &g = groups[stopsOfTrip];
            if (g.first++ == 0 || trip < g.second) {
                g.second = trip;
            }
        }
        const std::pair<const std::vector<QString>, std::pair<int, QString>> *best = nullptr;
        for (const auto &g : groups) {
            if (!best || g.second.first > best->second.first
                || (g.second.first == best->second.first
                    && (g.first.size() > best->first.size()
                        || (g.first.size() == best->first.size() && g.second.second < best->second.second)))) {
                best = &g;
            }
        }
        return best ? best->first : std::vector<QString>();
    }

    // The rules of each fare for one route: its (origin, destination)
    // pairs and its contains_id zones.
    struct RouteFare {
        int price = 0;
        std::set<std::pair<QString, QString>> pairs;
        std::set<QString> contains;
    };
    std::vector<RouteFare> faresOf(const QString &route) const
    {
        std::map<QString, RouteFare> byId;
        for (const auto &[id, price] : prices) {
            byId[id].price = price;
        }
        for (const Rule &r : rules) {
            if (!byId.count(r.fare) || (!r.route.isEmpty() && r.route != route)) {
                continue;
            }
            byId[r.fare].pairs.emplace(r.origin, r.destination);
            if (!r.contains.isEmpty()) {
                byId[r.fare].contains.insert(r.contains);
            }
        }
        std::vector<RouteFare> all;
        for (const auto &f : byId) {
            all.push_back(f.second);
        }
        return all;
    }

    // The cheapest of fares for a ride over the stops from..to of pattern.
    std::optional<int> fare(const std::vector<RouteFare> &fares, const std::vector<QString> &pattern, std::size_t from,
                            std::size_t to) const
    {
        const QString origin = stops.at(pattern[from]).second;
        const QString destination = stops.at(pattern[to]).second;
        std::set<QString> passed;
        for (std::size_t i = from; i <= to; ++i) {
            if (!stops.at(pattern[i]).second.isEmpty()) {
                passed.insert(stops.at(pattern[i]).second);
            }
        }
        const QString any;
        std::optional<int> best;
        for (const RouteFare &f : fares) {
            const bool applies = !hasRules || f.pairs.count({origin, destination}) || f.pairs.count({origin, any})
                || f.pairs.count({any, destination}) || f.pairs.count({any, any});
            const bool within =
                std::all_of(passed.begin(), passed.end(), [&](const QString &z) { return f.contains.count(z) > 0; });
            if (applies && (f.contains.empty() || within) && (!best || f.price < *best)) {
                best = f.price;
            }
        }
        return best;
    }
};

// The records of route (the stops given) against the feed: the stop names,
// each ticket number by fare stage and every fare cell. Returns the ticket
// numbers the route uses, 0 after a failure.
int checkRoute(const Feed &feed, const QString &route, const std::vector<QString> &stops,
               const std::vector<StopRecord> &records)
{
    [&] {
        ASSERT_EQ(records.size(), stops.size());
        const std::size_t n = stops.size();
        const std::vector<Feed::RouteFare> fares = feed.faresOf(route);
        std::vector<std::optional<int>> ride(n * n);
        for (std::size_t i = 0; i < n; ++i) {
            // A pole number goes where another pole shares the name or a
            // parent_station groups the poles.
            const QString &name = feed.stops.at(stops[i]).first;
            const std::optional<QString> base = withoutPole(name);
            const bool dropped = base && (feed.grouped.count(stops[i]) > 0 || feed.namesWithout.at(*base) > 1);
            EXPECT_EQ(records[i].Name, dropped ? *base : name);
            for (std::size_t j = i + 1; j < n; ++j) {
                ride[i * n + j] = feed.fare(fares, stops, i, j);
            }
        }
        // Neighbours share a number exactly when their fares to and
        // from every other stop are the same (a loop back excepted).
        ASSERT_EQ(records[0].TicketNumber, 1);
        std::vector<std::size_t> first{0, 0};
        for (std::size_t i = 1; i < n; ++i) {
            bool same = stops[i] != stops[0];
            for (std::size_t s = 0; same && s < n; ++s) {
                if (s + 1 < i) {
                    same = ride[s * n + i - 1] == ride[s * n + i];
                } else if (s > i) {
                    same = ride[(i - 1) * n + s] == ride[i * n + s];
                }
            }
            ASSERT_EQ(records[i].TicketNumber, records[i - 1].TicketNumber + (same ? 0 : 1)) << "stop " << i + 1;
            if (!same) {
                first.push_back(i);
            }
        }
        const int tickets = records[n - 1].TicketNumber;
        // Cell k: the fare from the first stop of ticket k, for every
        // later stop that someone with ticket k may ride to.
        for (std::size_t j = 0; j < n; ++j) {
            for (int k = 1; k <= 150; ++k) {
                int expected = 0;
                if (k <= FareCellCount && k <= tickets && first[k] < j && records[j].TicketNumber >= k) {
                    expected = ride[first[k] * n + j].value_or(0);
                }
                ASSERT_EQ(records[j].Column(k), expected) << "stop " << j + 1 << " cell " << k;
            }
        }
    }();
    return ::testing::Test::HasFatalFailure() || records.empty() ? 0 : records.back().TicketNumber;
}

// The directions a route is imported in: 0 and 1 where its trips give
// them, else one import of all its trips ("").
std::vector<QString> directionsOf(const std::vector<std::pair<QString, QString>> &trips)
{
    const bool directions = std::any_of(trips.begin(), trips.end(), [](const auto &t) {
        return t.second == QLatin1String("0") || t.second == QLatin1String("1");
    });
    return directions ? std::vector<QString>{QStringLiteral("0"), QStringLiteral("1")}
                      : std::vector<QString>{QString()};
}

TEST(RealFeeds, EveryRouteAndDirectionIsWrittenWithTheFeedsFares)
{
    const QString folder = feedsFolder();
    if (!QFileInfo(folder).isDir()) {
        GTEST_SKIP() << "no real feeds in " << folder.toStdString() << " (set MIREKA_REAL_FEEDS to their folder)";
    }
    int imports = 0;
    int overThirty = 0;
    int greetings = 0;
    int poleNames = 0;
    int readings = 0;
    for (const char *name : FeedNames) {
        const QString path = QDir(folder).filePath(QLatin1String(name));
        Feed feed;
        ASSERT_TRUE(feed.load(path)) << name;
        const GtfsFeed::Opened opened = GtfsFeed::open(path);
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        for (const auto &[route, trips] : feed.trips) {
            for (const QString &direction : directionsOf(trips)) {
                SCOPED_TRACE(QStringLiteral("%1 route %2 direction %3")
                                 .arg(QLatin1String(name), route, direction)
                                 .toStdString());
                const std::vector<QString> stops = feed.pattern(route, direction);
                GtfsImport::Options options;
                options.routeId = route;
                options.number = QStringLiteral("1");
                options.direction = direction.toInt();
                options.directionGiven = !direction.isEmpty();
                const GtfsImport::Result r = GtfsImport::run(*opened.feed, options);
                if (stops.empty()) {
                    EXPECT_FALSE(r.ok()); // no trip in that direction
                    continue;
                }
                ++imports;
                ASSERT_TRUE(r.ok()) << r.error.toStdString();
                const int tickets = checkRoute(feed, route, stops, r.records);
                ASSERT_FALSE(HasFatalFailure());
                for (const StopRecord &record : r.records) {
                    poleNames += withoutPole(record.Name) ? 1 : 0;
                }
                // The greeting as it is announced: no bracket, no note
                // after ※, no route number standing bare before the rest.
                const auto rows = BroadcastFile::parse(r.broadcast);
                ASSERT_TRUE(rows.has_value());
                ASSERT_FALSE(rows->empty());
                const QString greeting = rows->front().Text;
                static const QRegularExpression unsaid(
                    QStringLiteral("[（()）\\[\\]［］【】〔〕※]|^このバスは、[0-9０-９]+[ 　]"));
                EXPECT_FALSE(unsaid.match(greeting).hasMatch()) << greeting.toStdString();
                ++greetings;
                readings += static_cast<int>(r.readings.size());
                EXPECT_EQ(r.tickets, tickets);
                EXPECT_EQ(r.stages, tickets);
                overThirty += tickets > FareCellCount ? 1 : 0;
            }
        }
    }
    std::cout << imports << " imports of " << std::size(FeedNames) << " real feeds, " << overThirty
              << " with more than 30 fare stages; " << greetings << " greetings checked, " << poleNames
              << " stop names with a pole number left, " << readings << " readings" << std::endl;
    EXPECT_GT(imports, 0);
}

// The same with from-gtfs --all, from the files it writes: every route
// and direction with stop times is written (none refused), each file is
// the route its line names, its fares are the feed's, and a route whose
// fare stages fit in 30 uses at most 30 numbers.
TEST(RealFeeds, AllRoutesInOneRunAreWrittenWithTheFeedsFares)
{
    const QString folder = feedsFolder();
    if (!QFileInfo(folder).isDir()) {
        GTEST_SKIP() << "no real feeds in " << folder.toStdString() << " (set MIREKA_REAL_FEEDS to their folder)";
    }
    int imports = 0;
    int overThirty = 0;
    for (const char *name : FeedNames) {
        SCOPED_TRACE(name);
        const QString path = QDir(folder).filePath(QLatin1String(name));
        Feed feed;
        ASSERT_TRUE(feed.load(path));
        QTemporaryDir outDir;
        ASSERT_TRUE(outDir.isValid());
        QString o, e;
        QTextStream out(&o), err(&e);
        ASSERT_EQ(fromgtfs::run({path, QStringLiteral("--all"), outDir.path()}, out, err), 0) << e.toStdString();
        out.flush();
        // "OUTDIR/N.hy3: route ID …" names the file of each import.
        std::map<std::pair<QString, QString>, QString> files; // route, direction -> file
        const QRegularExpression line(
            QStringLiteral("^(.*/(\\d+)\\.hy3): route (\\S+)(?: \\(.*\\))?( direction ([01]))?, "));
        const QStringList lines = o.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &l : lines) {
            if (const QRegularExpressionMatch m = line.match(l); m.hasMatch()) {
                EXPECT_TRUE(files.emplace(std::make_pair(m.captured(3), m.captured(5)), m.captured(1)).second)
                    << l.toStdString();
            }
        }
        std::size_t expected = 0;
        for (const auto &[route, trips] : feed.trips) {
            for (const QString &direction : directionsOf(trips)) {
                SCOPED_TRACE(QStringLiteral("route %1 direction %2").arg(route, direction).toStdString());
                const std::vector<QString> stops = feed.pattern(route, direction);
                if (stops.empty()) {
                    continue;
                }
                ++expected;
                ++imports;
                const auto file = files.find({route, direction});
                ASSERT_NE(file, files.end()) << "not written";
                QFile f(file->second);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const farefile::ParseResult parsed = farefile::parse(f.readAll(), 0, 301);
                ASSERT_TRUE(parsed.ok()) << parsed.description.toStdString();
                // checkRoute finds each fare stage itself and takes a new
                // number only where one begins: the route uses as many
                // numbers as it has stages, 30 at most where they fit.
                const int tickets = checkRoute(feed, route, stops, parsed.records);
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_GT(tickets, 0);
                overThirty += tickets > FareCellCount ? 1 : 0;
            }
        }
        EXPECT_EQ(files.size(), expected) << "a file for each route and direction with stop times, and no other";
        // Two files a route and direction, and the readings once.
        const QStringList written = QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(written.size(), qsizetype(2 * expected) + (written.contains(QStringLiteral("yomi.txt")) ? 1 : 0));
    }
    std::cout << imports << " routes and directions of " << std::size(FeedNames) << " real feeds in one run each, "
              << overThirty << " with more than 30 fare stages" << std::endl;
    EXPECT_GT(imports, 0);
}

} // namespace
