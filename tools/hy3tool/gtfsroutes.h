#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace mireka {

class GtfsFeed;

namespace gtfsroutes {

// The routes of a GTFS feed as a user picks among them: each route of
// routes.txt with the directions its trips run in, for hy3tool gtfs-routes
// and from-gtfs --all. What a route's import holds is left to GtfsImport.
struct Route {
    QString id;
    QString shortName;
    QString longName;
    // The directions to import: 0 and/or 1, or one -1 when no trip of the
    // route gives a direction_id; empty when no trip has stop times.
    std::vector<int> directions;
};
struct Routes {
    QString error; // empty on success
    std::vector<Route> routes; // in the order of routes.txt
    bool ok() const { return error.isEmpty(); }
};
// Reads routes.txt, trips.txt and the trip_id of stop_times.txt.
Routes read(const GtfsFeed &feed);

// One import of a whole feed: a route in one direction, and the route
// number that names its files.
struct Import {
    std::size_t route = 0; // index into Routes::routes
    int direction = -1; // -1: the route's trips give none
    QString number;
    QString assignedWhy; // empty when the number is the route_short_name; else why it is not
};
// Every route and direction, numbered: by its route_short_name where that
// is a route number no other import has, otherwise by the lowest number
// that no route_short_name of the feed is and no other import has. Empty
// when more imports than route numbers there are.
std::vector<Import> numberImports(const std::vector<Route> &routes);

// hy3tool gtfs-routes FEED: a header, then one tab-separated line per route
// and direction: route_id, route_short_name, route_long_name, direction
// (0, 1 or - for none), the stops of its most frequent stop pattern and its
// ticket numbers by fare stage (0 and 0 for a route without stop times).
// arguments are those after "gtfs-routes". Returns the exit code.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The usage line of the command, for hy3tool's help.
extern const char *const Usage;

} // namespace gtfsroutes
} // namespace mireka
