#pragma once

#include "run/stoprecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace mireka {

class GtfsFeed;

// Turns one route of a GTFS-JP feed into what the board needs: the fare
// data of the route (a record per stop of its stop pattern, ticket numbers
// by fare stage or as asked, the fares of each ticket), its broadcast rows
// and the kana readings of its stop names. Reads the feed and makes the bytes; writing
// them out is left to the caller (hy3tool from-gtfs).
class GtfsImport
{
public:
    // How ticket numbers are given: by fare stage (stops whose fares to and
    // from every other stop are the same share one), by fare zone, or one
    // per stop.
    enum class Tickets {
        Stage,
        Zone,
        Stop
    };
    struct Options {
        QString routeId;
        int direction = 0;
        bool directionGiven = false; // a direction asked for: an error where the trips give none
        QString tripId; // empty: the most frequent stop pattern
        QString number; // empty: the route's route_short_name
        Tickets tickets = Tickets::Stage;
        QString fromStop; // by stop_id or stop_name; empty: the pattern's first stop
        QString toStop; // the first such stop after fromStop; empty: the last
        bool keepPoleNumbers = false; // names as the feed gives them, pole numbers and all
    };
    struct Result {
        QString error; // empty on success
        QStringList warnings;
        QString number; // the route number that names the files
        std::vector<StopRecord> records;
        QByteArray broadcast; // the broadcast data file, code page 932, CR LF
        std::vector<std::pair<QString, QString>> readings; // stop name -> kana
        QString summary; // which route and pattern, in one line
        int tickets = 0;
        int stages = 0; // the fare stages of the stops, however numbered
        bool ok() const { return error.isEmpty(); }
    };

    // The largest route number and the most stop times of one route read.
    static constexpr int MaxNumberDigits = 5;
    static constexpr qsizetype MaxRouteStopTimes = 5'000'000;

    static Result run(const QString &feedPath, const Options &options);
    static Result run(const GtfsFeed &feed, const Options &options);

    // The route number of text when it is a whole number of 1 to 5 digits
    // (full-width digits too), without leading zeros; otherwise empty.
    static QString routeNumber(const QString &text);
    // The broadcast data file for a route: a greeting naming the headsign,
    // then 「次は、…です。」 for each stop after the first, the last as 終点
    // when it is the terminus (not when a section ends there).
    static QByteArray broadcastFile(const QString &headsign, const QStringList &names, bool terminus = true);
};

} // namespace mireka
