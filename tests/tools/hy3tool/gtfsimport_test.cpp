// hy3tool from-gtfs over a table of feeds made here: ticket numbers by fare
// stage, zone or stop, sections, rides without a fare, fares, the stop
// pattern chosen, announcements and readings, and every failure, which
// leaves the output folder as it was.
#include "gtfsfeedfiles.h"
#include "killedimport.h"

#include "fromgtfs.h"
#include "gtfsimport.h"
#include "hy3tool.h"
#include "readingsfile.h"

#include "run/farefileparser.h"
#include "sound/broadcastfile.h"
#include "sound/readingdictionary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mireka;
using mireka::test::GtfsFeedFiles;
using Kind = GtfsFeedFiles::Kind;

namespace {

// Route R1 (short name 7): 甲町 乙町 (zone 1), 丙町 (zone 2), 丁町 (zone 3);
// two full trips and a short working outbound, one trip back. R2 (80): a
// loop in one zone at a flat fare. R3 (7A): no route number.
GtfsFeedFiles baseFeed()
{
    // Builds a fresh feed on each call, which a case then edits. T1 and T2 serve the same four
    // stops and T0 the first two of them, so in direction 0 of R1 one pattern has two trips and
    // the other has one. The cases find rows by their exact text and expect line numbers in
    // messages, so changing, adding or reordering rows here can break cases far below.
    GtfsFeedFiles f;
    f.set(QStringLiteral("agency.txt"),
          QStringLiteral(
              "agency_id,agency_name,agency_url,agency_timezone\nK,試験交通,https://example.invalid/,Asia/Tokyo\n"));
    f.set(QStringLiteral("routes.txt"),
          QStringLiteral("route_id,route_short_name,route_long_name,route_type\n"
                         "R1,7,本線,3\nR2,80,ループ,3\nR3,7A,急行,3\n"));
    f.set(QStringLiteral("stops.txt"),
          QStringLiteral("stop_id,stop_name,zone_id,stop_lat,stop_lon\n"
                         "A,甲町,1,35,139\nB,乙町,1,35,139\nC,丙町,2,35,139\nD,丁町,3,35,139\n"
                         "L1,環一,L,35,139\nL2,環二,L,35,139\nL3,環三,L,35,139\n"));
    // T1, T2 and T0 are outbound and T4 is the one trip back. T0 is listed after T1 although its
    // id sorts before it, which the case of the tie between patterns of equal length depends on.
    f.set(QStringLiteral("trips.txt"),
          QStringLiteral("route_id,service_id,trip_id,trip_headsign,direction_id\n"
                         "R1,S,T1,丁町,0\nR1,S,T2,丁町,0\nR1,S,T0,乙町,0\nR1,S,T4,甲町行,1\n"
                         "R2,S,L,環一,0\nR3,S,X1,丁町,0\n"));
    // T2 listed out of order with sequences that do not start at 1.
    f.set(QStringLiteral("stop_times.txt"),
          QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                         "T1,08:00:00,08:00:00,A,1\nT1,08:02:00,08:02:00,B,2\n"
                         "T1,08:04:00,08:04:00,C,3\nT1,08:06:00,08:06:00,D,4\n"
                         "T2,09:06:00,09:06:00,D,40\nT2,09:00:00,09:00:00,A,10\n"
                         "T2,09:04:00,09:04:00,C,30\nT2,09:02:00,09:02:00,B,20\n"
                         "T0,10:00:00,10:00:00,A,1\nT0,10:02:00,10:02:00,B,2\n"
                         "T4,11:00:00,11:00:00,D,1\nT4,11:02:00,11:02:00,C,2\n"
                         "T4,11:04:00,11:04:00,B,3\nT4,11:06:00,11:06:00,A,4\n"
                         "L,12:00:00,12:00:00,L1,1\nL,12:02:00,12:02:00,L2,2\n"
                         "L,12:04:00,12:04:00,L3,3\nL,12:06:00,12:06:00,L1,4\n"
                         "X1,13:00:00,13:00:00,A,1\nX1,13:10:00,13:10:00,D,2\n"));
    // F200 has its price written as 200.0 and must be read as 200. A fraction of zero still makes
    // a whole number, whereas the bad_price case has 150.5 refused.
    f.set(QStringLiteral("fare_attributes.txt"),
          QStringLiteral("fare_id,price,currency_type,payment_method,transfers\n"
                         "F100,100,JPY,0,0\nF150,150,JPY,0,0\nF200,200.0,JPY,0,0\n"
                         "F120,120,JPY,0,0\n"));
    // R1 has a rule for each pair of zones in both directions: 100 within a zone, 150 to the next
    // one and 200 between zones 1 and 3. The rules of R2 and R3 name no zone and so hold for any
    // ride on the route, which makes those fares flat.
    f.set(QStringLiteral("fare_rules.txt"),
          QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\n"
                         "F100,R1,1,1,\nF100,R1,2,2,\nF100,R1,3,3,\n"
                         "F150,R1,1,2,\nF150,R1,2,1,\nF150,R1,2,3,\nF150,R1,3,2,\n"
                         "F200,R1,1,3,\nF200,R1,3,1,\nF120,R2,,,\nF150,R3,,,\n"));
    // R1 gets three readings from this: 甲町 and 乙町 by record_id, and 丙町 by the value of the field.
    // The English row and the row for a route name are no readings of a stop, and 丁町 has none,
    // which is why the cases expect 3 and not 4.
    f.set(QStringLiteral("translations.txt"),
          QStringLiteral("table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
                         "stops,stop_name,ja-Hrkt,こうまち,A,,\nstops,stop_name,ja-Hrkt,おつまち,B,,\n"
                         "stops,stop_name,ja-Hrkt,へいまち,,,丙町\nstops,stop_name,en,Hei,C,,\n"
                         "routes,route_long_name,ja-Hrkt,ほんせん,R1,,\n"));
    return f;
}

// A route R9 of n stops, each in its own zone when zoned, at a flat fare.
void addLongRoute(GtfsFeedFiles &f, int n, bool zoned)
{
    // The rows are appended, so they must keep the column order of baseFeed(); a case that
    // replaces one of these files by a table of other columns cannot use this helper.
    f.files[QStringLiteral("routes.txt")] += QStringLiteral("R9,9,長い線,3\n");
    f.files[QStringLiteral("trips.txt")] += QStringLiteral("R9,S,LONG,終点,0\n");
    f.files[QStringLiteral("fare_rules.txt")] += QStringLiteral("F150,R9,,,\n");
    // The number i serves as stop id, as part of the name and as stop_sequence. A zoned route has
    // zones Z1, Z2 and so on; otherwise the zone cell is left blank. Stop 3 of a zoned route
    // becomes N3,停留所3,Z3,35,139.
    for (int i = 1; i <= n; ++i) {
        f.files[QStringLiteral("stops.txt")] +=
            QStringLiteral("N%1,停留所%1,%2,35,139\n").arg(i).arg(zoned ? QStringLiteral("Z%1").arg(i) : QString());
        f.files[QStringLiteral("stop_times.txt")] += QStringLiteral("LONG,08:00:00,08:00:00,N%1,%1\n").arg(i);
    }
}

// A route R4 out and back, 甲町 (zone 1) 丙町 (2) 丁町 (3) 丙町 甲町, whose
// fare rules, as some operators give them, run outwards only (and back to
// the start from the first stop).
void addOutAndBack(GtfsFeedFiles &f)
{
    f.files[QStringLiteral("routes.txt")] += QStringLiteral("R4,4,往復,3\n");
    f.files[QStringLiteral("trips.txt")] += QStringLiteral("R4,S,OB,甲町,0\n");
    // 甲町 and 丙町 occur twice in the trip, so it is the sequence, 1 to 5, that tells the two visits
    // apart.
    int sequence = 0;
    for (const char *stop : {"A", "C", "D", "C", "A"}) {
        ++sequence;
        f.files[QStringLiteral("stop_times.txt")] +=
            QStringLiteral("OB,08:00:00,08:00:00,%1,%2\n").arg(QLatin1String(stop)).arg(sequence);
    }
    // There is no rule from zone 2 to 1, from 3 to 2 or from 3 to 1. Of the 10 rides of the five
    // stops, four are therefore without a fare: 丙町 to 甲町, 丁町 to 丙町, 丁町 to 甲町, and the second 丙町 to
    // the last 甲町. The ride from the first stop to the last stays within zone 1 and costs 100.
    f.files[QStringLiteral("fare_rules.txt")] +=
        QStringLiteral("F100,R4,1,1,\nF100,R4,2,2,\nF100,R4,3,3,\nF150,R4,1,2,\nF200,R4,1,3,\n"
                       "F150,R4,2,3,\n");
}

// A route R8 of n stops, each pole its own zone as many operators give
// them, whose fares go by fare stages of two stops: 100 yen within a stage,
// 10 yen more for each stage further.
void addStagedRoute(GtfsFeedFiles &f, int n)
{
    f.files[QStringLiteral("routes.txt")] += QStringLiteral("R8,8,段階,3\n");
    f.files[QStringLiteral("trips.txt")] += QStringLiteral("R8,S,ST,第%1停留所,0\n").arg(n);
    // The reference stays valid while other files of the map are looked up or added, since
    // std::map does not move its elements.
    QString &prices = f.files[QStringLiteral("fare_attributes.txt")];
    // Makes one fare per distance in stages: G0 costs 100, G1 110, G2 120. For 64 stops the rules
    // go up to G31, which is 410 yen from stage 1 to stage 32.
    for (int d = 0; d <= n / 2; ++d) {
        prices += QStringLiteral("G%1,%2,JPY,0,0\n").arg(d).arg(100 + 10 * d);
    }
    for (int i = 1; i <= n; ++i) {
        f.files[QStringLiteral("stops.txt")] += QStringLiteral("P%1,第%1停留所,Q%1,35,139\n").arg(i);
        f.files[QStringLiteral("stop_times.txt")] += QStringLiteral("ST,08:00:00,08:00:00,P%1,%1\n").arg(i);
        // Rules are written for outward rides alone, from stop i to a later stop j, which gives
        // n(n-1)/2 rows: 28 for 8 stops and 2016 for 64.
        for (int j = i + 1; j <= n; ++j) {
            f.files[QStringLiteral("fare_rules.txt")] +=
                QStringLiteral("G%1,R8,Q%2,Q%3,\n").arg((j + 1) / 2 - (i + 1) / 2).arg(i).arg(j);
        }
    }
}

// Changes every occurrence of the text in the file. A text that does not occur changes nothing and
// gives no notice, and a file name not in the feed would be added as an empty file, so both must
// match baseFeed() exactly.
void replaceIn(GtfsFeedFiles &f, const char *file, const QString &from, const QString &to)
{
    f.files[QString::fromLatin1(file)].replace(from, to);
}

// One cell the fare file must hold: at this stop, the fare for a passenger who holds the ticket
// number of that column. In the zoned table {4, 2, 150} says that at the fourth stop ticket 2,
// taken at 丙町, pays 150.
struct Fare {
    int stop; // 1-based, in running order
    int column; // 1..30
    int value;
};

// One row of the table for GtfsImportFeeds. Rows are filled by position, so a new member belongs
// at the end, and needs a default for the rows that stop before it. An empty list or text leaves
// that check out, except for the error and the warning, where being empty is itself an
// expectation.
struct FeedCase {
    const char *name;
    std::function<void(GtfsFeedFiles &)> edit;
    Kind kind;
    QStringList args; // ROUTE_ID and options
    // Decides which half of the test runs. With a text here the import must fail with status 1,
    // and the members below this one are not looked at.
    QString error; // a part of the message; empty: succeeds
    QString number;
    std::vector<int> tickets;
    std::vector<Fare> fares;
    std::vector<QString> texts; // the broadcast rows' texts, when checked
    // A value of 0 expects that no yomi.txt exists at all, and a greater one expects that many
    // entries in it.
    int readings = -1; // -1: not checked
    // When empty, the import must print nothing to the error stream, so a case whose feed causes a
    // warning has to name a part of it here.
    QString warning; // a part of a warning, when one is expected
    std::vector<QString> names = {}; // the stop names of the fare file, when checked
    QString printed = {}; // a part of what is printed, when checked
};

void PrintTo(const FeedCase &c, std::ostream *os)
{
    *os << c.name;
}

// The tickets are 1, 1, 2 and 3. 乙町 still shows 100 under ticket 1, because a ride from 甲町 stays
// within zone 1 but is paid for. The column of a ticket first handed out at a stop is 0 at that
// stop, as nobody has ridden on it yet.
const std::vector<Fare> ZonedOutbound = {{1, 1, 0}, {2, 1, 100}, {2, 2, 0},   {3, 1, 150},
                                         {3, 2, 0}, {4, 1, 200}, {4, 2, 150}, {4, 3, 0}};
// One text per row of the broadcast file. The row of the first stop is the greeting, which names
// the headsign, and each later row announces its own stop, the last with 終点 before the name.
const std::vector<QString> OutboundTexts = {QStringLiteral("このバスは、丁町行きです。"),
                                            QStringLiteral("次は、乙町です。"), QStringLiteral("次は、丙町です。"),
                                            QStringLiteral("次は、終点、丁町です。")};

// Fills the members that the failing half of the test reads and leaves the rest at their defaults,
// so a failure needs no expected tickets or fares.
FeedCase fails(const char *name, std::function<void(GtfsFeedFiles &)> edit, Kind kind, QStringList args, QString error)
{
    FeedCase c;
    c.name = name;
    c.edit = std::move(edit);
    c.kind = kind;
    c.args = std::move(args);
    c.error = std::move(error);
    return c;
}

// The successes come first and the failures, made by fails(), after them. Each name becomes part
// of a test name, so it must be unique and hold only letters, digits and underscores.
std::vector<FeedCase> cases()
{
    // An empty function: the test checks for it before calling, so these cases import the feed of
    // baseFeed() unchanged.
    const auto none = std::function<void(GtfsFeedFiles &)>();
    return {
        {"zones_outbound_folder",
         none,
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         OutboundTexts,
         3,
         {}},
        {"zones_outbound_zip",
         none,
         Kind::Zip,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         OutboundTexts,
         3,
         {}},
        {"zip_with_its_folder",
         none,
         Kind::ZipWithFolder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         {},
         3,
         {}},
        {"byte_order_marks",
         [](GtfsFeedFiles &f) { f.byteOrderMark = true; },
         Kind::Zip,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         OutboundTexts,
         3,
         {}},
        {"cr_lf",
         [](GtfsFeedFiles &f) { f.crLf = true; },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         OutboundTexts,
         3,
         {}},
        {"columns_in_another_order_and_quoted",
         [](GtfsFeedFiles &f) {
             // Columns must be found by their header names: zone_id comes first here, an unknown
             // column follows it, and one of its quoted cells holds a comma. Position and loop
             // stops are gone too, and importing R1 must not need them.
             f.set(
                 QStringLiteral("stops.txt"),
                 QStringLiteral(
                     "zone_id,extra,stop_name,stop_id\n1,x,\"甲町\",A\n1,,乙町,\"B\"\n2,\"a,b\",丙町,C\n3,,丁町,D\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         {},
         -1,
         {}},
        {"zones_inbound",
         none,
         Kind::Folder,
         {QStringLiteral("R1"), QStringLiteral("--direction"), QStringLiteral("1")},
         {},
         QStringLiteral("7"),
         {1, 2, 3, 3},
         {{4, 1, 200}, {4, 2, 150}, {4, 3, 100}, {2, 1, 150}},
         {QStringLiteral("このバスは、甲町行きです。"), QStringLiteral("次は、丙町です。"),
          QStringLiteral("次は、乙町です。"), QStringLiteral("次は、終点、甲町です。")},
         3,
         {}},
        {"short_working_by_trip",
         none,
         Kind::Folder,
         {QStringLiteral("R1"), QStringLiteral("--trip"), QStringLiteral("T0")},
         {},
         QStringLiteral("7"),
         {1, 1},
         {{2, 1, 100}},
         {QStringLiteral("このバスは、乙町行きです。"), QStringLiteral("次は、終点、乙町です。")},
         2,
         {}},
        {"tie_goes_to_the_longer_pattern",
         [](GtfsFeedFiles &f) {
             // With T2 moved to direction 1, the full pattern and the short working of T0 have one
             // trip each in direction 0. The expected four tickets are those of the longer one;
             // the short working would give two stops.
             f.files[QStringLiteral("trips.txt")].replace(QStringLiteral("R1,S,T2,丁町,0"),
                                                          QStringLiteral("R1,S,T2,丁町,1"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {},
         {},
         -1,
         {}},
        {"tie_of_equal_length_goes_to_the_first_trip",
         [](GtfsFeedFiles &f) {
             // Takes T2 out of direction 0 so that T1 no longer has a second trip on its side.
             f.files[QStringLiteral("trips.txt")].replace(QStringLiteral("R1,S,T2,丁町,0"),
                                                          QStringLiteral("R1,S,T2,丁町,1"));
             // T0 now runs 甲町 丙町 乙町 甲町, four stops like T1, with one trip each. The expected
             // tickets 1, 2, 3, 4 are those of T0, where T1 would give 1, 1, 2, 3, so the tie goes
             // to the id that sorts first and not to the row listed first. The times of the added
             // rows are no times of day, and the import must not mind.
             f.files[QStringLiteral("stop_times.txt")].replace(
                 QStringLiteral("T0,10:02:00,10:02:00,B,2\n"),
                 QStringLiteral("T0,10:02:00,10:02:00,C,2\nT0,1,1,B,3\nT0,1,1,A,4\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 2, 3, 4},
         {{4, 3, 100}},
         {},
         -1,
         {}},
        {"without_direction_id_all_trips_count",
         [](GtfsFeedFiles &f) {
             // Removes the column from the header and the last field from each row, so that the
             // table stays even. Among all the trips of R1 the pattern of T1 and T2 then leads
             // with two, against one for T0 and one for T4.
             QString &t = f.files[QStringLiteral("trips.txt")];
             t = t.replace(QStringLiteral(",direction_id\n"), QStringLiteral("\n"))
                     .replace(QStringLiteral(",0\n"), QStringLiteral("\n"))
                     .replace(QStringLiteral(",1\n"), QStringLiteral("\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {},
         {},
         -1,
         {}},
        {"loop_back_to_its_first_stop_flat_fare",
         none,
         Kind::Folder,
         {QStringLiteral("R2")},
         {},
         QStringLiteral("80"),
         {1, 1, 1, 2},
         {{2, 1, 120}, {3, 1, 120}, {4, 1, 120}, {4, 2, 0}},
         {QStringLiteral("このバスは、環一行きです。"), QStringLiteral("次は、環二です。"),
          QStringLiteral("次は、環三です。"), QStringLiteral("次は、終点、環一です。")},
         0,
         {}},
        {"flat_fare_over_zones",
         [](GtfsFeedFiles &f) {
             // The table has two columns only, so the missing zone columns must count as blank and
             // F150 holds for every ride on R1. With the tickets counted by zone the numbers still
             // go 1, 1, 2, 3, and each earlier ticket shows the same 150.
             f.set(QStringLiteral("fare_rules.txt"), QStringLiteral("fare_id,route_id\nF150,R1\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1"), QStringLiteral("--tickets"), QStringLiteral("zone")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {{2, 1, 150}, {3, 1, 150}, {4, 1, 150}, {4, 2, 150}},
         {},
         -1,
         {}},
        {"flat_fare_over_zones_is_one_fare_stage",
         [](GtfsFeedFiles &f) {
             // The same flat fare without the option. No two stops can be told apart by their
             // fares, so all four share ticket 1, and column 2 stays 0 since no ticket 2 exists.
             f.set(QStringLiteral("fare_rules.txt"), QStringLiteral("fare_id,route_id\nF150,R1\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 1, 1},
         {{2, 1, 150}, {3, 1, 150}, {4, 1, 150}, {4, 2, 0}},
         {},
         -1,
         {}},
        {"no_zones_and_no_fare_rules",
         [](GtfsFeedFiles &f) {
             // Without a zone_id column there is nothing to group the stops by, so counting by
             // zone gives each stop a number of its own.
             f.set(QStringLiteral("stops.txt"), QStringLiteral("stop_id,stop_name\nA,甲町\nB,乙町\nC,丙町\nD,丁町\n"));
             // The fare has neither currency nor payment columns; the import must do with the id
             // and the price.
             f.set(QStringLiteral("fare_attributes.txt"), QStringLiteral("fare_id,price\nONLY,210\n"));
             // With no rules at all, the one fare of the feed applies to each ride, 210 from any
             // stop to any later one.
             f.files.erase(QStringLiteral("fare_rules.txt"));
         },
         Kind::Zip,
         {QStringLiteral("R1"), QStringLiteral("--tickets"), QStringLiteral("zone")},
         {},
         QStringLiteral("7"),
         {1, 2, 3, 4},
         {{2, 1, 210}, {4, 1, 210}, {4, 3, 210}, {4, 4, 0}},
         {},
         -1,
         {}},
        {"contains_id",
         [](GtfsFeedFiles &f) {
             // The two F100 rows belong together and name zones 1 and 2. Rides that keep to those
             // zones cost 100: 甲町 to 乙町, and 甲町 to 丙町. A ride to 丁町 enters zone 3, which F100 does
             // not name, so the rule without zones applies and it costs 200, from ticket 1 as from
             // ticket 2.
             f.set(QStringLiteral("fare_rules.txt"),
                   QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\n"
                                  "F100,R1,,,1\nF100,R1,,,2\nF200,R1,,,\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1"), QStringLiteral("--tickets"), QStringLiteral("zone")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {{2, 1, 100}, {3, 1, 100}, {4, 1, 200}, {4, 2, 200}},
         {},
         -1,
         {}},
        // 乙町 and 丙町 cost the same from 甲町 and to 丁町: one stage.
        {"contains_id_by_fare_stage",
         [](GtfsFeedFiles &f) {
             // Rides among the first three stops cost 100 and any ride to 丁町 costs 200. The first
             // three therefore share ticket 1 even though 丙町 lies in another zone, and 丁町 gets
             // ticket 2.
             f.set(QStringLiteral("fare_rules.txt"),
                   QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\n"
                                  "F100,R1,,,1\nF100,R1,,,2\nF200,R1,,,\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 1, 2},
         {{2, 1, 100}, {3, 1, 100}, {4, 1, 200}, {4, 2, 0}},
         {},
         -1,
         {}},
        {"route_number_given_for_a_name_that_is_none",
         none,
         Kind::Folder,
         {QStringLiteral("R3"), QStringLiteral("--number"), QStringLiteral("00012"), QStringLiteral("--tickets=zone")},
         {},
         QStringLiteral("12"),
         {1, 2},
         {{2, 1, 150}},
         {},
         -1,
         {}},
        {"full_width_short_name",
         [](GtfsFeedFiles &f) { replaceIn(f, "routes.txt", QStringLiteral("R1,7,"), QStringLiteral("R1,１０７,")); },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("107"),
         {1, 1, 2, 3},
         {},
         {},
         -1,
         {}},
        {"older_translations",
         [](GtfsFeedFiles &f) {
             // This form of the table has no record ids: the first column holds the text that is
             // translated. Of its rows only the one in ja-Hrkt is a reading, so exactly one entry
             // is expected; the rows in en and ja must not be taken.
             f.set(QStringLiteral("translations.txt"),
                   QStringLiteral("trans_id,lang,translation\n甲町,ja-Hrkt,こうまち\n甲町,en,Ko\n丁町,ja,丁町\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {},
         {},
         1,
         {}},
        {"more_than_30_tickets_warns",
         [](GtfsFeedFiles &f) { addLongRoute(f, 33, true); },
         Kind::Folder,
         {QStringLiteral("R9"), QStringLiteral("--tickets"), QStringLiteral("zone")},
         {},
         QStringLiteral("9"),
         {},
         {{33, 30, 150}, {31, 30, 150}, {30, 30, 0}},
         {},
         -1,
         QStringLiteral("the route has 33 ticket numbers; the board shows 30: the fares of tickets 31 to 33, from "
                        "停留所31 on, cannot "
                        "be shown; by fare stage (without --tickets) the route needs 1")},
        // A flat fare over a stop pole per zone, as community buses give it.
        {"flat_fare_with_a_zone_per_stop_is_one_ticket",
         [](GtfsFeedFiles &f) { addLongRoute(f, 62, true); },
         Kind::Folder,
         {QStringLiteral("R9")},
         {},
         QStringLiteral("9"),
         std::vector<int>(62, 1),
         {{2, 1, 150}, {62, 1, 150}, {62, 2, 0}},
         {},
         -1,
         {},
         {},
         QStringLiteral("9.hy3: 62 stops written, ticket number 1 by fare stage (the stops make 1 fare stage)")},
        {"fare_stages_share_a_number",
         [](GtfsFeedFiles &f) { addStagedRoute(f, 8); },
         Kind::Zip,
         {QStringLiteral("R8")},
         {},
         QStringLiteral("8"),
         {1, 1, 2, 2, 3, 3, 4, 4},
         {{2, 1, 100}, {3, 1, 110}, {4, 1, 110}, {4, 2, 100}, {7, 4, 0}, {8, 4, 100}, {8, 1, 130}},
         {},
         -1,
         {},
         {},
         QStringLiteral("8.hy3: 8 stops written, ticket numbers 1 to 4 by fare stage (the stops make 4 fare stages)")},
        {"fare_stages_by_zone",
         [](GtfsFeedFiles &f) { addStagedRoute(f, 8); },
         Kind::Zip,
         {QStringLiteral("R8"), QStringLiteral("--tickets"), QStringLiteral("zone")},
         {},
         QStringLiteral("8"),
         {1, 2, 3, 4, 5, 6, 7, 8},
         {{2, 1, 100}, {3, 2, 110}, {8, 7, 100}, {8, 1, 130}},
         {},
         -1,
         {},
         {},
         QStringLiteral("8.hy3: 8 stops written, ticket numbers 1 to 8 by fare zone (the stops make 4 fare stages)")},
        // 甲町 and 乙町 share zone and stage: still a number each.
        {"one_number_per_stop",
         none,
         Kind::Zip,
         {QStringLiteral("R1"), QStringLiteral("--tickets"), QStringLiteral("stop")},
         {},
         QStringLiteral("7"),
         {1, 2, 3, 4},
         {{2, 1, 100}, {3, 2, 150}, {4, 1, 200}, {4, 3, 150}, {4, 4, 0}},
         OutboundTexts,
         3,
         {},
         {},
         QStringLiteral("7.hy3: 4 stops written, ticket numbers 1 to 4 one per stop (the stops make 3 fare stages)")},
        {"more_than_30_fare_stages_names_the_stop_of_ticket_31",
         [](GtfsFeedFiles &f) { addStagedRoute(f, 64); },
         Kind::Folder,
         {QStringLiteral("R8")},
         {},
         QStringLiteral("8"),
         {},
         {{60, 30, 100}, {64, 30, 120}, {61, 30, 110}},
         {},
         -1,
         QStringLiteral("warning: the route has 32 ticket numbers; the board shows 30: the fares of tickets 31 to 32, "
                        "from 第61停留所 on, "
                        "cannot be shown; import it in sections, as operators split a long route: --to \"第60停留所\", "
                        "then --from "
                        "\"第60停留所\"\n")},
        // The stop where the sections meet has a name the pattern holds
        // twice (a stop passed twice): the advice names it by stop_id.
        {"sections_meet_at_a_stop_named_twice",
         [](GtfsFeedFiles &f) {
             // Stops 59 and 60 are stage 30 and stops 61 and 62 are stage 31, so the board's 30
             // tickets end at stop 60, and the advice must split the route there.
             addStagedRoute(f, 64);
             // The name of stop 60 is now also that of stop 1. Advice giving the name could mean
             // either of them, so P60 is expected in its place.
             replaceIn(f, "stops.txt", QStringLiteral("P1,第1停留所,"), QStringLiteral("P1,第60停留所,"));
         },
         Kind::Folder,
         {QStringLiteral("R8")},
         {},
         QStringLiteral("8"),
         {},
         {},
         {},
         -1,
         QStringLiteral("from 第61停留所 on, cannot be shown; import it in sections, as operators split a long route: "
                        "--to \"P60\", then "
                        "--from \"P60\"")},
        {"second_section_of_a_long_route",
         [](GtfsFeedFiles &f) { addStagedRoute(f, 64); },
         Kind::Folder,
         {QStringLiteral("R8"), QStringLiteral("--from"), QStringLiteral("第60停留所")},
         {},
         QStringLiteral("8"),
         {1, 2, 2, 3, 3},
         {{2, 1, 110}, {3, 1, 110}, {3, 2, 100}, {5, 1, 120}},
         {},
         -1,
         {},
         {QStringLiteral("第60停留所"), QStringLiteral("第61停留所"), QStringLiteral("第62停留所"),
          QStringLiteral("第63停留所"), QStringLiteral("第64停留所")},
         QStringLiteral("stops 60 (第60停留所) to 64 (第64停留所) of its 64")},
        {"first_section_of_a_long_route",
         [](GtfsFeedFiles &f) { addStagedRoute(f, 64); },
         Kind::Folder,
         {QStringLiteral("R8"), QStringLiteral("--to"), QStringLiteral("P60")},
         {},
         QStringLiteral("8"),
         {},
         {{60, 30, 100}, {60, 1, 390}},
         {},
         -1,
         {}},
        // A section by stop_id and by name: the tickets and fares of its own
        // stops; 終点 only where the trips end.
        {"section_by_stop_id_to_the_end",
         none,
         Kind::Folder,
         {QStringLiteral("R1"), QStringLiteral("--from"), QStringLiteral("B")},
         {},
         QStringLiteral("7"),
         {1, 2, 3},
         {{2, 1, 150}, {3, 1, 200}, {3, 2, 150}},
         {QStringLiteral("このバスは、丁町行きです。"), QStringLiteral("次は、丙町です。"),
          QStringLiteral("次は、終点、丁町です。")},
         2,
         {}},
        {"section_ending_before_the_terminus",
         none,
         Kind::Folder,
         {QStringLiteral("R1"), QStringLiteral("--to"), QStringLiteral("丙町")},
         {},
         QStringLiteral("7"),
         {1, 1, 2},
         {{2, 1, 100}, {3, 1, 150}},
         {QStringLiteral("このバスは、丁町行きです。"), QStringLiteral("次は、乙町です。"),
          QStringLiteral("次は、丙町です。")},
         3,
         {}},
        {"section_to_the_loop_back",
         none,
         Kind::Folder,
         {QStringLiteral("R2"), QStringLiteral("--from"), QStringLiteral("環一"), QStringLiteral("--to"),
          QStringLiteral("環一")},
         {},
         QStringLiteral("80"),
         {1, 1, 1, 2},
         {},
         {},
         0,
         {}},
        // Rides the feed gives no fare for: the route is written, their cells
        // stay blank, one warning names the first few.
        {"no_fare_within_a_zone_warns",
         [](GtfsFeedFiles &f) { replaceIn(f, "fare_rules.txt", QStringLiteral("F100,R1,1,1,\n"), QString()); },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {{2, 1, 0}, {3, 1, 150}},
         {},
         -1,
         QStringLiteral(
             "warning: 1 of the 6 rides between the route's stops has no fare in the feed (甲町 to 乙町): their fare "
             "cells stay blank (0)")},
        {"missing_fares_are_blank",
         [](GtfsFeedFiles &f) { replaceIn(f, "fare_rules.txt", QStringLiteral("F200,R1,1,3,\n"), QString()); },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {{4, 1, 0}, {4, 2, 150}, {3, 1, 150}},
         OutboundTexts,
         3,
         QStringLiteral(
             "2 of the 6 rides between the route's stops have no fare in the feed (甲町 to 丁町, 乙町 to 丁町): their "
             "fare cells stay blank (0)")},
        {"a_stop_the_fare_rules_never_mention",
         [](GtfsFeedFiles &f) { replaceIn(f, "stops.txt", QStringLiteral("C,丙町,2,"), QStringLiteral("C,丙町,9,")); },
         Kind::Zip,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         {{3, 1, 0}, {4, 1, 200}, {4, 2, 0}},
         OutboundTexts,
         3,
         QStringLiteral(
             "3 of the 6 rides between the route's stops have no fare in the feed (甲町 to 丙町, 乙町 to 丙町, 丙町 to "
             "丁町): their fare cells stay blank (0)")},
        {"no_fares_at_all_still_writes_the_route",
         [](GtfsFeedFiles &f) {
             // R1 is left without any rule while the rule of R2 stays, so the file itself is there
             // and can be read. The import must succeed with blank fares, since the stops and the
             // announcements are still of use.
             f.set(QStringLiteral("fare_rules.txt"),
                   QStringLiteral("fare_id,route_id,origin_id,destination_id\nF120,R2,,\n"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {},
         {{2, 1, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}},
         OutboundTexts,
         3,
         QStringLiteral("none of the 6 rides between the route's stops has a fare in the feed (甲町 to 乙町, 甲町 to "
                        "丙町, 甲町 to "
                        "丁町, …): their fare cells stay blank (0)"),
         {QStringLiteral("甲町"), QStringLiteral("乙町"), QStringLiteral("丙町"), QStringLiteral("丁町")}},
        {"rides_past_the_turnaround_of_an_out_and_back_route",
         [](GtfsFeedFiles &f) { addOutAndBack(f); },
         Kind::Folder,
         {QStringLiteral("R4")},
         {},
         QStringLiteral("4"),
         {1, 2, 3, 4, 5},
         {{5, 1, 100}, {4, 1, 150}, {4, 2, 100}, {4, 3, 0}, {5, 2, 0}, {5, 4, 0}},
         {},
         -1,
         QStringLiteral("4 of the 10 rides between the route's stops have no fare in the feed (丙町 to 甲町, 丁町 to "
                        "丙町, 丁町 to "
                        "甲町, …)")},
        {"301_stops",
         [](GtfsFeedFiles &f) { addLongRoute(f, 301, false); },
         Kind::Zip,
         {QStringLiteral("R9"), QStringLiteral("--tickets"), QStringLiteral("stop")},
         {},
         QStringLiteral("9"),
         {},
         {{301, 30, 150}},
         {},
         -1,
         QStringLiteral("the route has 301 ticket numbers")},
        {"headsign_code_page_932_cannot_hold",
         [](GtfsFeedFiles &f) {
             // The letter é has no code in code page 932, so this headsign cannot be written. The
             // last stop has the same name as the usual headsign, and hence the texts expected are
             // the unchanged ones.
             replaceIn(f, "trips.txt", QStringLiteral("R1,S,T1,丁町,0"), QStringLiteral("R1,S,T1,Café,0"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {},
         {},
         OutboundTexts,
         -1,
         QStringLiteral("the greeting names the last stop instead")},
        {"headsign_with_a_comma_and_quote",
         [](GtfsFeedFiles &f) {
             // As a CSV field this reads A,"B". The expected announcement keeps the comma and has
             // full-width quotation marks in place of the ASCII ones.
             replaceIn(f, "trips.txt", QStringLiteral("R1,S,T1,丁町,0"), QStringLiteral("R1,S,T1,\"A,\"\"B\"\"\",0"));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {},
         {},
         {QStringLiteral("このバスは、A,＂B＂行きです。"), OutboundTexts[1], OutboundTexts[2], OutboundTexts[3]},
         -1,
         {}},
        {"ids_and_names_at_their_bound",
         [](GtfsFeedFiles &f) {
             // 1,024 bytes in fewer characters: the bound counts UTF-8 bytes.
             const QString id = QString(1021, QLatin1Char('t')) + QStringLiteral("あ");
             // The id is 1021 letters and one kana of three bytes, so 1024 bytes in 1022
             // characters.
             replaceIn(f, "trips.txt", QStringLiteral(",T1,"), QLatin1Char(',') + id + QLatin1Char(','));
             // The id must change here as well, or the trip would be left without stop times.
             replaceIn(f, "stop_times.txt", QStringLiteral("T1,"), id + QLatin1Char(','));
             // 341 kanji of three bytes are 1023 bytes, and the x makes 1024, the most a name may
             // have.
             replaceIn(f, "stops.txt", QStringLiteral("乙町"), QString(341, QChar(0x753A)) + QLatin1Char('x'));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         {},
         -1,
         {}},
        {"long_translation_of_another_field_is_taken",
         [](GtfsFeedFiles &f) {
             // The field has 5000 bytes, far over the bound for ids and names, but it translates
             // the name of an agency, which the import has no use for. The three stop readings
             // must still come through; reading_over_the_bound is the counterpart on a stop name.
             f.files[QStringLiteral("translations.txt")] +=
                 QStringLiteral("agency,agency_name,en,%1,K,,\n").arg(QString(5000, QLatin1Char('x')));
         },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         {},
         3,
         {}},
        {"lone_cr_in_a_stop_name",
         [](GtfsFeedFiles &f) {
             // The quotes make the CR a part of the field, so the row is not split. In the fare
             // file, the announcement and the warning it must appear as a space.
             replaceIn(f, "stops.txt", QStringLiteral("B,乙町,"), QStringLiteral("B,\"乙\r町\","));
         },
         Kind::Zip,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         {OutboundTexts[0], QStringLiteral("次は、乙 町です。"), OutboundTexts[2], OutboundTexts[3]},
         3,
         QStringLiteral("stops.txt line 3: the name of stop B holds a line break (CR): it is written as \"乙 町\"; "
                        "correct stop_name in "
                        "stops.txt if another name is meant"),
         {QStringLiteral("甲町"), QStringLiteral("乙 町"), QStringLiteral("丙町"), QStringLiteral("丁町")}},
        {"name_beginning_with_a_hash",
         [](GtfsFeedFiles &f) { replaceIn(f, "stops.txt", QStringLiteral("B,乙町,"), QStringLiteral("B,#乙町,")); },
         Kind::Folder,
         {QStringLiteral("R1")},
         {},
         QStringLiteral("7"),
         {1, 1, 2, 3},
         ZonedOutbound,
         {},
         2,
         QStringLiteral(
             "the reading of \"#乙町\" cannot be an entry of yomi.txt: a line beginning with \"#\" is a comment there"),
         {QStringLiteral("甲町"), QStringLiteral("#乙町"), QStringLiteral("丙町"), QStringLiteral("丁町")}},
        // Failures.
        fails(
            "trip_id_over_the_bound",
            [](GtfsFeedFiles &f) {
                // One letter more than in the case at the bound: 1022 + 3 = 1025 bytes.
                replaceIn(f, "trips.txt", QStringLiteral(",T1,"),
                          QLatin1Char(',') + QString(1022, QLatin1Char('t')) + QStringLiteral("あ,"));
            },
            Kind::Zip, {QStringLiteral("R1")},
            QStringLiteral(
                "trips.txt line 2: column 3 (trip_id) holds 1025 bytes; an id or a name takes at most 1024")),
        fails(
            "stop_id_over_the_bound",
            [](GtfsFeedFiles &f) {
                replaceIn(f, "stops.txt", QStringLiteral("L3,"), QString(1025, QLatin1Char('s')) + QLatin1Char(','));
            },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral(
                "stops.txt line 8: column 1 (stop_id) holds 1025 bytes; an id or a name takes at most 1024")),
        fails(
            "stop_name_over_the_bound",
            [](GtfsFeedFiles &f) { replaceIn(f, "stops.txt", QStringLiteral("乙町"), QString(342, QChar(0x753A))); },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral(
                "stops.txt line 3: column 2 (stop_name) holds 1026 bytes; an id or a name takes at most 1024")),
        fails(
            "zone_id_over_the_bound",
            [](GtfsFeedFiles &f) {
                replaceIn(f, "fare_rules.txt", QStringLiteral("F100,R1,1,1,"),
                          QStringLiteral("F100,R1,1,%1,").arg(QString(2000, QLatin1Char('z'))));
            },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral("fare_rules.txt line 2: column 4 (destination_id) holds 2000 bytes; an id or a name takes "
                           "at most 1024")),
        fails(
            "reading_over_the_bound",
            [](GtfsFeedFiles &f) {
                // 342 kana of three bytes each are 1026 bytes. This one counts because it is the
                // reading of a stop.
                replaceIn(f, "translations.txt", QStringLiteral("こうまち"), QString(342, QChar(0x3053)));
            },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral("translations.txt line 2: column 4 (translation) holds 1026 bytes; an id or a name takes at "
                           "most 1024")),
        fails(
            "utf16_without_a_byte_order_mark",
            [](GtfsFeedFiles &f) { f.rawTails[QStringLiteral("stops.txt")] = QByteArray("X\0,\0Y\0", 6); },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral("stops.txt line 9: the file holds NUL bytes (UTF-16 without a byte-order mark?): the file "
                           "must be UTF-8 (save it "
                           "as UTF-8)")),
        fails(
            "ends_inside_a_character", [](GtfsFeedFiles &f) { f.rawTails[QStringLiteral("stops.txt")] = "X,\xE7\x94"; },
            Kind::Zip, {QStringLiteral("R1")},
            QStringLiteral("stops.txt line 9: the file ends inside a character: it is not valid UTF-8 text; the file "
                           "must be UTF-8 (save it "
                           "as UTF-8)")),
        fails(
            "two_byte_order_marks",
            [](GtfsFeedFiles &f) {
                // Gives each file of the feed one mark, which is accepted; the next line adds the
                // second one to stops.txt alone.
                f.byteOrderMark = true;
                f.files[QStringLiteral("stops.txt")].prepend(QChar(0xFEFF));
            },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral("stops.txt begins with two byte-order marks, so the name of its first column (stop_id) "
                           "cannot be read: save it "
                           "again as UTF-8, with one mark or none")),
        fails(
            "more_than_301_stops", [](GtfsFeedFiles &f) { addLongRoute(f, 302, false); }, Kind::Folder,
            {QStringLiteral("R9")}, QStringLiteral("the stop pattern has 302 stops; the fare table holds at most 301")),
        fails(
            "no_fare_attributes", [](GtfsFeedFiles &f) { f.files.erase(QStringLiteral("fare_attributes.txt")); },
            Kind::Zip, {QStringLiteral("R1")},
            QStringLiteral("the feed has no fare_attributes.txt, so it gives no fares")),
        fails(
            "no_stop_times", [](GtfsFeedFiles &f) { f.files.erase(QStringLiteral("stop_times.txt")); }, Kind::Folder,
            {QStringLiteral("R1")}, QStringLiteral("the feed has no stop_times.txt: is it a GTFS feed?")),
        fails(
            "a_required_column_missing",
            [](GtfsFeedFiles &f) {
                // Renames the column in the header and leaves its values in place, so the failure
                // comes from the missing name and not from a short row.
                replaceIn(f, "stop_times.txt", QStringLiteral("stop_sequence"), QStringLiteral("seq"));
            },
            Kind::Folder, {QStringLiteral("R1")}, QStringLiteral("stop_times.txt has no column stop_sequence")),
        fails("short_name_not_a_number", none, Kind::Folder, {QStringLiteral("R3")},
              QStringLiteral("the route_short_name \"7A\" of route R3 is not a route number (a whole number of 1 to 5 "
                             "digits): give one with --number N")),
        fails(
            "six_digit_short_name",
            [](GtfsFeedFiles &f) { replaceIn(f, "routes.txt", QStringLiteral("R1,7,"), QStringLiteral("R1,123456,")); },
            Kind::Folder, {QStringLiteral("R1")}, QStringLiteral("give one with --number N")),
        fails(
            "name_code_page_932_cannot_hold",
            [](GtfsFeedFiles &f) { replaceIn(f, "stops.txt", QStringLiteral("乙町"), QStringLiteral("Café")); },
            Kind::Zip, {QStringLiteral("R1")},
            QStringLiteral(
                "stops.txt line 3: the name \"Café\" of stop B has characters that code page 932 cannot hold: é")),
        fails("unknown_route", none, Kind::Folder, {QStringLiteral("R7")},
              QStringLiteral("routes.txt has no route_id \"R7\"; its routes are: R1 (7), R2 (80), R3 (7A)")),
        fails("no_trips_in_that_direction", none, Kind::Folder,
              {QStringLiteral("R2"), QStringLiteral("--direction"), QStringLiteral("1")},
              QStringLiteral("route R2 has no trip with stop times in direction 1 (its trips run in direction 0): "
                             "choose one with --direction")),
        fails(
            "direction_on_trips_without_direction_id",
            [](GtfsFeedFiles &f) {
                // Leaves out the column for all trips, while the case after this keeps the column
                // and blanks the cell for the one trip of R2. Both must end in the same
                // explanation.
                f.set(QStringLiteral("trips.txt"),
                      QStringLiteral("route_id,service_id,trip_id,trip_headsign\nR2,S,L,環一\n"));
            },
            Kind::Zip, {QStringLiteral("R2"), QStringLiteral("--direction"), QStringLiteral("0")},
            QStringLiteral(
                "no trip of route R2 has a direction_id in trips.txt, so --direction 0 cannot choose its trips: leave "
                "--direction out (all of them count) or choose one with --trip")),
        fails(
            "direction_on_a_route_whose_trips_give_none",
            [](GtfsFeedFiles &f) {
                // The trips of the other routes keep their directions, so the message has to
                // depend on the trips of R2 and not on whether the column exists.
                replaceIn(f, "trips.txt", QStringLiteral("R2,S,L,環一,0"), QStringLiteral("R2,S,L,環一,"));
            },
            Kind::Folder, {QStringLiteral("R2"), QStringLiteral("--direction"), QStringLiteral("1")},
            QStringLiteral(
                "no trip of route R2 has a direction_id in trips.txt, so --direction 1 cannot choose its trips")),
        fails("from_an_unknown_stop", none, Kind::Folder,
              {QStringLiteral("R1"), QStringLiteral("--from"), QStringLiteral("戊町")},
              QStringLiteral("--from 戊町: the stop pattern has no stop of that stop_id or stop_name; its stops are: "
                             "甲町, 乙町, 丙町, 丁町")),
        fails("to_before_from", none, Kind::Folder,
              {QStringLiteral("R1"), QStringLiteral("--from"), QStringLiteral("丙町"), QStringLiteral("--to"),
               QStringLiteral("A")},
              QStringLiteral("--to A: the stop pattern has no stop of that stop_id or stop_name after 丙町; its stops "
                             "are: 甲町, 乙町, 丙町, 丁町")),
        fails(
            "more_than_301_stops_in_the_section", [](GtfsFeedFiles &f) { addLongRoute(f, 303, false); }, Kind::Folder,
            {QStringLiteral("R9"), QStringLiteral("--from"), QStringLiteral("N2")},
            QStringLiteral("the stop pattern has 302 stops; the fare table holds at most 301: import it in sections "
                           "with --from and --to")),
        fails("unknown_trip", none, Kind::Folder,
              {QStringLiteral("R1"), QStringLiteral("--trip"), QStringLiteral("X1")},
              QStringLiteral("route R1 has no trip X1 in trips.txt")),
        fails(
            "stop_missing_from_stops",
            [](GtfsFeedFiles &f) { replaceIn(f, "stops.txt", QStringLiteral("D,丁町,3,35,139\n"), QString()); },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral("stops.txt has no stop_id \"D\", which the route's trips stop at")),
        fails(
            "bad_stop_sequence",
            [](GtfsFeedFiles &f) {
                replaceIn(f, "stop_times.txt", QStringLiteral("C,30\n"), QStringLiteral("C,3x\n"));
            },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral("stop_times.txt line 8: the stop_sequence \"3x\" is not a whole number of 0 or more")),
        fails(
            "bad_price",
            [](GtfsFeedFiles &f) {
                replaceIn(f, "fare_attributes.txt", QStringLiteral("F150,150,"), QStringLiteral("F150,150.5,"));
            },
            Kind::Folder, {QStringLiteral("R1")},
            QStringLiteral(
                "fare_attributes.txt line 3: the price \"150.5\" of fare F150 is not a whole number from 0 to 32767")),
        fails(
            "not_utf8", [](GtfsFeedFiles &f) { f.rawTails[QStringLiteral("stops.txt")] = "X,\xE9,1\n"; }, Kind::Folder,
            {QStringLiteral("R1")},
            QStringLiteral("stops.txt line 9: the text is not valid UTF-8: the file must be UTF-8")),
        fails(
            "quote_not_closed",
            [](GtfsFeedFiles &f) { replaceIn(f, "routes.txt", QStringLiteral("R2,80"), QStringLiteral("\"R2,80")); },
            Kind::Zip, {QStringLiteral("R2")}, QStringLiteral("routes.txt line 3: a quoted field is not closed")),
    };
}

// Gives each test a temporary folder of its own, removed when the test ends, and the helpers to
// read back what an import wrote. The tests on single files derive from it for the same helpers.
class GtfsImportFeeds : public ::testing::TestWithParam<FeedCase>
{
protected:
    QByteArray readAll(const QString &path)
    {
        // A file that is missing or cannot be opened gives an empty array, the same as an empty
        // file, so tests that care about the difference ask for the file's existence separately.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every file under dir with its bytes.
    std::map<QString, QByteArray> contents(const QString &dir)
    {
        std::map<QString, QByteArray> all;
        // Hidden files are listed too, so a temporary file or a journal left behind by a failed
        // import shows up as a difference.
        QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            all[path] = readAll(path);
        }
        return all;
    }
    QTemporaryDir dir;
};

TEST_P(GtfsImportFeeds, Import)
{
    const FeedCase &c = GetParam();
    GtfsFeedFiles feed = baseFeed();
    if (c.edit) {
        c.edit(feed);
    }
    // The feed lies beside the output folder and not in it, so the comparison of the folder's
    // contents sees the import's files alone.
    const QString feedPath = feed.write(dir.path(), QStringLiteral("feed"), c.kind);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    // Something already there, which a failure must leave as it was.
    QFile keep(QDir(outDir).filePath(QStringLiteral("7.hy3")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    const auto before = contents(outDir);

    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    // The arguments of a case start with the route, and the output folder belongs after it: {R1,
    // --direction, 1} becomes the feed, R1, the folder, --direction, 1.
    const int rc =
        fromgtfs::run(QStringList{feedPath} + c.args.mid(0, 1) + QStringList{outDir} + c.args.mid(1), out, err);
    // A QTextStream holds back what is written to it, so both strings can be short until the
    // streams are flushed.
    out.flush();
    err.flush();

    if (!c.error.isEmpty()) {
        EXPECT_EQ(rc, 1) << outText.toStdString();
        EXPECT_TRUE(errText.contains(c.error)) << errText.toStdString();
        // A feed is UTF-8 alone: no advice to save it in another encoding.
        EXPECT_FALSE(errText.contains(QStringLiteral("Shift_JIS"))) << errText.toStdString();
        // Compares names and bytes of all files, which covers both a changed 7.hy3 and any file
        // added next to it.
        EXPECT_EQ(contents(outDir), before);
        return;
    }
    ASSERT_EQ(rc, 0) << errText.toStdString();
    // The output files are named by the route number without leading zeros: a number given as
    // 00012 must produce 12.hy3 and 12tp.csv.
    const QString base = QDir(outDir).filePath(c.number);
    const farefile::ParseResult fare = farefile::parse(readAll(base + QStringLiteral(".hy3")), 1, 301);
    ASSERT_TRUE(fare.ok()) << fare.description.toStdString();
    if (!c.tickets.empty()) {
        std::vector<int> tickets;
        for (const StopRecord &r : fare.records) {
            tickets.push_back(r.TicketNumber);
        }
        EXPECT_EQ(tickets, c.tickets);
    }
    if (!c.names.empty()) {
        std::vector<QString> names;
        for (const StopRecord &r : fare.records) {
            names.push_back(r.Name);
        }
        EXPECT_EQ(names, c.names);
        // A case without a yomi.txt reads as empty here and passes.
        const QString yomi = QString::fromUtf8(readAll(QDir(outDir).filePath(QStringLiteral("yomi.txt"))));
        // A CR taken over from a stop name would break its entry, and an entry starting with #
        // would be read as a comment, so neither may get into the file.
        EXPECT_FALSE(yomi.contains(QLatin1Char('\r')) || yomi.contains(QLatin1Char('#'))) << yomi.toStdString();
    }
    for (const Fare &f : c.fares) {
        // Keeps a wrong stop number in the table, or a fare file that is too short, from indexing
        // past the records.
        ASSERT_LE(f.stop, static_cast<int>(fare.records.size()));
        EXPECT_EQ(fare.records[static_cast<std::size_t>(f.stop - 1)].Column(f.column), f.value)
            << "stop " << f.stop << " column " << f.column;
    }
    for (const StopRecord &r : fare.records) {
        // A record has 150 fare columns and the import fills the first 30 at most, so the rest
        // must be 0 even on a route with more than 30 tickets.
        for (int k = 31; k <= 150; ++k) {
            ASSERT_EQ(r.Column(k), 0);
        }
    }
    const QByteArray broadcastBytes = readAll(base + QStringLiteral("tp.csv"));
    EXPECT_FALSE(broadcastBytes.contains("\n") && !broadcastBytes.contains("\r\n"));
    const auto rows = BroadcastFile::parse(broadcastBytes);
    ASSERT_TRUE(rows.has_value());
    // The broadcast file has one row per stop, and the loops below rely on the two counts being
    // equal.
    ASSERT_EQ(rows->size(), fare.records.size());
    // The greeting in the first row has flags of its own, 0 and 2, while each announcement of a
    // stop has 1 and 1.
    EXPECT_EQ((*rows)[0].StepFlag, 0);
    EXPECT_EQ((*rows)[0].SoundFlag, 2);
    for (std::size_t i = 1; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i].StepFlag, 1);
        EXPECT_EQ((*rows)[i].SoundFlag, 1);
    }
    // Compares as many rows as the case gives texts for, so a case must not list more texts than
    // the route has stops.
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        EXPECT_EQ((*rows)[i].Text, c.texts[i]) << "row " << i + 1;
    }
    const QString yomi = QDir(outDir).filePath(QStringLiteral("yomi.txt"));
    if (c.readings == 0) {
        // Finding no readings must leave the file out altogether, not write an empty one.
        EXPECT_FALSE(QFile::exists(yomi));
    } else if (c.readings > 0) {
        // Counts through the parser the program itself uses, so a line that it would not accept as
        // an entry does not count.
        EXPECT_EQ(ReadingDictionary::parse(QString::fromUtf8(readAll(yomi))).size(), c.readings);
    }
    if (!c.warning.isEmpty()) {
        EXPECT_TRUE(errText.contains(c.warning)) << errText.toStdString();
    } else {
        // An import with nothing to warn about must keep quiet, so an unexpected warning fails the
        // case here.
        EXPECT_TRUE(errText.isEmpty()) << errText.toStdString();
    }
    EXPECT_TRUE(outText.contains(base + QStringLiteral(".hy3: %1 stops written").arg(fare.records.size())))
        << outText.toStdString();
    // Holds for cases that give no text to look for, since any string contains the empty one.
    EXPECT_TRUE(outText.contains(c.printed)) << outText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, GtfsImportFeeds, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FeedCase> &info) { return std::string(info.param.name); });

// Shares the helpers and the temporary folder with the table test. Its tests are written with
// TEST_F and have no parameter, so they must not call GetParam().
class GtfsImportFiles : public GtfsImportFeeds
{
protected:
    // The files that an import of R1 from baseFeed() writes, in the order of their names.
    static QStringList names()
    {
        return {QStringLiteral("7.hy3"), QStringLiteral("7tp.csv"), QStringLiteral("yomi.txt")};
    }
};

TEST_F(GtfsImportFiles, BadZipsAndPathsWriteNothing)
{
    // The folder is deliberately not made: a failed import must not even create it, which is
    // checked after each case.
    const QString outDir = dir.filePath(QStringLiteral("out"));
    const GtfsFeedFiles feed = baseFeed();
    const QString zip = feed.write(dir.path(), QStringLiteral("good"), Kind::Zip);
    const QByteArray good = readAll(zip);
    QFile cut(dir.filePath(QStringLiteral("cut.zip")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The directory of a zip stands at its end, so the first half alone cannot be opened as one.
    cut.write(good.left(good.size() / 2));
    cut.close();
    // A member's compressed bytes damaged: the zip opens, its reading fails.
    QByteArray damaged = good;
    // The first occurrence of the name is in the member's own header, ahead of the zip's
    // directory. 40 bytes from its start is past the 14 characters of the name and in the data
    // that follows.
    const qsizetype at = damaged.indexOf("stop_times.txt") + 40;
    for (qsizetype i = at; i < at + 16; ++i) {
        // XOR with a value other than 0 changes each of the 16 bytes, while the length of the file
        // and the zip's directory stay as they were.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    }
    QFile bad(dir.filePath(QStringLiteral("damaged.zip")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(damaged);
    bad.close();
    QFile junk(dir.filePath(QStringLiteral("junk.zip")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Starts with the signature of a zip member but has no directory, so the beginning alone must
    // not pass for a zip.
    junk.write("PK\x03\x04 this is no zip at all");
    junk.close();
    static const struct {
        const char *feed;
        const char *error;
    } cases[] = {
        {"cut.zip", "cannot read the feed: it is neither a folder nor a zip file"},
        {"junk.zip", "cannot read the feed: it is neither a folder nor a zip file"},
        {"damaged.zip", "stop_times.txt line 1: cannot read: "},
        {"none.zip", "cannot read the feed: no such file or folder"},
    };
    for (const auto &c : cases) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(fromgtfs::run({dir.filePath(QString::fromLatin1(c.feed)), QStringLiteral("R1"), outDir}, out, err), 1)
            << c.feed;
        err.flush();
        EXPECT_TRUE(errText.contains(QString::fromLatin1(c.error))) << errText.toStdString();
        EXPECT_FALSE(QFileInfo::exists(outDir)) << c.feed;
    }
}

TEST_F(GtfsImportFiles, ReadingsAreMergedIntoAnExistingDictionary)
{
    const QString feedPath = baseFeed().write(dir.path(), QStringLiteral("feed"), Kind::Folder);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    QFile yomi(QDir(outDir).filePath(QStringLiteral("yomi.txt")));
    ASSERT_TRUE(yomi.open(QIODevice::WriteOnly));
    // The file has a mark, a comment, CR LF line ends and both a tab and a comma as separators,
    // each of which the merge has to keep. 甲町 has another reading than the feed gives, and 他 is
    // not in the feed at all.
    yomi.write("\xEF\xBB\xBF# 語\t読み\r\n甲町\tこうちょう\r\n他,ほか\r\n");
    yomi.close();
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(fromgtfs::run({feedPath, QStringLiteral("R1"), outDir}, out, err), 0);
    out.flush();
    // 甲町 gets its new reading in its old place, the other lines stay byte for byte, and 乙町 and 丙町
    // follow at the end with the CR LF the file already uses. That makes 2 added and 1 replaced.
    EXPECT_EQ(readAll(yomi.fileName()),
              "\xEF\xBB\xBF"
                  + QStringLiteral("# 語\t読み\r\n甲町\tこうまち\r\n他,ほか\r\n乙町\tおつまち\r\n丙町\tへいまち\r\n")
                        .toUtf8());
    EXPECT_TRUE(outText.contains(QStringLiteral("yomi.txt: 2 readings added, 1 replaced"))) << outText.toStdString();
}

TEST_F(GtfsImportFiles, RefusesAnOutputThatIsNotARegularFile)
{
    const QString feedPath = baseFeed().write(dir.path(), QStringLiteral("feed"), Kind::Folder);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(QDir(outDir).filePath(QStringLiteral("7tp.csv"))); // a folder in the way
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(fromgtfs::run({feedPath, QStringLiteral("R1"), outDir}, out, err), 1);
    err.flush();
    EXPECT_TRUE(errText.contains(QStringLiteral("7tp.csv: it is not a regular file"))) << errText.toStdString();
    // The fare file could have been written, but it must not be: when one output is impossible,
    // none is made.
    EXPECT_FALSE(QFileInfo::exists(QDir(outDir).filePath(QStringLiteral("7.hy3"))));
    // The folder in the way is not counted, as only files are listed; hidden ones are included so
    // that no temporary file goes unnoticed.
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(GtfsImportFiles, WrongArgumentsAreAUsageError)
{
    // Each row breaks one rule: the output folder is missing, a value is out of range, has six
    // digits or is not a known word, a value is missing or empty, an option is unknown, a switch
    // is given a value, or --trip comes together with --direction.
    static const QStringList cases[] = {
        {QStringLiteral("feed"), QStringLiteral("R1")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--direction"),
         QStringLiteral("2")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--number"),
         QStringLiteral("123456")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--trip")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--speed"),
         QStringLiteral("1")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--trip=T1"),
         QStringLiteral("--direction=1")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--follow-links=yes")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--tickets"),
         QStringLiteral("zones")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--tickets=")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--from=")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--to")},
    };
    for (const QStringList &args : cases) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        // Status 2 stands for a wrong command line and 1 for an import that failed. The test makes
        // no feed, so the arguments must be refused before the feed is looked for.
        EXPECT_EQ(fromgtfs::run(args, out, err), 2) << args.join(QLatin1Char(' ')).toStdString();
        err.flush();
        EXPECT_TRUE(errText.contains(QStringLiteral("usage: hy3tool from-gtfs FEED ROUTE_ID OUTDIR")));
    }
}

// The sample feed imports as its documents say, through the built program.
TEST_F(GtfsImportFiles, SampleFeedThroughTheProgram)
{
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QProcess p;
    // HY3TOOL_PATH and MIREKA_SAMPLES_DIR are macros that must expand to string literals, or they
    // could not be joined with the text after them and passed to QStringLiteral. The build has to
    // define both.
    p.start(QStringLiteral(HY3TOOL_PATH),
            {QStringLiteral("from-gtfs"), QStringLiteral(MIREKA_SAMPLES_DIR "/gtfs"), QStringLiteral("M51"), outDir});
    // Stops the test when the program does not start or takes more than 30 seconds, since an exit
    // code read after that would mean nothing.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(
        QStringLiteral("51.hy3: 9 stops written, ticket numbers 1 to 6 by fare stage (the stops make 6 fare stages)")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("3 of 4 trips"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("yomi.txt: 9 readings added, 0 replaced"))) << printed.toStdString();
}

// A zip that holds more than one file of a name, or more than one feed,
// does not say which to import: it is refused, not read in part.
TEST_F(GtfsImportFiles, ZipsThatAreNotOneFeedAreRefused)
{
    const QString outDir = dir.filePath(QStringLiteral("out"));
    // Two stops.txt: a zip of two members of names as long, one renamed in
    // the zip's bytes (the writer takes no name twice).
    GtfsFeedFiles twice = baseFeed();
    twice.set(QStringLiteral("stops.tx_"), twice.files[QStringLiteral("stops.txt")]);
    QByteArray bytes = readAll(twice.write(dir.path(), QStringLiteral("twice"), Kind::Zip));
    // A zip gives the name of a member twice, in front of its data and in the directory at the
    // end. Both places have to be changed for the member to be consistent.
    ASSERT_EQ(bytes.count("stops.tx_"), 2);
    bytes.replace("stops.tx_", "stops.txt");
    // Overwrites the zip that was just written, under the same path.
    QFile patched(dir.filePath(QStringLiteral("twice.zip")));
    ASSERT_TRUE(patched.open(QIODevice::WriteOnly));
    patched.write(bytes);
    patched.close();
    GtfsFeedFiles two;
    // The loop keeps the temporary feed alive, because files is a data member of it; reached
    // through a function that returns a reference, it would not be in older C++ standards.
    for (const auto &[name, text] : baseFeed().files) {
        two.set(QStringLiteral("east/") + name, text);
        two.set(QStringLiteral("west/") + name, text);
    }
    // The names already contain their folders, so the plain kind of zip gives two complete feeds
    // side by side. One folder around a feed is accepted, as the table of feeds shows, but two
    // leave the choice open.
    two.write(dir.path(), QStringLiteral("two"), Kind::Zip);
    static const struct {
        const char *feed;
        const char *error;
    } cases[] = {
        {"twice.zip",
         "the zip holds two files named stops.txt, so which one belongs to the feed is not known: make the zip again "
         "with one"},
        {"two.zip",
         "the zip holds more than one feed, in the folders east/, west/: unpack it and import the folder of the feed "
         "meant"},
    };
    for (const auto &c : cases) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(fromgtfs::run({dir.filePath(QString::fromLatin1(c.feed)), QStringLiteral("R1"), outDir}, out, err), 1)
            << c.feed;
        err.flush();
        EXPECT_TRUE(errText.contains(QString::fromLatin1(c.error))) << errText.toStdString();
        EXPECT_FALSE(QFileInfo::exists(outDir)) << c.feed;
    }
}

// An existing yomi.txt that the program could not read, or that the import
// would make too big for it, is left as it is, and so is everything else.
TEST_F(GtfsImportFiles, ADictionaryTheProgramCannotUseIsNotWritten)
{
    // The import checks the size before writing and the dictionary when reading. If the two bounds
    // drifted apart, an import could write a file that the program then does not use.
    EXPECT_EQ(readingsfile::MaxFileBytes, ReadingDictionary::MaxFileBytes);
    const QString feedPath = baseFeed().write(dir.path(), QStringLiteral("feed"), Kind::Folder);
    const qsizetype max = qsizetype(readingsfile::MaxFileBytes);
    // Exactly as long as the bound: 2 bytes in front, max - 3 letters and the line end. Being a
    // comment it holds no word, so the three readings of the feed are all additions.
    const QByteArray comment = "# " + QByteArray(max - 3, 'x') + "\n";
    static const struct {
        const char *name;
        int length; // the existing file: a comment line this much from the bound, or Shift_JIS
        const char *error;
    } cases[] = {
        {"shift_jis", 0,
         "is not UTF-8 text (Shift_JIS?), and the program reads it as UTF-8: save it as UTF-8 and import again"},
        {"over_the_bound", 1, "to add the readings to it: it is larger than the 1048576 bytes the program reads"},
        {"at_the_bound_before_the_import", -1,
         "the readings would make %1 %2 bytes, more than the 1048576 bytes the program reads (it would then use none "
         "of it)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString outDir = dir.filePath(QString::fromLatin1(c.name));
        QDir().mkpath(outDir);
        const QString yomi = QDir(outDir).filePath(QStringLiteral("yomi.txt"));
        // A length of 0 selects the bytes that are not UTF-8. For 1, the comment loses its line
        // end and gets two letters and a new line end, which makes max + 2 bytes, over the bound
        // before anything is added. For -1 the file is exactly at the bound and it is the import
        // that would push it over.
        const QByteArray before = c.length == 0
            ? QByteArray("\x93\x8c\x8b\x9e\x89\x77\x91\x4f\t\x82\xc6\x82\xa4\x82\xab\x82\xe5\x82\xa4\r\n")
            : c.length > 0 ? comment.left(max - 1) + QByteArray(c.length + 1, 'x') + "\n"
                           : comment;
        QFile f(yomi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(fromgtfs::run({feedPath, QStringLiteral("R1"), outDir}, out, err), 1);
        err.flush();
        // Only the last message has places to fill in. Each of the three entries is a word of 6
        // bytes, a tab, a reading of 12 bytes and a line end, 20 bytes in all, so the file would
        // grow by 60.
        const QString expected = QString::fromLatin1(c.error).contains(QStringLiteral("%2"))
            ? QString::fromLatin1(c.error).arg(yomi).arg(before.size() + 60)
            : QString::fromLatin1(c.error);
        EXPECT_TRUE(errText.contains(expected)) << errText.toStdString();
        // The message for a file that is already too large is not required to say this.
        EXPECT_TRUE(errText.contains(QStringLiteral("nothing was written")) || c.length > 0) << errText.toStdString();
        EXPECT_EQ(readAll(yomi), before);
        // The other two outputs must be missing as well, although the dictionary alone was the
        // obstacle.
        EXPECT_EQ(QDir(outDir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("yomi.txt")});
    }
}

// A link planted in OUTDIR where an import writes is not followed out of
// it unless --follow-links is given.
TEST_F(GtfsImportFiles, LinksInTheOutputFolderAreFollowedOnlyWhenAskedTo)
{
    const QString feedPath = baseFeed().write(dir.path(), QStringLiteral("feed"), Kind::Folder);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(outDir);
    QDir().mkpath(elsewhere);
    // Tries the link once on a file that is written anew and once on the dictionary, which is also
    // read and merged.
    for (const char *name : {"7.hy3", "yomi.txt"}) {
        SCOPED_TRACE(name);
        const QString target = QDir(outDir).filePath(QString::fromLatin1(name));
        const QString real = QDir(elsewhere).filePath(QStringLiteral("file"));
        // Clears a link or file of this name first, since a link cannot be made where something
        // already exists.
        QFile::remove(target);
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is a comment line to the dictionary, so in the round for yomi.txt the merge
        // finds a file it can read.
        f.write("# kept\n");
        f.close();
        ASSERT_TRUE(QFile::link(real, target));
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(fromgtfs::run({feedPath, QStringLiteral("R1"), outDir}, out, err), 1);
        err.flush();
        EXPECT_TRUE(errText.contains(
            QStringLiteral("cannot write %1: it is a symbolic link, which is not followed: remove the link, "
                           "or give --follow-links to write the file it leads to")
                .arg(target)))
            << errText.toStdString();
        EXPECT_EQ(readAll(real), "# kept\n");
        // Shows that no temporary file was made next to the file the link leads to.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("file")});
        // The link is still the only entry, so the two outputs that had no link in their way were
        // not written either.
        EXPECT_EQ(QDir(outDir).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QString::fromLatin1(name)});

        QString outText2, errText2;
        QTextStream out2(&outText2), err2(&errText2);
        EXPECT_EQ(fromgtfs::run({feedPath, QStringLiteral("R1"), outDir, QStringLiteral("--follow-links")}, out2, err2),
                  0);
        err2.flush();
        // Writing through the link must change the file it leads to and leave the link itself in
        // place. A plain rename over the name would replace the link.
        EXPECT_TRUE(QFileInfo(target).isSymLink());
        EXPECT_NE(readAll(real), "# kept\n") << errText2.toStdString();
        // Empties the output folder for the next round. Removing a link leaves the file it leads
        // to, which the next round writes afresh.
        for (const QString &file : QDir(outDir).entryList(QDir::Files | QDir::System)) {
            QFile::remove(QDir(outDir).filePath(file));
        }
    }
}

// An import killed at any step of its writing leaves, once the next import
// has looked at the folder, either all of its files or none of them, and no
// temporary file. The kill is a child process ending itself at that step.
TEST_F(GtfsImportFiles, AnImportKilledAtAnyStepIsCompletedOrUndone)
{
    using Step = AtomicFileWriter::Step;
    const QString feedPath = baseFeed().write(dir.path(), QStringLiteral("feed"), Kind::Folder);
    // Each row is a step to end at and the file that step was dealing with, counted from 0. Up to
    // the last Written the old files must come back; from Journaled on, the new ones must be put
    // in place. That step is the point of no return, even though no output has been replaced by
    // then.
    static const struct {
        Step step;
        std::size_t file;
        bool replaced; // the new files once the folder is looked at again
    } kills[] = {
        {Step::Listed, 0, false},  {Step::Written, 0, false},  {Step::Written, 1, false},
        {Step::Written, 2, false}, {Step::Journaled, 0, true}, {Step::Replaced, 0, true},
        {Step::Replaced, 1, true}, {Step::Replaced, 2, true},  {Step::JournalRemoved, 0, true},
    };
    // Files of the user's that look like temporary files: they stay.
    const QStringList lookAlikes = {QStringLiteral("7.hy3.backup"), QStringLiteral("yomi.txt.Ab12Cd")};
    const QStringList names = {QStringLiteral("7.hy3"), QStringLiteral("7tp.csv"), QStringLiteral("yomi.txt")};
    // Sets up a folder with an older version of each output and the look-alikes. The text is a
    // comment, so yomi.txt is valid for the merge and still different from the result.
    auto oldFiles = [&names, &lookAlikes](const QString &outDir) {
        QDir().mkpath(outDir);
        for (const QString &name : names + lookAlikes) {
            QFile f(QDir(outDir).filePath(name));
            if (f.open(QIODevice::WriteOnly)) {
                f.write("# old\n");
            }
        }
    };
    // What a whole import over the old files writes, for comparing.
    const QString clean = dir.filePath(QStringLiteral("clean"));
    // The reference has to start from the same old files, because the new yomi.txt keeps the old
    // comment line; an import into an empty folder would give other bytes.
    oldFiles(clean);
    {
        QString o, e;
        QTextStream out(&o), err(&e);
        ASSERT_EQ(fromgtfs::run({feedPath, QStringLiteral("R1"), clean}, out, err), 0);
    }
    int at = 0;
    for (const auto &k : kills) {
        SCOPED_TRACE(at);
        const QString outDir = dir.filePath(QStringLiteral("out%1").arg(at++));
        oldFiles(outDir);
        // The folder is different for each row, so a kill does not find what an earlier one left.
        // A step that is not reached fails the test here, or the checks below would be looking at
        // a finished import.
        ASSERT_TRUE(test::importKilledAt({feedPath, QStringLiteral("R1"), outDir}, k.step, k.file))
            << "the step was never reached";

        // Runs the recovery by itself, without a new import that would overwrite the files and
        // hide a wrong result.
        fromgtfs::finishInterrupted(outDir);
        QStringList expected = names + lookAlikes;
        expected.sort();
        // The list includes hidden files, so besides the outputs and the look-alikes neither a
        // journal nor a temporary file may remain.
        EXPECT_EQ(QDir(outDir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
        for (const QString &name : names) {
            // All three files are compared with the same side, new or old, since a mixture would
            // pair the fares of one import with the announcements of another.
            EXPECT_EQ(readAll(QDir(outDir).filePath(name)),
                      k.replaced ? readAll(QDir(clean).filePath(name)) : QByteArray("# old\n"))
                << name.toStdString();
        }
    }
}

// A run of the command puts right what a killed import left, whether or not
// its own import then succeeds; files that only look like temporary files
// (no journal names them) are the user's and stay.
TEST_F(GtfsImportFiles, TheNextRunPutsRightAKilledImport)
{
    using Step = AtomicFileWriter::Step;
    const QString feedPath = baseFeed().write(dir.path(), QStringLiteral("feed"), Kind::Folder);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    // Two of these names end like a temporary file, one of them on the name of an output of
    // another route and one on a name the import does not write.
    const QStringList kept = {QStringLiteral("51.hy3.Ab12Cd"), QStringLiteral("7.hy3.backup"),
                              QStringLiteral("notes.txt.Ab12Cd")};
    for (const QString &name : kept) {
        QFile f(QDir(outDir).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    // The order matters: the kill at Written is undone and leaves only the user's files, so the
    // second round starts from the same state as the first.
    for (const Step at : {Step::Written, Step::Replaced}) {
        ASSERT_TRUE(test::importKilledAt({feedPath, QStringLiteral("R1"), outDir}, at, 1));
        // The journal is there after both kills, even the one that must be undone, so its mere
        // presence does not say that the new files are complete.
        EXPECT_TRUE(QFileInfo::exists(QDir(outDir).filePath(QStringLiteral(".from-gtfs.journal"))));

        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        // The route is unknown, so this run writes nothing of its own, and whatever changes in the
        // folder comes from putting the killed import right.
        EXPECT_EQ(fromgtfs::run({feedPath, QStringLiteral("R7"), outDir}, out, err), 1); // no such route
        err.flush();
        // The kill came after file 1 was replaced, which means two of the three outputs were in
        // place and one was left to rename. After the kill at Written there is nothing to
        // complete, so the message must not appear.
        EXPECT_EQ(errText.contains(QStringLiteral("completed an import that was interrupted (renamed 1 of its files)")),
                  at == Step::Replaced)
            << errText.toStdString();
        QStringList expected = kept + names();
        expected.sort();
        // Undone, the folder holds just the user's files, as no older outputs existed; completed,
        // it holds the three outputs as well.
        EXPECT_EQ(QDir(outDir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  at == Step::Written ? kept : expected);
        for (const QString &name : kept) {
            EXPECT_EQ(readAll(QDir(outDir).filePath(name)), "mine");
        }
    }
}

// hy3tool from-gtfs of feedPath into outDir, its messages on stderr, with
// the address space in use now and a little more.
int importWithLittleMemory(const QString &feedPath, const QString &outDir)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 3;
    }
    // The first number in this file is the size of the address space in pages.
    const long pages = statm.readAll().split(' ').value(0).toLong();
    // The current size in bytes plus 16 MiB. A fixed limit would depend on how much the test
    // program and its libraries already take up.
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(16) << 20);
    // Sets the soft and the hard limit alike.
    const struct rlimit small = {limit, limit};
    if (::setrlimit(RLIMIT_AS, &small) != 0) {
        return 4;
    }
    QFile errFile;
    // The exit test matches its pattern against what the child writes to stderr, so the messages
    // have to go there and not into a string.
    errFile.open(stderr, QIODevice::WriteOnly);
    QString o;
    QTextStream out(&o);
    QTextStream err(&errFile);
    // Goes through the entry point of the whole tool rather than fromgtfs::run(), because the
    // message expected is the tool's own and starts with its name.
    const int rc = hy3tool::run({"from-gtfs", QFile::encodeName(feedPath), "R1", QFile::encodeName(outDir)}, out, err);
    err.flush();
    return rc;
}

// Memory that runs out is a message and exit status 1, never an abort: here
// a process limit far below what a feed of many long trip ids needs.
TEST_F(GtfsImportFiles, RunningOutOfMemoryIsAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#else
    GtfsFeedFiles feed = baseFeed();
    QString &trips = feed.files[QStringLiteral("trips.txt")];
    // With up to five digits behind it the id has at most 1005 bytes, under the bound of 1024, so
    // the feed is valid and fails for its size alone.
    const QString pad(1000, QLatin1Char('t'));
    // 30000 different ids of about 1000 bytes come to some 30 MB of text, nearly twice the 16 MiB
    // that the limit leaves.
    for (int i = 0; i < 30000; ++i) {
        trips += QStringLiteral("R1,S,%1%2,丁町,0\n").arg(pad).arg(i);
    }
    const QString feedPath = feed.write(dir.path(), QStringLiteral("feed"), Kind::Folder);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    // The import runs in a child process, so the limit and the exit do not touch the other tests.
    // The last argument is a regular expression, hence the escaped parentheses.
    EXPECT_EXIT(std::_Exit(importWithLittleMemory(feedPath, outDir)), ::testing::ExitedWithCode(1),
                "hy3tool: out of memory: the input needs more memory than the system gives \\(nothing was written\\)");
    EXPECT_FALSE(QFileInfo::exists(outDir));
#endif
}

// The dictionary takes 髙橋 as 高橋 (the same kanji in another form), and a
// line with a control character before the word as the word: the entry
// replaces the line the program reads, not an earlier one it no longer
// reads.
TEST(ReadingsFile, ReplacesTheLineTheDictionaryReads)
{
    // The first two lines are one word to the dictionary, and the later of them is the one it
    // uses. The third has a control character before the word.
    const QByteArray existing = QStringLiteral("高橋\tたかはし\n髙橋\tたかはし\n\x01甲町\tこうちょう\n").toUtf8();
    const readingsfile::Merged m = readingsfile::merge(
        existing,
        {{QStringLiteral("高橋"), QStringLiteral("たかばし")}, {QStringLiteral("甲町"), QStringLiteral("こうまち")}});
    EXPECT_EQ(m.added, 0);
    // Both given words must be found in lines that spell them differently. Counting either as
    // added would leave two lines for one word.
    EXPECT_EQ(m.replaced, 2);
    const ReadingDictionary dictionary = ReadingDictionary::parse(QString::fromUtf8(m.bytes));
    QString reading;
    // Reads the result back through the program's own parser. The return value is the length
    // matched, two characters, and the reading is the new one, which shows that the line in force
    // was replaced.
    EXPECT_EQ(dictionary.match(QStringLiteral("高橋"), 0, &reading), 2);
    EXPECT_EQ(reading, QStringLiteral("たかばし"));
    EXPECT_EQ(dictionary.match(QStringLiteral("甲町"), 0, &reading), 2);
    EXPECT_EQ(reading, QStringLiteral("こうまち"));
}

// A blank stop name or reading gives an entry the dictionary cannot use: no
// line is written for it (one was added again at every import).
TEST(ReadingsFile, WritesNoEntryForABlankWordOrReading)
{
    // One entry has an empty word, one a word of a space and a control character, and one a
    // reading of blanks only. In all three nothing is left once such characters are dropped.
    const readingsfile::Merged m = readingsfile::merge(QByteArray("# readings\n"),
                                                       {{QString(), QStringLiteral("たかばし")},
                                                        {QStringLiteral(" \x01"), QStringLiteral("こう")},
                                                        {QStringLiteral("甲町"), QStringLiteral(" \t")}});
    EXPECT_EQ(m.bytes, QByteArray("# readings\n"));
    EXPECT_EQ(m.added, 0);
}

// A name is a comment to the dictionary where it begins with "#" once
// blanks and a byte-order mark are dropped, as the dictionary reads a line;
// a line so written is also no word the merge replaces.
TEST(ReadingsFile, CommentsAreWhatTheDictionaryTakesForThem)
{
    // The mark may stand before, between or after the blanks. A # later in the name, the
    // full-width ＃ and the empty text are no comments.
    static const struct {
        const char16_t *text;
        bool comment;
    } cases[] = {
        {u"#乙町", true},  {u"  #乙町", true}, {u"\uFEFF#乙町", true}, {u" \uFEFF #乙町", true},
        {u"乙町#", false}, {u"＃乙町", false}, {u"\uFEFF乙町", false}, {u"", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(readingsfile::isComment(QString::fromUtf16(c.text)), c.comment)
            << QString::fromUtf16(c.text).toStdString();
    }
    // The second line looks like an entry for 乙町 but is a comment, with a blank and a mark in
    // front of its #.
    const QByteArray existing = QStringLiteral("甲町\tこうまち\n \uFEFF#乙町\tおつまち\n").toUtf8();
    const readingsfile::Merged m =
        readingsfile::merge(existing, {{QStringLiteral("乙町"), QStringLiteral("おつちょう")}});
    EXPECT_EQ(m.added, 1) << "a comment holds no word";
    // The existing bytes must stay as they are, with the new entry behind them, so the comment is
    // neither changed nor removed.
    EXPECT_EQ(m.bytes, existing + QStringLiteral("乙町\tおつちょう\n").toUtf8());
}

TEST(ReadingsFile, AddsToAnEmptyFileOneEntryALine)
{
    const readingsfile::Merged m = readingsfile::merge({}, {{QStringLiteral("甲町"), QStringLiteral("こうまち")}});
    // With no existing file to follow, the entry ends in a plain LF and no byte-order mark is put
    // in front, whereas a file that has CR LF and a mark keeps both.
    EXPECT_EQ(m.bytes, QStringLiteral("甲町\tこうまち\n").toUtf8());
    EXPECT_EQ(m.added, 1);
}

} // namespace
