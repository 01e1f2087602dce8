/*
 * Lists the routes of a GTFS feed with the directions they run in, and gives each import of a
 * whole feed its route number. read() goes through three tables in a fixed order, routes, trips,
 * stop times, since each step looks up ids gathered by the one before. numberImports() works on
 * that result alone and touches no feed. run() is the command: it checks its argument, opens the
 * feed, calls read() and then runs GtfsImport once per route and direction to count stops and
 * tickets.
 */
#include "gtfsroutes.h"

#include "gtfsfeed.h"
#include "gtfsimport.h"
#include "gtfstable.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <set>

namespace mireka::gtfsroutes {

// Seven blanks put the line under the text after "usage: " in hy3tool's usage message.
const char *const Usage = "       hy3tool gtfs-routes FEED\n";

Routes read(const GtfsFeed &feed)
{
    Routes result;
    for (const char *name : {"routes.txt", "trips.txt", "stop_times.txt"}) {
        if (!feed.has(QLatin1String(name))) {
            result.error =
                QStringLiteral(
                    "the feed has no %1: is it a GTFS feed? (it needs routes.txt, trips.txt, stop_times.txt, "
                    "stops.txt, fare_attributes.txt and fare_rules.txt)")
                    .arg(QLatin1String(name));
            return result;
        }
    }
    // route_id -> position in result.routes. Positions, not pointers, since the vector still grows
    // while the rows are read.
    QHash<QString, std::size_t> index;
    {
        GtfsTable routes(feed, QStringLiteral("routes.txt"));
        if (!routes.open({QStringLiteral("route_id")})) {
            result.error = routes.error();
            return result;
        }
        const int id = routes.column(QStringLiteral("route_id"));
        const int shortName = routes.column(QStringLiteral("route_short_name"));
        const int longName = routes.column(QStringLiteral("route_long_name"));
        while (routes.next()) {
            const QString routeId = routes.text(id);
            // The import takes a route_id's first row.
            if (routeId.isEmpty() || index.contains(routeId)) {
                continue;
            }
            index.insert(routeId, result.routes.size());
            result.routes.push_back({routeId, routes.text(shortName), routes.text(longName), {}});
        }
        // next() returns false at the end and on an error alike, so error() has to be asked after
        // the loop; otherwise a table cut short would pass as whole.
        if (!routes.error().isEmpty()) {
            result.error = routes.error();
            return result;
        }
    }
    // The trips of each route, by the first row of a trip_id, as the import
    // reads them; whether any gives a direction decides whether the route
    // is imported by direction.
    QHash<QString, std::pair<std::size_t, int>> trips; // trip -> route, direction
    // The trip that gives a route its direction may come last in the file, so this is settled for
    // all routes before stop_times.txt is read.
    std::vector<bool> byDirection(result.routes.size(), false);
    {
        GtfsTable table(feed, QStringLiteral("trips.txt"));
        if (!table.open({QStringLiteral("route_id"), QStringLiteral("trip_id")})) {
            result.error = table.error();
            return result;
        }
        const int route = table.column(QStringLiteral("route_id"));
        const int id = table.column(QStringLiteral("trip_id"));
        const int direction = table.column(QStringLiteral("direction_id"));
        QSet<std::pair<QString, QString>> seen;
        while (table.next()) {
            const auto it = index.constFind(table.text(route));
            const QString tripId = table.text(id);
            if (it == index.constEnd() || tripId.isEmpty()) {
                continue;
            }
            if (!trips.contains(tripId)) {
                bool ok = false;
                // Only 0 and 1 count; an absent column, a blank or a 2 becomes -1.
                const int d = table.value(direction).toInt(&ok);
                trips.insert(tripId, {*it, ok && (d == 0 || d == 1) ? d : -1});
            }
            // A repeated trip_id under another route must not make that route directional: only
            // the route of the trip's first row counts.
            if (const auto first = trips.value(tripId); first.second >= 0 && first.first == *it) {
                byDirection[*it] = true;
            }
        }
        if (!table.error().isEmpty()) {
            result.error = table.error();
            return result;
        }
    }
    // A set per route drops repeats, so a trip whose rows are scattered adds nothing twice, and it
    // keeps the directions ascending.
    std::vector<std::set<int>> running(result.routes.size());
    {
        GtfsTable times(feed, QStringLiteral("stop_times.txt"));
        if (!times.open({QStringLiteral("trip_id"), QStringLiteral("stop_id"), QStringLiteral("stop_sequence")})) {
            result.error = times.error();
            return result;
        }
        const int trip = times.column(QStringLiteral("trip_id"));
        QString lastTrip;
        while (times.next()) {
            // Grouped by trip: one look-up per group.
            if (times.value(trip) == lastTrip) {
                continue;
            }
            lastTrip = times.text(trip);
            const auto it = trips.constFind(lastTrip);
            if (it != trips.constEnd()) {
                const auto [route, direction] = *it;
                // In a route imported by direction, trips without one are left out: trips with 0
                // and blank give {0}, only blank ones give {-1}.
                if (!byDirection[route] || direction >= 0) {
                    running[route].insert(direction);
                }
            }
        }
        if (!times.error().isEmpty()) {
            result.error = times.error();
            return result;
        }
    }
    for (std::size_t i = 0; i < result.routes.size(); ++i) {
        result.routes[i].directions.assign(running[i].begin(), running[i].end());
    }
    return result;
}

// Two passes are needed: which numbers are unique and which are reserved is known only when every
// route has been seen. For example, route A with number 5 runs in 0 and 1, route B with number 1
// gives no direction: named is {5: 2, 1: 1} and taken is {5, 1}, so B keeps 1 and A's imports
// become 2 and 3.
std::vector<Import> numberImports(const std::vector<Route> &routes)
{
    std::vector<Import> imports;
    QHash<QString, int> named; // route number -> imports whose route_short_name it is
    QSet<int> taken; // every route_short_name's number: none is given to another route
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const QString number = GtfsImport::routeNumber(routes[i].shortName);
        if (!number.isEmpty()) {
            // Reserved even when the route has no directions and so no import.
            taken.insert(number.toInt());
        }
        for (int d : routes[i].directions) {
            imports.push_back({i, d, number, {}});
            if (!number.isEmpty()) {
                ++named[number];
            }
        }
    }
    int next = 1;
    // The largest number of MaxNumberDigits digits: with 3 digits it would be 10 * 10 * 10 - 1 =
    // 999.
    int largest = 1;
    for (int i = 0; i < GtfsImport::MaxNumberDigits; ++i) {
        largest *= 10;
    }
    --largest;
    for (Import &import : imports) {
        const QString shortName = routes[import.route].shortName;
        if (!import.number.isEmpty() && named.value(import.number) == 1) {
            continue;
        }
        if (shortName.isEmpty()) {
            import.assignedWhy = QStringLiteral("no route_short_name");
        } else if (import.number.isEmpty()) {
            import.assignedWhy = QStringLiteral("route_short_name \"%1\" is not a route number").arg(shortName);
        } else {
            import.assignedWhy = QStringLiteral("route_short_name %1 is that of %2 imports")
                                     .arg(shortName)
                                     .arg(named.value(import.number));
        }
        while (taken.contains(next)) {
            ++next;
        }
        if (next > largest) {
            // The imports numbered so far are dropped too: the numbering is all or nothing.
            return {};
        }
        import.number = QString::number(next);
        // Without this the next import would be given the same number, as next itself is not
        // advanced here.
        taken.insert(next);
    }
    return imports;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // A lone option such as --help is refused here rather than opened as a feed.
    if (arguments.size() != 1 || arguments[0].startsWith(QLatin1String("--"))) {
        err << QStringLiteral("hy3tool gtfs-routes: %1")
                   .arg(arguments.isEmpty() ? QStringLiteral("FEED is needed")
                                            : QStringLiteral("give only FEED, a zip file or a folder"))
            << Qt::endl
            << QStringLiteral("usage: hy3tool gtfs-routes FEED") << Qt::endl;
        return 2;
    }
    const QString feedPath = arguments[0];
    const GtfsFeed::Opened opened = GtfsFeed::open(feedPath);
    if (!opened.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(feedPath, opened.error) << Qt::endl;
        return 1;
    }
    const Routes routes = read(*opened.feed);
    if (!routes.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(feedPath, routes.error) << Qt::endl;
        return 1;
    }
    // Tabs and line breaks in a name would break the columns.
    auto field = [](QString text) {
        return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    out << "route_id\troute_short_name\troute_long_name\tdirection\tstops\ttickets" << Qt::endl;
    for (const Route &route : routes.routes) {
        const QString names =
            QStringLiteral("%1\t%2\t%3").arg(field(route.id), field(route.shortName), field(route.longName));
        // No import is run for such a route, yet it keeps a line, so the user sees it in the list.
        if (route.directions.empty()) {
            out << names << "\t-\t0\t0" << Qt::endl;
            continue;
        }
        for (int d : route.directions) {
            GtfsImport::Options options;
            options.routeId = route.id;
            options.number = QStringLiteral("1"); // the listing needs none
            // GtfsImport gets a plain 0 for -1; directionGiven tells the two apart.
            options.direction = std::max(d, 0);
            options.directionGiven = d >= 0;
            const GtfsImport::Result r = GtfsImport::run(*opened.feed, options);
            if (!r.ok()) {
                err << QStringLiteral("hy3tool: %1: route %2: %3").arg(feedPath, route.id, r.error) << Qt::endl;
                return 1;
            }
            out << QStringLiteral("%1\t%2\t%3\t%4")
                       .arg(names, d >= 0 ? QString::number(d) : QStringLiteral("-"))
                       .arg(r.records.size())
                       .arg(r.tickets)
                << Qt::endl;
        }
    }
    return 0;
}

} // namespace mireka::gtfsroutes
