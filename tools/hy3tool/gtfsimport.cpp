/*
 * Makes the stop records, broadcast text and readings of one route from a feed. Importer works in
 * steps joined by &&, each filling members that later ones read: the trips give the stop
 * sequences, one of these becomes m_pattern, and the stops' zones give the fare of each ride, from
 * which ticket numbers and fare cells follow. Stops are handled as indexes into m_stopIds and
 * m_stops, and m_pattern is a list of these. The first step that fails ends the import, and its
 * reason is all the caller gets.
 */
#include "gtfsimport.h"

#include "gtfsfares.h"
#include "gtfsfeed.h"
#include "gtfsnames.h"
#include "gtfstable.h"
#include "readingsfile.h"

#include "reslib/cp932.h"
#include "run/faretable.h"
#include "settings/settings.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace mireka {

namespace {

constexpr int TicketColumns = FareCellCount; // the fare cells of the board

// text with each line break (CR LF, CR or LF) made a blank.
QString lineBreaksAsBlanks(QString text)
{
    // CR LF goes first: after the single CR and LF it would have become two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// One trip of the route. times is filled in the order of the file and sorted by stop_sequence at
// the end of readStopTimes, so the order of the stops holds only from then on.
struct Trip {
    QString id;
    int direction = -1; // -1: none given
    QString headsign;
    std::vector<std::pair<int, int>> times; // stop_sequence, stop index
};

// One stop that the route's trips call at, at the same index as its id in m_stopIds. found stays
// false until a row of stops.txt fills the entry; name and feedName differ where the pole number
// was dropped.
struct Stop {
    QString name; // as the board shows it and the announcements say it
    QString feedName; // the stop_name of the feed
    QString zone;
    QString poleBase; // the name without its pole number; empty: none
    bool hasParent = false;
    bool found = false;
};

// Everything read and made on the way; each step fills its part or sets the
// error and gives up.
class Importer
{
public:
    Importer(const GtfsFeed &feed, const GtfsImport::Options &options)
        : m_feed(feed)
        , m_options(options)
    {
    }

    GtfsImport::Result run()
    {
        // The order matters: readStopTimes needs m_tripIndex, readStops needs m_stopIds,
        // cutPattern matches by name and so comes after readStops, and makeRecords and
        // readReadings work on the cut pattern. makeBroadcast has no way to fail and stands
        // outside the chain.
        if (checkFiles() && readRoute() && readTrips() && readStopTimes() && choosePattern() && readStops()
            && cutPattern() && makeRecords() && readReadings()) {
            makeBroadcast();
        }
        if (!m_result.ok()) {
            // A failed import may already have a number, a summary or warnings; the fresh Result
            // carries the error alone.
            GtfsImport::Result failed;
            failed.error = m_result.error;
            return failed;
        }
        return m_result;
    }

private:
    bool fail(const QString &why)
    {
        m_result.error = why;
        return false;
    }

    bool checkFiles()
    {
        QStringList missing;
        for (const char *name : {"routes.txt", "trips.txt", "stop_times.txt", "stops.txt"}) {
            if (!m_feed.has(QLatin1String(name))) {
                missing << QLatin1String(name);
            }
        }
        if (!missing.isEmpty()) {
            return fail(QStringLiteral(
                            "the feed has no %1: is it a GTFS feed? (it needs routes.txt, trips.txt, stop_times.txt, "
                            "stops.txt, fare_attributes.txt and fare_rules.txt)")
                            .arg(missing.join(QStringLiteral(", "))));
        }
        // GtfsFares::load tests this too, but only after stop_times.txt has been read; here the
        // import ends before any table is opened.
        if (!m_feed.has(QStringLiteral("fare_attributes.txt"))) {
            return fail(QStringLiteral("the feed has no fare_attributes.txt, so it gives no fares "
                                       "(a feed for the fare board needs fare_attributes.txt and fare_rules.txt)"));
        }
        return true;
    }

    // Finds the route's names and settles the number of the import. Reading stops at the first row
    // with the route_id, so a later row with the same id has no say.
    bool readRoute()
    {
        GtfsTable routes(m_feed, QStringLiteral("routes.txt"));
        if (!routes.open({QStringLiteral("route_id")})) {
            return fail(routes.error());
        }
        const int id = routes.column(QStringLiteral("route_id"));
        const int shortName = routes.column(QStringLiteral("route_short_name"));
        const int longName = routes.column(QStringLiteral("route_long_name"));
        QStringList known;
        bool found = false;
        while (routes.next()) {
            if (routes.value(id) == m_options.routeId) {
                found = true;
                m_shortName = routes.text(shortName);
                m_longName = routes.text(longName);
                break;
            }
            if (known.size() < 10) {
                const QString name = routes.text(shortName).isEmpty() ? routes.text(longName) : routes.text(shortName);
                known << (name.isEmpty() ? routes.text(id) : QStringLiteral("%1 (%2)").arg(routes.text(id), name));
            }
        }
        if (!routes.error().isEmpty()) {
            return fail(routes.error());
        }
        if (!found) {
            return fail(QStringLiteral("routes.txt has no route_id \"%1\"; its routes are: %2")
                            .arg(m_options.routeId,
                                 known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", "))));
        }
        // A number given in the options goes before the route's own; if it is not valid the import
        // fails rather than falling back on route_short_name.
        if (!m_options.number.isEmpty()) {
            m_result.number = GtfsImport::routeNumber(m_options.number);
            if (m_result.number.isEmpty()) {
                return fail(QStringLiteral("--number %1 is not a route number (a whole number of 1 to 5 digits)")
                                .arg(m_options.number));
            }
        } else {
            m_result.number = GtfsImport::routeNumber(m_shortName);
            if (m_result.number.isEmpty()) {
                return fail(QStringLiteral(
                                "the route_short_name \"%1\" of route %2 is not a route number (a whole number of 1 to "
                                "5 digits): give one with --number N")
                                .arg(m_shortName, m_options.routeId));
            }
        }
        return true;
    }

    // Keeps the trips of this route alone. m_tripIndex leads from a trip_id to its place in
    // m_trips, and readStopTimes uses it to tell the route's rows from the others.
    bool readTrips()
    {
        GtfsTable trips(m_feed, QStringLiteral("trips.txt"));
        if (!trips.open({QStringLiteral("route_id"), QStringLiteral("trip_id")})) {
            return fail(trips.error());
        }
        const int route = trips.column(QStringLiteral("route_id"));
        const int id = trips.column(QStringLiteral("trip_id"));
        const int direction = trips.column(QStringLiteral("direction_id"));
        const int headsign = trips.column(QStringLiteral("trip_headsign"));
        while (trips.next()) {
            if (trips.value(route) != m_options.routeId) {
                continue;
            }
            Trip trip;
            trip.id = trips.text(id);
            if (trip.id.isEmpty() || m_tripIndex.contains(trip.id)) {
                continue;
            }
            bool ok = false;
            const int d = trips.value(direction).toInt(&ok);
            // toInt gives 0 for a blank or unreadable text, so ok must be asked as well, or a trip
            // without a direction would count as direction 0.
            trip.direction = ok && (d == 0 || d == 1) ? d : -1;
            trip.headsign = trips.text(headsign);
            // Entered before push_back, while size() is still the place the trip will take, and
            // before the move, which may empty trip.id.
            m_tripIndex.insert(trip.id, static_cast<int>(m_trips.size()));
            m_trips.push_back(std::move(trip));
        }
        if (!trips.error().isEmpty()) {
            return fail(trips.error());
        }
        if (m_trips.empty()) {
            return fail(QStringLiteral("route %1 has no trips in trips.txt").arg(m_options.routeId));
        }
        return true;
    }

    // Hands each stop time of the route's trips to its trip and numbers the stops as they turn up.
    // Rows of other trips are passed over before their stop_sequence is read, so a bad one there
    // does not fail this import.
    bool readStopTimes()
    {
        GtfsTable times(m_feed, QStringLiteral("stop_times.txt"));
        if (!times.open({QStringLiteral("trip_id"), QStringLiteral("stop_id"), QStringLiteral("stop_sequence")})) {
            return fail(times.error());
        }
        const int trip = times.column(QStringLiteral("trip_id"));
        const int stop = times.column(QStringLiteral("stop_id"));
        const int sequence = times.column(QStringLiteral("stop_sequence"));
        // Stop times come grouped by trip: look the trip up once per group.
        QString lastTrip;
        int lastIndex = -1;
        qsizetype kept = 0;
        while (times.next()) {
            const QStringView tripId = times.value(trip);
            // Rows that are not grouped cost more lookups but come out the same.
            if (tripId != lastTrip) {
                lastTrip = tripId.toString();
                lastIndex = m_tripIndex.value(lastTrip, -1);
            }
            if (lastIndex < 0) {
                continue;
            }
            bool ok = false;
            const int seq = times.value(sequence).toInt(&ok);
            if (!ok || seq < 0) {
                return fail(times.at(QStringLiteral("the stop_sequence \"%1\" is not a whole number of 0 or more")
                                         .arg(times.value(sequence).toString())));
            }
            const QString stopId = times.text(stop);
            auto it = m_stopIndex.constFind(stopId);
            if (it == m_stopIndex.constEnd()) {
                // A new stop takes the next free index, in the order of first sight; m_stopIds
                // leads back from index to stop_id.
                it = m_stopIndex.insert(stopId, static_cast<int>(m_stopIds.size()));
                m_stopIds.push_back(stopId);
            }
            m_trips[static_cast<std::size_t>(lastIndex)].times.emplace_back(seq, *it);
            if (++kept > GtfsImport::MaxRouteStopTimes) {
                return fail(QStringLiteral("route %1 has more than %2 stop times, more than any route holds")
                                .arg(m_options.routeId)
                                .arg(GtfsImport::MaxRouteStopTimes));
            }
        }
        if (!times.error().isEmpty()) {
            return fail(times.error());
        }
        for (Trip &t : m_trips) {
            // The rows of a trip need not be in order: 3, 1, 2 becomes 1, 2, 3, and gaps as in 10,
            // 20 do no harm. Sorting also brings equal numbers side by side, so comparing
            // neighbours finds a repeat.
            std::stable_sort(t.times.begin(), t.times.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (std::size_t i = 1; i < t.times.size(); ++i) {
                if (t.times[i].first == t.times[i - 1].first) {
                    return fail(QStringLiteral("stop_times.txt: trip %1 has stop_sequence %2 twice")
                                    .arg(t.id)
                                    .arg(t.times[i].first));
                }
            }
        }
        return true;
    }

    // The stops alone, without their stop_sequence, so that trips numbered 1, 2, 3 and 10, 20, 30
    // over the same stops count as one pattern.
    static QList<int> stopsOf(const Trip &trip)
    {
        QList<int> stops;
        stops.reserve(static_cast<qsizetype>(trip.times.size()));
        for (const auto &t : trip.times) {
            stops << t.second;
        }
        return stops;
    }

    // Sets m_pattern from the trip asked for, or else from the stop list that most trips share.
    // Also sets the start of the summary and m_headsign, which comes from the trip that stands for
    // the pattern.
    bool choosePattern()
    {
        const Trip *chosen = nullptr;
        if (!m_options.tripId.isEmpty()) {
            // A trip named in the options decides alone: the direction is not looked at.
            const int index = m_tripIndex.value(m_options.tripId, -1);
            if (index < 0) {
                return fail(
                    QStringLiteral("route %1 has no trip %2 in trips.txt").arg(m_options.routeId, m_options.tripId));
            }
            chosen = &m_trips[static_cast<std::size_t>(index)];
            if (chosen->times.empty()) {
                return fail(QStringLiteral("trip %1 has no stop times in stop_times.txt").arg(m_options.tripId));
            }
            m_pattern = stopsOf(*chosen);
            m_result.summary = QStringLiteral("route %1, the stop pattern of trip %2").arg(routeName(), chosen->id);
        } else {
            // One trip with a direction_id is enough to make the direction count; trips without
            // one (-1) then match neither 0 nor 1 and are left out. Where no trip has one, all are
            // considered together.
            const bool directions =
                std::any_of(m_trips.begin(), m_trips.end(), [](const Trip &t) { return t.direction >= 0; });
            if (!directions && m_options.directionGiven) {
                // Taking all the trips would import something else than asked.
                return fail(QStringLiteral(
                                "no trip of route %1 has a direction_id in trips.txt, so --direction %2 cannot choose "
                                "its trips: leave --direction out (all of them count) or choose one with --trip")
                                .arg(m_options.routeId)
                                .arg(m_options.direction));
            }
            // The trips with one stop list: how many, and the one with the lowest id, which does
            // not depend on the order of trips.txt.
            struct Group {
                int count = 0;
                const Trip *first = nullptr;
            };
            QHash<QList<int>, Group> groups;
            int considered = 0;
            QSet<int> present;
            for (const Trip &t : m_trips) {
                // Noted before the filter, so that the message below can name the directions the
                // route does have.
                present.insert(t.direction);
                if ((directions && t.direction != m_options.direction) || t.times.empty()) {
                    continue;
                }
                ++considered;
                Group &g = groups[stopsOf(t)];
                ++g.count;
                if (!g.first || t.id < g.first->id) {
                    g.first = &t;
                }
            }
            if (groups.isEmpty()) {
                if (directions) {
                    QStringList runs;
                    for (int d : {0, 1}) {
                        if (present.contains(d)) {
                            runs << QString::number(d);
                        }
                    }
                    return fail(QStringLiteral("route %1 has no trip with stop times in direction %2 (its trips run in "
                                               "direction %3): choose one with --direction")
                                    .arg(m_options.routeId)
                                    .arg(m_options.direction)
                                    .arg(runs.join(QStringLiteral(" and "))));
                }
                return fail(
                    QStringLiteral("no trip of route %1 has stop times in stop_times.txt").arg(m_options.routeId));
            }
            // QHash has no fixed order, so each tie is decided: first the number of trips, then
            // the number of stops, then the lowest trip id. A list of 12 stops with 5 trips beats
            // one of 20 stops with 4; at 5 trips each the longer wins. Trip ids are unique here,
            // so no tie is left.
            const Group *best = nullptr;
            const QList<int> *bestStops = nullptr;
            for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
                const Group &g = it.value();
                const bool better = !best || g.count > best->count
                    || (g.count == best->count
                        && (it.key().size() > bestStops->size()
                            || (it.key().size() == bestStops->size() && g.first->id < best->first->id)));
                if (better) {
                    best = &g;
                    bestStops = &it.key();
                }
            }
            chosen = best->first;
            m_pattern = *bestStops;
            m_result.summary =
                QStringLiteral("route %1%2, the most frequent stop pattern (%3 of %4 trips, as trip %5)")
                    .arg(routeName(), directions ? QStringLiteral(" direction %1").arg(m_options.direction) : QString())
                    .arg(best->count)
                    .arg(considered)
                    .arg(chosen->id);
        }
        // Kept from the whole trip, so a section cut from it still greets with the trip's
        // headsign.
        m_headsign = chosen->headsign;
        return true;
    }

    QString routeName() const
    {
        const QString name = m_shortName.isEmpty() ? m_longName : m_shortName;
        return name.isEmpty() || name == m_options.routeId ? m_options.routeId
                                                           : QStringLiteral("%1 (%2)").arg(m_options.routeId, name);
    }

    // Fills m_stops for the stops of the route. The table is read to its end even when all of them
    // are found, since the poles that share a name may belong to stops of other routes.
    bool readStops()
    {
        GtfsTable stops(m_feed, QStringLiteral("stops.txt"));
        if (!stops.open({QStringLiteral("stop_id"), QStringLiteral("stop_name")})) {
            return fail(stops.error());
        }
        const int id = stops.column(QStringLiteral("stop_id"));
        const int name = stops.column(QStringLiteral("stop_name"));
        const int zone = stops.column(QStringLiteral("zone_id"));
        const int parent = stops.column(QStringLiteral("parent_station"));
        m_stops.assign(m_stopIds.size(), Stop{});
        // How many of the feed's stops each name without a pole number is
        // the base of: two or more are poles of one stop.
        QHash<QString, int> poles;
        while (stops.next()) {
            if (!m_options.keepPoleNumbers) {
                const QString whole = stops.value(name).trimmed().toString();
                const QString base = gtfsnames::poleBase(whole);
                // Counted for each row, before the route's stops are picked out. A name without a
                // pole number counts for itself, so a stop named as the base and one pole of it
                // make two.
                ++poles[base.isEmpty() ? whole : base];
            }
            const int index = m_stopIndex.value(stops.text(id), -1);
            if (index < 0 || m_stops[static_cast<std::size_t>(index)].found) {
                continue;
            }
            Stop &s = m_stops[static_cast<std::size_t>(index)];
            s.found = true;
            s.name = stops.text(name);
            s.zone = stops.text(zone);
            s.hasParent = !stops.text(parent).isEmpty();
            if (s.name.contains(QLatin1Char('\r')) || s.name.contains(QLatin1Char('\n'))) {
                // Neither the board nor yomi.txt has a line break in a name;
                // the announcements already read one as a blank.
                const QString kind = s.name.contains(QLatin1String("\r\n")) ? QStringLiteral("CR LF")
                    : s.name.contains(QLatin1Char('\r'))                    ? QStringLiteral("CR")
                                                                            : QStringLiteral("LF");
                s.name = lineBreaksAsBlanks(s.name);
                m_result.warnings << stops.at(
                    QStringLiteral("the name of stop %1 holds a line break (%2): it is written as \"%3\"; "
                                   "correct stop_name in stops.txt if another name is meant")
                        .arg(stops.text(id), kind, s.name));
            }
            // A name is tried whole, before a pole number is dropped, and only for stops the
            // route's trips use; one that cannot be encoded elsewhere in the feed does not stop
            // the import.
            const QString bad = cp932::unencodable(s.name);
            if (!bad.isEmpty()) {
                return fail(stops.at(
                    QStringLiteral("the name \"%1\" of stop %2 has characters that code page 932 cannot hold: %3")
                        .arg(s.name, stops.text(id), bad)));
            }
            if (cp932::LenB_ASCII(s.name) > std::numeric_limits<qint16>::max()) {
                return fail(
                    stops.at(QStringLiteral("the name of stop %1 is longer than 32767 bytes").arg(stops.text(id))));
            }
        }
        if (!stops.error().isEmpty()) {
            return fail(stops.error());
        }
        // A pole's number goes where the stop is known without it: another
        // pole shares the name, or a parent_station groups the poles.
        for (Stop &s : m_stops) {
            // Kept before the pole number goes, so that --from and --to find the stop under either
            // name. This needs a second pass, as the counts in poles are complete only now.
            s.feedName = s.name;
            if (m_options.keepPoleNumbers || !s.found) {
                continue;
            }
            const QString base = gtfsnames::poleBase(s.name);
            // poles counts the stop itself too, so only more than 1 means that another shares the
            // base.
            if (!base.isEmpty() && (s.hasParent || poles.value(base) > 1)) {
                s.name = base;
            }
        }
        // Only the stops of the chosen pattern have to be there; other trips may name stops that
        // stops.txt lacks.
        for (int s : m_pattern) {
            if (!m_stops[static_cast<std::size_t>(s)].found) {
                return fail(QStringLiteral("stops.txt has no stop_id \"%1\", which the route's trips stop at")
                                .arg(m_stopIds[static_cast<std::size_t>(s)]));
            }
        }
        return true;
    }

    // Whether stop i of the pattern is the one named: by stop_id or by
    // stop_name.
    bool isStop(qsizetype i, const QString &named) const
    {
        return m_stopIds[static_cast<std::size_t>(m_pattern[i])] == named || stopAt(i).name == named
            || stopAt(i).feedName == named;
    }

    QString patternStops() const
    {
        QStringList names;
        for (qsizetype i = 0; i < m_pattern.size() && i < 10; ++i) {
            names << stopAt(i).name;
        }
        return names.join(QStringLiteral(", ")) + (m_pattern.size() > 10 ? QStringLiteral(", …") : QString());
    }

    // The part of the pattern from --from to --to, as operators split a
    // long route into sections; then the pattern must fit the fare table.
    bool cutPattern()
    {
        qsizetype from = 0;
        qsizetype to = m_pattern.size() - 1;
        if (!m_options.fromStop.isEmpty()) {
            while (from < m_pattern.size() && !isStop(from, m_options.fromStop)) {
                ++from;
            }
            if (from == m_pattern.size()) {
                return fail(
                    QStringLiteral(
                        "--from %1: the stop pattern has no stop of that stop_id or stop_name; its stops are: %2")
                        .arg(m_options.fromStop, patternStops()));
            }
        }
        if (!m_options.toStop.isEmpty()) {
            // The search begins after the start, so a loop can be asked for: in the pattern A, B,
            // C, A, from A to A finds positions 0 and 3. If the start is the last stop, nothing is
            // left to find and the import fails.
            to = from + 1;
            while (to < m_pattern.size() && !isStop(to, m_options.toStop)) {
                ++to;
            }
            if (to == m_pattern.size()) {
                return fail(
                    QStringLiteral(
                        "--to %1: the stop pattern has no stop of that stop_id or stop_name after %2; its stops "
                        "are: %3")
                        .arg(m_options.toStop, stopAt(from).name, patternStops()));
            }
        }
        // Settled while the pattern is whole: a section that ends earlier must not have its last
        // stop announced as the terminus.
        m_terminus = to == m_pattern.size() - 1;
        if (from > 0 || !m_terminus) {
            // The summary counts stops from 1 and is written before the cut, as from, to and
            // stopAt refer to the whole pattern until then.
            m_result.summary += QStringLiteral(", stops %1 (%2) to %3 (%4) of its %5")
                                    .arg(from + 1)
                                    .arg(stopAt(from).name)
                                    .arg(to + 1)
                                    .arg(stopAt(to).name)
                                    .arg(m_pattern.size());
            m_pattern = m_pattern.mid(from, to - from + 1);
        }
        // Tested after the cut, so that a route too long for the table can come in by sections.
        if (m_pattern.size() > FareTable::RowCount) {
            return fail(QStringLiteral("the stop pattern has %1 stops; the fare table holds at most %2%3")
                            .arg(m_pattern.size())
                            .arg(FareTable::RowCount)
                            .arg(QStringLiteral(": import it in sections with --from and --to")));
        }
        return true;
    }

    // i is a place in m_pattern, not an index into m_stops, and its meaning shifts when cutPattern
    // cuts. To be used once readStops has sized m_stops.
    const Stop &stopAt(qsizetype i) const { return m_stops[static_cast<std::size_t>(m_pattern[i])]; }

    // The fare of each ride of the pattern, from stop i to a later stop j, as
    // fares[i * n + j]; NoFare where the feed gives none.
    static constexpr int NoFare = -1;
    // GtfsFares refuses negative prices, so -1 cannot be mistaken for a fare, while 0 is one.
    // Entries with j not after i keep NoFare.
    std::vector<int> rideFares(const GtfsFares &fares) const
    {
        const qsizetype n = m_pattern.size();
        std::vector<int> ride(static_cast<std::size_t>(n * n), NoFare);
        for (qsizetype i = 0; i < n; ++i) {
            // Grows with j and starts anew for each i: from the first of four stops in zones A, B,
            // B, C the sets are A B, A B and A B C. A stop without a zone adds nothing, so it does
            // not rule out a fare with contains_id zones.
            QSet<QString> passed;
            if (!stopAt(i).zone.isEmpty()) {
                passed.insert(stopAt(i).zone);
            }
            for (qsizetype j = i + 1; j < n; ++j) {
                if (!stopAt(j).zone.isEmpty()) {
                    passed.insert(stopAt(j).zone);
                }
                if (const std::optional<int> fare = fares.fare(stopAt(i).zone, stopAt(j).zone, passed)) {
                    ride[static_cast<std::size_t>(i * n + j)] = *fare;
                }
            }
        }
        return ride;
    }

    // One warning for the rides the feed gives no fare for, with the first
    // few by stop name: their cells stay blank, the route is written.
    void warnMissingFares(const std::vector<int> &ride)
    {
        const qsizetype n = m_pattern.size();
        qsizetype rides = 0;
        qsizetype missing = 0;
        QStringList examples;
        for (qsizetype i = 0; i < n; ++i) {
            for (qsizetype j = i + 1; j < n; ++j) {
                ++rides;
                if (ride[static_cast<std::size_t>(i * n + j)] != NoFare) {
                    continue;
                }
                ++missing;
                const QString example = QStringLiteral("%1 to %2").arg(stopAt(i).name, stopAt(j).name);
                // Stops of one name in several places would give the same example again, so up to
                // three different ones are kept.
                if (examples.size() < 3 && !examples.contains(example)) {
                    examples << example;
                }
            }
        }
        if (missing == 0) {
            return;
        }
        const QString which = missing == rides
            ? QStringLiteral("none of the %1 rides between the route's stops has a fare in the feed").arg(rides)
            : QStringLiteral("%1 of the %2 rides between the route's stops %3 no fare in the feed")
                  .arg(missing)
                  .arg(rides)
                  .arg(missing == 1 ? QStringLiteral("has") : QStringLiteral("have"));
        m_result.warnings << QStringLiteral(
                                 "%1 (%2%3): their fare cells stay blank (0); fare_rules.txt needs a rule for each "
                                 "to show them")
                                 .arg(which, examples.join(QStringLiteral(", ")),
                                      missing > examples.size() ? QStringLiteral(", …") : QString());
    }

    // Where each ticket number begins (index 0 unused), numbered as asked:
    // - Stage: consecutive stops share a number while the fares to and from
    //   every other stop of the route are the same for both (a ride without
    //   a fare counts as a fare of its own), as operators number their
    //   tickets by fare stage;
    // - Zone: while the stops share a zone_id;
    // - Stop: a number for each stop.
    // A loop that comes back to its first stop has a new number there, so
    // that the ride round it has a fare.
    std::vector<qsizetype> firstStops(GtfsImport::Tickets tickets, const std::vector<int> &ride) const
    {
        const qsizetype n = m_pattern.size();
        auto fare = [&](qsizetype from, qsizetype to) { return ride[static_cast<std::size_t>(from * n + to)]; };
        // Compares the fares to both stops from each earlier stop, then the fares from both to
        // each later one; the ride from a to b itself is left out. If both cost 200 from the start
        // but 180 and 150 to the stop after, they are of two stages.
        auto sameStage = [&](qsizetype a, qsizetype b) { // b = a + 1
            for (qsizetype s = 0; s < a; ++s) {
                if (fare(s, a) != fare(s, b)) {
                    return false;
                }
            }
            for (qsizetype s = b + 1; s < n; ++s) {
                if (fare(a, s) != fare(b, s)) {
                    return false;
                }
            }
            return true;
        };
        // Entry 0 is a filler so that ticket numbers serve as indexes. Stop 0 has nothing before
        // it to be the same as and so opens ticket 1; new tickets at stops 0, 2 and 3 give {0, 0,
        // 2, 3}.
        std::vector<qsizetype> first{0};
        for (qsizetype i = 0; i < n; ++i) {
            bool same = i > 0 && m_pattern[i] != m_pattern[0];
            if (same) {
                switch (tickets) {
                case GtfsImport::Tickets::Stage:
                    same = sameStage(i - 1, i);
                    break;
                case GtfsImport::Tickets::Zone:
                    // Two stops without a zone do not share one: each opens a ticket of its own.
                    same = !stopAt(i).zone.isEmpty() && stopAt(i).zone == stopAt(i - 1).zone;
                    break;
                case GtfsImport::Tickets::Stop:
                    same = false;
                    break;
                }
            }
            if (!same) {
                first.push_back(i);
            }
        }
        return first;
    }

    // Builds a record for each stop of the pattern: its name, its ticket number and the fares from
    // the start of each ticket. The ride fares are worked out once and serve the stages, the cells
    // and the warnings alike.
    bool makeRecords()
    {
        GtfsFares fares;
        if (!fares.load(m_feed, m_options.routeId)) {
            return fail(fares.error());
        }
        const qsizetype n = m_pattern.size();
        const std::vector<int> ride = rideFares(fares);
        // first[t]: the first stop of ticket t (index 0 unused).
        const std::vector<qsizetype> stages = firstStops(GtfsImport::Tickets::Stage, ride);
        // The stages are worked out whichever numbering is asked for, as the result reports them
        // and the hint below compares them with the columns of the board.
        const std::vector<qsizetype> first =
            m_options.tickets == GtfsImport::Tickets::Stage ? stages : firstStops(m_options.tickets, ride);
        std::vector<int> ticket(static_cast<std::size_t>(n));
        for (std::size_t t = 1; t < first.size(); ++t) {
            // A ticket runs up to the start of the next, the last one to the end: first = {0, 0,
            // 2, 3} with 5 stops gives tickets 1, 1, 2, 3, 3.
            const qsizetype end = t + 1 < first.size() ? first[t + 1] : n;
            for (qsizetype i = first[t]; i < end; ++i) {
                ticket[static_cast<std::size_t>(i)] = static_cast<int>(t);
            }
        }
        m_result.stages = static_cast<int>(stages.size()) - 1;
        const int tickets = static_cast<int>(first.size()) - 1;
        m_result.tickets = tickets;
        m_result.records.assign(static_cast<std::size_t>(n), StopRecord{});
        for (qsizetype i = 0; i < n; ++i) {
            StopRecord &r = m_result.records[static_cast<std::size_t>(i)];
            r.Name = stopAt(i).name;
            r.TicketNumber = static_cast<qint16>(
                std::min<int>(ticket[static_cast<std::size_t>(i)], std::numeric_limits<qint16>::max()));
        }
        // Cell k of a stop: the fare from the first stop of ticket k; at a
        // later stop of ticket k itself too, as its holders ride within it.
        for (int k = 1; k <= std::min(tickets, TicketColumns); ++k) {
            const qsizetype b = first[static_cast<std::size_t>(k)];
            // The stop where ticket k begins gets no fare in column k. With first = {0, 0, 2, 3}
            // and 5 stops, ticket 2 begins at stop 2, so Columns[1] is filled at stops 3 and 4,
            // with the rides 2 to 3 and 2 to 4.
            for (qsizetype j = b + 1; j < n; ++j) {
                const int fare = ride[static_cast<std::size_t>(b * n + j)];
                // The cast below loses nothing, as GtfsFares takes no price above 32767.
                if (fare != NoFare) {
                    m_result.records[static_cast<std::size_t>(j)].Columns[static_cast<std::size_t>(k - 1)] =
                        static_cast<qint16>(fare);
                }
            }
        }
        warnMissingFares(ride);
        if (tickets > TicketColumns) {
            QString hint;
            if (m_options.tickets != GtfsImport::Tickets::Stage && m_result.stages <= TicketColumns) {
                hint = QStringLiteral("; by fare stage (without --tickets) the route needs %1").arg(m_result.stages);
            }
            // The sections meet at the last stop of ticket 30, named by
            // stop_id where its name stands more than once in the pattern.
            const qsizetype begins = first[static_cast<std::size_t>(TicketColumns + 1)];
            // begins exists because there are more tickets than columns, and has a stop before it
            // because each earlier ticket holds at least one.
            QString split = stopAt(begins - 1).name;
            const auto sameName = [&](int stop) { return m_stops[static_cast<std::size_t>(stop)].name == split; };
            // isStop takes the first match, so a name that stands twice could cut the route at the
            // wrong place.
            if (std::count_if(m_pattern.cbegin(), m_pattern.cend(), sameName) > 1) {
                split = m_stopIds[static_cast<std::size_t>(m_pattern[begins - 1])];
            }
            // The texts go into one arg call, which puts them all in at once; with chained calls a
            // stop name holding "%1" would itself be filled in by the next.
            m_result.warnings
                << QStringLiteral("the route has %1 ticket numbers; the board shows %2: the fares of tickets %3 to %1, "
                                  "from %4 on, cannot be shown%5; import it in sections, as operators split a long "
                                  "route: --to \"%6\", then --from \"%6\"")
                       .arg(QString::number(tickets), QString::number(TicketColumns),
                            QString::number(TicketColumns + 1), stopAt(begins).name, hint, split);
        }
        if (n == 1) {
            m_result.warnings << QStringLiteral(
                "a route of one stop can never be set (a route needs a stop after its start)");
        }
        return true;
    }

    // Collects the readings of the pattern's stop names. A feed without translations.txt has none
    // to give, which is no error. Readings are first sorted into byRecord (by stop_id) and byValue
    // (by the text translated), and then matched to the stops in the order of the route.
    bool readReadings()
    {
        if (!m_feed.has(QStringLiteral("translations.txt"))) {
            return true;
        }
        GtfsTable table(m_feed, QStringLiteral("translations.txt"));
        if (!table.open({QStringLiteral("translation")})) {
            return fail(table.error());
        }
        // The two forms are told apart by their columns alone; a table with both counts as the
        // current one.
        const bool current = table.column(QStringLiteral("table_name")) >= 0;
        const bool older = table.column(QStringLiteral("trans_id")) >= 0;
        if (!current && !older) {
            return fail(
                QStringLiteral("translations.txt has neither table_name nor trans_id: it is in no form that is known"));
        }
        const int tableName = table.column(QStringLiteral("table_name"));
        const int fieldName = table.column(QStringLiteral("field_name"));
        const int language = table.column(current ? QStringLiteral("language") : QStringLiteral("lang"));
        const int translation = table.column(QStringLiteral("translation"));
        const int recordId = table.column(QStringLiteral("record_id"));
        const int fieldValue = table.column(QStringLiteral("field_value"));
        const int transId = table.column(QStringLiteral("trans_id"));
        QSet<QString> names;
        for (qsizetype i = 0; i < m_pattern.size(); ++i) {
            // The names as shown, after pole numbers are dropped and the pattern is cut; the texts
            // of the table are matched against these.
            names.insert(stopAt(i).name);
        }
        QHash<QString, QString> byRecord;
        QHash<QString, QString> byValue;
        while (table.next()) {
            if (table.value(language).compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) != 0) {
                continue;
            }
            // Only the current form says which field a row translates; in the older one each row
            // is judged by its text.
            if (current
                && (table.value(tableName) != QLatin1String("stops")
                    || table.value(fieldName) != QLatin1String("stop_name"))) {
                continue;
            }
            QHash<QString, QString> *kept = nullptr;
            QString key;
            // A record_id binds the reading to one stop; a row without it goes by the text it
            // translates and can serve several stops.
            if (current && !table.value(recordId).isEmpty()) {
                key = table.text(recordId);
                kept = m_stopIndex.contains(key) ? &byRecord : nullptr;
            } else {
                key = table.text(current ? fieldValue : transId);
                // A whole name is taken at any length, a part only from two characters on.
                kept = names.contains(key) || isPart(key, names) ? &byValue : nullptr;
            }
            // Rows of no use to the route leave here, before the length is tested, so an overlong
            // reading of some other stop does not fail at the test below.
            if (!kept) {
                continue;
            }
            // A reading is kept as a name is: bounded as one.
            if (const QString why = table.tooLong(translation); !why.isEmpty()) {
                return fail(why);
            }
            // insert replaces: of two readings under one key the later row counts.
            kept->insert(key, table.text(translation));
        }
        if (!table.error().isEmpty()) {
            return fail(table.error());
        }
        QSet<QString> done;
        for (qsizetype i = 0; i < m_pattern.size(); ++i) {
            const QString &name = stopAt(i).name;
            const QString &id = m_stopIds[static_cast<std::size_t>(m_pattern[i])];
            // The reading bound to the stop's id goes before one given for its text.
            QString reading = byRecord.value(id);
            if (reading.isEmpty()) {
                reading = byValue.value(name);
            }
            // A name gets one entry, from the first stop in the pattern that has a usable reading
            // for it; a reading equal to the name would say nothing new.
            if (reading.isEmpty() || reading == name || done.contains(name)) {
                continue;
            }
            if (name.contains(QLatin1Char('\t')) || name.contains(QLatin1Char(','))
                || reading.contains(QLatin1Char('\n')) || reading.contains(QLatin1Char('\r'))) {
                m_result.warnings << QStringLiteral(
                                         "the reading of \"%1\" cannot be an entry of yomi.txt (the name holds a tab "
                                         "or a comma, or the reading a line break)")
                                         .arg(name);
                continue;
            }
            if (readingsfile::isComment(name)) {
                m_result.warnings << QStringLiteral(
                                         "the reading of \"%1\" cannot be an entry of yomi.txt: a line beginning with "
                                         "\"#\" is a comment there; add the reading by hand without the \"#\"")
                                         .arg(name);
                continue;
            }
            done.insert(name);
            m_result.readings.emplace_back(name, reading);
        }
        // A reading given for a part of names is an entry of its own, so
        // that the names holding it without a reading of their own read it.
        QStringList parts;
        for (auto it = byValue.cbegin(); it != byValue.cend(); ++it) {
            if (names.contains(it.key()) || it.value().isEmpty() || it.value() == it.key()
                || !isEntry(it.key(), it.value())) {
                continue;
            }
            // A part is written only if some name holding it got no entry above. If two names hold
            // it and one has its own reading, the other still makes it needed; if both have one,
            // it is left out.
            const bool needed = std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
                return name.contains(it.key()) && !done.contains(name);
            });
            if (needed) {
                parts << it.key();
            }
        }
        // QHash gives its keys in no fixed order; sorting makes the same feed give the same
        // readings each time.
        parts.sort();
        for (const QString &part : parts) {
            m_result.readings.emplace_back(part, byValue.value(part));
        }
        return true;
    }

    // Whether a translation's name is a part of a stop name: two characters
    // or more, as one would read the most names wrong.
    static bool isPart(const QString &key, const QSet<QString> &names)
    {
        // The length is tested first, which also keeps out the empty key: every name contains an
        // empty text.
        return key.size() >= 2
            && std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return name.contains(key); });
    }

    // Whether a part's reading can be a yomi.txt entry as it is (the parts
    // are not warned about: the whole names are).
    static bool isEntry(const QString &part, const QString &reading)
    {
        // The same conditions readReadings sets for whole names; a change to what yomi.txt can
        // hold has to reach both.
        return !part.contains(QLatin1Char('\t')) && !part.contains(QLatin1Char(','))
            && !reading.contains(QLatin1Char('\n')) && !reading.contains(QLatin1Char('\r'))
            && !readingsfile::isComment(part);
    }

    // Makes the broadcast text last, when names and pattern are final. The stop names passed the
    // code page test in readStops, so only the headsign still needs it.
    void makeBroadcast()
    {
        QString headsign = m_headsign;
        if (headsign.isEmpty() || !cp932::canEncode(headsign)) {
            if (!headsign.isEmpty()) {
                m_result.warnings << QStringLiteral(
                                         "the headsign \"%1\" has characters that code page 932 cannot hold (%2): the "
                                         "greeting names the last stop instead")
                                         .arg(headsign, cp932::unencodable(headsign));
            }
            // The last stop of the pattern as cut, so a section without a usable headsign greets
            // with its own end.
            headsign = stopAt(m_pattern.size() - 1).name;
        }
        QStringList names;
        for (qsizetype i = 0; i < m_pattern.size(); ++i) {
            names << stopAt(i).name;
        }
        m_result.broadcast = GtfsImport::broadcastFile(headsign, names, m_terminus);
    }

    const GtfsFeed &m_feed;
    GtfsImport::Options m_options;
    GtfsImport::Result m_result;
    QString m_shortName;
    QString m_longName;
    std::vector<Trip> m_trips;
    QHash<QString, int> m_tripIndex;
    // From stop_id to an index that m_stopIds and m_stops share; it covers the stops of all the
    // route's trips, not just those of the pattern.
    QHash<QString, int> m_stopIndex;
    std::vector<QString> m_stopIds;
    std::vector<Stop> m_stops;
    // Indexes into m_stops in the order of travel; a loop holds one index twice.
    QList<int> m_pattern;
    QString m_headsign;
    bool m_terminus = true; // the pattern's last stop is the last of the trips
};

// A broadcast text as the broadcast reader takes it: in quotes, which keep a
// comma in the text; the reader has no escape for a quote, so one becomes
// the full-width ＂, and a line break a blank.
QString quotedText(QString text)
{
    text.replace(QLatin1Char('"'), QChar(0xFF02));
    return QLatin1Char('"') + lineBreaksAsBlanks(text) + QLatin1Char('"');
}

} // namespace

// Gives the number in plain digits, or an empty text if there is none. NFKC turns full-width
// digits into ASCII ones, and the way through int drops leading zeros: "０１２" gives "12", while
// "12A" gives nothing. Five digits at most keep toInt within range.
QString GtfsImport::routeNumber(const QString &text)
{
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(t).hasMatch()) {
        return {};
    }
    return QString::number(t.toInt());
}

// One line for the greeting, then one for each stop after the first. With the names A, B and C and
// terminus set, these are the greeting, B as the next stop, and C as the next and last; a single
// name gives the greeting alone. The caller has to see that the texts fit code page 932, as
// makeBroadcast does.
QByteArray GtfsImport::broadcastFile(const QString &headsign, const QStringList &names, bool terminus)
{
    QString text = quotedText(gtfsnames::greeting(headsign)) + QStringLiteral(",0,2\r\n");
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString words = terminus && i + 1 == names.size() ? QStringLiteral("次は、終点、%1です。")
                                                                : QStringLiteral("次は、%1です。");
        text += quotedText(words.arg(names[i])) + QStringLiteral(",1,1\r\n");
    }
    return cp932::fromUnicode(text);
}

GtfsImport::Result GtfsImport::run(const GtfsFeed &feed, const Options &options)
{
    return Importer(feed, options).run();
}

GtfsImport::Result GtfsImport::run(const QString &feedPath, const Options &options)
{
    // opened owns the feed and outlives the run below, which only borrows it.
    const GtfsFeed::Opened opened = GtfsFeed::open(feedPath);
    if (!opened.ok()) {
        Result failed;
        failed.error = QStringLiteral("cannot read the feed: %1").arg(opened.error);
        return failed;
    }
    return run(*opened.feed, options);
}

} // namespace mireka
