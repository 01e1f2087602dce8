// hy3tool from-gtfs over a table of feeds made here: ticket numbers by fare
// zone, fares, the stop pattern chosen, announcements and readings, and
// every failure, which leaves the output folder as it was.
#include "gtfsfeedfiles.h"

#include "fromgtfs.h"
#include "gtfsimport.h"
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

#include <functional>
#include <ostream>

using namespace mireka;
using mireka::test::GtfsFeedFiles;
using Kind = GtfsFeedFiles::Kind;

namespace {

// Route R1 (short name 7): 甲町 乙町 (zone 1), 丙町 (zone 2), 丁町 (zone 3);
// two full trips and a short working outbound, one trip back. R2 (80): a
// loop in one zone at a flat fare. R3 (7A): no route number.
GtfsFeedFiles baseFeed()
{
    GtfsFeedFiles f;
    f.set(QStringLiteral("agency.txt"), QStringLiteral("agency_id,agency_name,agency_url,agency_timezone\nK,試験交通,https://example.invalid/,Asia/Tokyo\n"));
    f.set(QStringLiteral("routes.txt"), QStringLiteral("route_id,route_short_name,route_long_name,route_type\n"
                                                       "R1,7,本線,3\nR2,80,ループ,3\nR3,7A,急行,3\n"));
    f.set(QStringLiteral("stops.txt"), QStringLiteral("stop_id,stop_name,zone_id,stop_lat,stop_lon\n"
                                                      "A,甲町,1,35,139\nB,乙町,1,35,139\nC,丙町,2,35,139\nD,丁町,3,35,139\n"
                                                      "L1,環一,L,35,139\nL2,環二,L,35,139\nL3,環三,L,35,139\n"));
    f.set(QStringLiteral("trips.txt"), QStringLiteral("route_id,service_id,trip_id,trip_headsign,direction_id\n"
                                                      "R1,S,T1,丁町,0\nR1,S,T2,丁町,0\nR1,S,T0,乙町,0\nR1,S,T4,甲町行,1\n"
                                                      "R2,S,L,環一,0\nR3,S,X1,丁町,0\n"));
    // T2 listed out of order with sequences that do not start at 1.
    f.set(QStringLiteral("stop_times.txt"), QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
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
    f.set(QStringLiteral("fare_attributes.txt"), QStringLiteral("fare_id,price,currency_type,payment_method,transfers\n"
                                                                "F100,100,JPY,0,0\nF150,150,JPY,0,0\nF200,200.0,JPY,0,0\n"
                                                                "F120,120,JPY,0,0\n"));
    f.set(QStringLiteral("fare_rules.txt"), QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\n"
                                                           "F100,R1,1,1,\nF100,R1,2,2,\nF100,R1,3,3,\n"
                                                           "F150,R1,1,2,\nF150,R1,2,1,\nF150,R1,2,3,\nF150,R1,3,2,\n"
                                                           "F200,R1,1,3,\nF200,R1,3,1,\nF120,R2,,,\nF150,R3,,,\n"));
    f.set(QStringLiteral("translations.txt"), QStringLiteral("table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
                                                             "stops,stop_name,ja-Hrkt,こうまち,A,,\nstops,stop_name,ja-Hrkt,おつまち,B,,\n"
                                                             "stops,stop_name,ja-Hrkt,へいまち,,,丙町\nstops,stop_name,en,Hei,C,,\n"
                                                             "routes,route_long_name,ja-Hrkt,ほんせん,R1,,\n"));
    return f;
}

// A route R9 of n stops, each in its own zone when zoned, at a flat fare.
void addLongRoute(GtfsFeedFiles &f, int n, bool zoned)
{
    f.files[QStringLiteral("routes.txt")] += QStringLiteral("R9,9,長い線,3\n");
    f.files[QStringLiteral("trips.txt")] += QStringLiteral("R9,S,LONG,終点,0\n");
    f.files[QStringLiteral("fare_rules.txt")] += QStringLiteral("F150,R9,,,\n");
    for (int i = 1; i <= n; ++i) {
        f.files[QStringLiteral("stops.txt")] += QStringLiteral("N%1,停留所%1,%2,35,139\n").arg(i).arg(zoned ? QStringLiteral("Z%1").arg(i) : QString());
        f.files[QStringLiteral("stop_times.txt")] += QStringLiteral("LONG,08:00:00,08:00:00,N%1,%1\n").arg(i);
    }
}

void replaceIn(GtfsFeedFiles &f, const char *file, const QString &from, const QString &to)
{
    f.files[QString::fromLatin1(file)].replace(from, to);
}

struct Fare {
    int stop;   // 1-based, in running order
    int column; // 1..30
    int value;
};

struct FeedCase {
    const char *name;
    std::function<void(GtfsFeedFiles &)> edit;
    Kind kind;
    QStringList args; // ROUTE_ID and options
    QString error;    // a part of the message; empty: succeeds
    QString number;
    std::vector<int> tickets;
    std::vector<Fare> fares;
    std::vector<QString> texts; // the broadcast rows' texts, when checked
    int readings = -1;          // -1: not checked
    QString warning;            // a part of a warning, when one is expected
};

void PrintTo(const FeedCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<Fare> ZonedOutbound = {{1, 1, 0}, {2, 1, 100}, {2, 2, 0}, {3, 1, 150}, {3, 2, 0}, {4, 1, 200}, {4, 2, 150}, {4, 3, 0}};
const std::vector<QString> OutboundTexts = {QStringLiteral("このバスは、丁町行きです。"), QStringLiteral("次は、乙町です。"),
                                            QStringLiteral("次は、丙町です。"), QStringLiteral("次は、終点、丁町です。")};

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

std::vector<FeedCase> cases()
{
    const auto none = std::function<void(GtfsFeedFiles &)>();
    return {
        {"zones_outbound_folder", none, Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, ZonedOutbound, OutboundTexts, 3, {}},
        {"zones_outbound_zip", none, Kind::Zip, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, ZonedOutbound, OutboundTexts, 3, {}},
        {"zip_with_its_folder", none, Kind::ZipWithFolder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, ZonedOutbound, {}, 3, {}},
        {"byte_order_marks", [](GtfsFeedFiles &f) { f.byteOrderMark = true; }, Kind::Zip, {QStringLiteral("R1")}, {}, QStringLiteral("7"),
         {1, 1, 2, 3}, ZonedOutbound, OutboundTexts, 3, {}},
        {"cr_lf", [](GtfsFeedFiles &f) { f.crLf = true; }, Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3},
         ZonedOutbound, OutboundTexts, 3, {}},
        {"columns_in_another_order_and_quoted",
         [](GtfsFeedFiles &f) {
             f.set(QStringLiteral("stops.txt"), QStringLiteral("zone_id,extra,stop_name,stop_id\n1,x,\"甲町\",A\n1,,乙町,\"B\"\n2,\"a,b\",丙町,C\n3,,丁町,D\n"));
         },
         Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, ZonedOutbound, {}, -1, {}},
        {"zones_inbound", none, Kind::Folder, {QStringLiteral("R1"), QStringLiteral("--direction"), QStringLiteral("1")}, {}, QStringLiteral("7"),
         {1, 2, 3, 3}, {{4, 1, 200}, {4, 2, 150}, {4, 3, 100}, {2, 1, 150}},
         {QStringLiteral("このバスは、甲町行きです。"), QStringLiteral("次は、丙町です。"), QStringLiteral("次は、乙町です。"),
          QStringLiteral("次は、終点、甲町です。")},
         3, {}},
        {"short_working_by_trip", none, Kind::Folder, {QStringLiteral("R1"), QStringLiteral("--trip"), QStringLiteral("T0")}, {}, QStringLiteral("7"),
         {1, 1}, {{2, 1, 100}}, {QStringLiteral("このバスは、乙町行きです。"), QStringLiteral("次は、終点、乙町です。")}, 2, {}},
        {"tie_goes_to_the_longer_pattern",
         [](GtfsFeedFiles &f) { f.files[QStringLiteral("trips.txt")].replace(QStringLiteral("R1,S,T2,丁町,0"), QStringLiteral("R1,S,T2,丁町,1")); },
         Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, {}, {}, -1, {}},
        {"tie_of_equal_length_goes_to_the_first_trip",
         [](GtfsFeedFiles &f) {
             f.files[QStringLiteral("trips.txt")].replace(QStringLiteral("R1,S,T2,丁町,0"), QStringLiteral("R1,S,T2,丁町,1"));
             f.files[QStringLiteral("stop_times.txt")].replace(QStringLiteral("T0,10:02:00,10:02:00,B,2\n"),
                                                                QStringLiteral("T0,10:02:00,10:02:00,C,2\nT0,1,1,B,3\nT0,1,1,A,4\n"));
         },
         Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 2, 3, 4}, {{4, 3, 100}}, {}, -1, {}},
        {"without_direction_id_all_trips_count",
         [](GtfsFeedFiles &f) {
             QString &t = f.files[QStringLiteral("trips.txt")];
             t = t.replace(QStringLiteral(",direction_id\n"), QStringLiteral("\n")).replace(QStringLiteral(",0\n"), QStringLiteral("\n")).replace(QStringLiteral(",1\n"), QStringLiteral("\n"));
         },
         Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, {}, {}, -1, {}},
        {"loop_back_to_its_first_stop_flat_fare", none, Kind::Folder, {QStringLiteral("R2")}, {}, QStringLiteral("80"), {1, 1, 1, 2},
         {{2, 1, 120}, {3, 1, 120}, {4, 1, 120}, {4, 2, 0}},
         {QStringLiteral("このバスは、環一行きです。"), QStringLiteral("次は、環二です。"), QStringLiteral("次は、環三です。"),
          QStringLiteral("次は、終点、環一です。")},
         0, {}},
        {"flat_fare_over_zones",
         [](GtfsFeedFiles &f) { f.set(QStringLiteral("fare_rules.txt"), QStringLiteral("fare_id,route_id\nF150,R1\n")); }, Kind::Folder,
         {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, {{2, 1, 150}, {3, 1, 150}, {4, 1, 150}, {4, 2, 150}}, {}, -1, {}},
        {"no_zones_and_no_fare_rules",
         [](GtfsFeedFiles &f) {
             f.set(QStringLiteral("stops.txt"), QStringLiteral("stop_id,stop_name\nA,甲町\nB,乙町\nC,丙町\nD,丁町\n"));
             f.set(QStringLiteral("fare_attributes.txt"), QStringLiteral("fare_id,price\nONLY,210\n"));
             f.files.erase(QStringLiteral("fare_rules.txt"));
         },
         Kind::Zip, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 2, 3, 4}, {{2, 1, 210}, {4, 1, 210}, {4, 3, 210}, {4, 4, 0}}, {}, -1, {}},
        {"contains_id",
         [](GtfsFeedFiles &f) {
             f.set(QStringLiteral("fare_rules.txt"), QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\n"
                                                                    "F100,R1,,,1\nF100,R1,,,2\nF200,R1,,,\n"));
         },
         Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, {{2, 1, 100}, {3, 1, 100}, {4, 1, 200}, {4, 2, 200}}, {}, -1, {}},
        {"route_number_given_for_a_name_that_is_none", none, Kind::Folder,
         {QStringLiteral("R3"), QStringLiteral("--number"), QStringLiteral("00012")}, {}, QStringLiteral("12"), {1, 2}, {{2, 1, 150}}, {}, -1, {}},
        {"full_width_short_name",
         [](GtfsFeedFiles &f) { replaceIn(f, "routes.txt", QStringLiteral("R1,7,"), QStringLiteral("R1,１０７,")); }, Kind::Folder,
         {QStringLiteral("R1")}, {}, QStringLiteral("107"), {1, 1, 2, 3}, {}, {}, -1, {}},
        {"older_translations",
         [](GtfsFeedFiles &f) {
             f.set(QStringLiteral("translations.txt"), QStringLiteral("trans_id,lang,translation\n甲町,ja-Hrkt,こうまち\n甲町,en,Ko\n丁町,ja,丁町\n"));
         },
         Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, {}, {}, 1, {}},
        {"more_than_30_tickets_warns", [](GtfsFeedFiles &f) { addLongRoute(f, 33, true); }, Kind::Folder, {QStringLiteral("R9")}, {},
         QStringLiteral("9"), {}, {{33, 30, 150}, {31, 30, 150}, {30, 30, 0}}, {}, -1,
         QStringLiteral("the route has 33 ticket numbers; the board shows 30: the fares of tickets 31 to 33 cannot be shown")},
        {"no_fare_within_a_zone_warns",
         [](GtfsFeedFiles &f) { replaceIn(f, "fare_rules.txt", QStringLiteral("F100,R1,1,1,\n"), QString()); }, Kind::Folder,
         {QStringLiteral("R1")}, {}, QStringLiteral("7"), {1, 1, 2, 3}, {{2, 1, 0}, {3, 1, 150}}, {}, -1,
         QStringLiteral("no fare for a ride within zone 1: a passenger who boarded at an earlier stop of the same zone is shown no fare (0)")},
        {"301_stops", [](GtfsFeedFiles &f) { addLongRoute(f, 301, false); }, Kind::Zip, {QStringLiteral("R9")}, {}, QStringLiteral("9"), {},
         {{301, 30, 150}}, {}, -1, QStringLiteral("the route has 301 ticket numbers")},
        {"headsign_code_page_932_cannot_hold",
         [](GtfsFeedFiles &f) { replaceIn(f, "trips.txt", QStringLiteral("R1,S,T1,丁町,0"), QStringLiteral("R1,S,T1,Café,0")); }, Kind::Folder,
         {QStringLiteral("R1")}, {}, QStringLiteral("7"), {}, {}, OutboundTexts, -1, QStringLiteral("the greeting names the last stop instead")},
        {"headsign_with_a_comma_and_quote",
         [](GtfsFeedFiles &f) { replaceIn(f, "trips.txt", QStringLiteral("R1,S,T1,丁町,0"), QStringLiteral("R1,S,T1,\"A,\"\"B\"\"\",0")); },
         Kind::Folder, {QStringLiteral("R1")}, {}, QStringLiteral("7"), {}, {},
         {QStringLiteral("このバスは、A,＂B＂行きです。"), OutboundTexts[1], OutboundTexts[2], OutboundTexts[3]}, -1, {}},
        // Failures.
        fails("more_than_301_stops", [](GtfsFeedFiles &f) { addLongRoute(f, 302, false); }, Kind::Folder, {QStringLiteral("R9")},
         QStringLiteral("the stop pattern has 302 stops; the fare table holds at most 301")),
        fails("missing_fares",
         [](GtfsFeedFiles &f) { replaceIn(f, "fare_rules.txt", QStringLiteral("F200,R1,1,3,\n"), QString()); }, Kind::Folder,
         {QStringLiteral("R1")}, QStringLiteral("the fares give no fare on route R1 from zone 1 (甲町) to zone 3 (丁町): fare_rules.txt needs a rule for each")),
        fails("no_fare_attributes", [](GtfsFeedFiles &f) { f.files.erase(QStringLiteral("fare_attributes.txt")); }, Kind::Zip, {QStringLiteral("R1")},
         QStringLiteral("the feed has no fare_attributes.txt, so it gives no fares")),
        fails("no_stop_times", [](GtfsFeedFiles &f) { f.files.erase(QStringLiteral("stop_times.txt")); }, Kind::Folder, {QStringLiteral("R1")},
         QStringLiteral("the feed has no stop_times.txt: is it a GTFS feed?")),
        fails("a_required_column_missing",
         [](GtfsFeedFiles &f) { replaceIn(f, "stop_times.txt", QStringLiteral("stop_sequence"), QStringLiteral("seq")); }, Kind::Folder,
         {QStringLiteral("R1")}, QStringLiteral("stop_times.txt has no column stop_sequence")),
        fails("short_name_not_a_number", none, Kind::Folder, {QStringLiteral("R3")},
         QStringLiteral("the route_short_name \"7A\" of route R3 is not a route number (a whole number of 1 to 5 digits): give one with --number N")),
        fails("six_digit_short_name", [](GtfsFeedFiles &f) { replaceIn(f, "routes.txt", QStringLiteral("R1,7,"), QStringLiteral("R1,123456,")); },
         Kind::Folder, {QStringLiteral("R1")}, QStringLiteral("give one with --number N")),
        fails("name_code_page_932_cannot_hold", [](GtfsFeedFiles &f) { replaceIn(f, "stops.txt", QStringLiteral("乙町"), QStringLiteral("Café")); },
         Kind::Zip, {QStringLiteral("R1")},
         QStringLiteral("stops.txt line 3: the name \"Café\" of stop B has characters that code page 932 cannot hold: é")),
        fails("unknown_route", none, Kind::Folder, {QStringLiteral("R7")},
         QStringLiteral("routes.txt has no route_id \"R7\"; its routes are: R1 (7), R2 (80), R3 (7A)")),
        fails("no_trips_in_that_direction", none, Kind::Folder, {QStringLiteral("R2"), QStringLiteral("--direction"), QStringLiteral("1")},
         QStringLiteral("route R2 has no trip with stop times in direction 1 (its trips run in direction 0): choose one with --direction")),
        fails("unknown_trip", none, Kind::Folder, {QStringLiteral("R1"), QStringLiteral("--trip"), QStringLiteral("X1")},
         QStringLiteral("route R1 has no trip X1 in trips.txt")),
        fails("stop_missing_from_stops", [](GtfsFeedFiles &f) { replaceIn(f, "stops.txt", QStringLiteral("D,丁町,3,35,139\n"), QString()); },
         Kind::Folder, {QStringLiteral("R1")}, QStringLiteral("stops.txt has no stop_id \"D\", which the route's trips stop at")),
        fails("bad_stop_sequence", [](GtfsFeedFiles &f) { replaceIn(f, "stop_times.txt", QStringLiteral("C,30\n"), QStringLiteral("C,3x\n")); },
         Kind::Folder, {QStringLiteral("R1")}, QStringLiteral("stop_times.txt line 8: the stop_sequence \"3x\" is not a whole number of 0 or more")),
        fails("bad_price", [](GtfsFeedFiles &f) { replaceIn(f, "fare_attributes.txt", QStringLiteral("F150,150,"), QStringLiteral("F150,150.5,")); },
         Kind::Folder, {QStringLiteral("R1")},
         QStringLiteral("fare_attributes.txt line 3: the price \"150.5\" of fare F150 is not a whole number from 0 to 32767")),
        fails("not_utf8", [](GtfsFeedFiles &f) { f.rawTails[QStringLiteral("stops.txt")] = "X,\xE9,1\n"; }, Kind::Folder,
         {QStringLiteral("R1")}, QStringLiteral("stops.txt line 9: the text is not valid UTF-8: the file must be UTF-8")),
        fails("quote_not_closed", [](GtfsFeedFiles &f) { replaceIn(f, "routes.txt", QStringLiteral("R2,80"), QStringLiteral("\"R2,80")); },
         Kind::Zip, {QStringLiteral("R2")}, QStringLiteral("routes.txt line 3: a quoted field is not closed")),
    };
}

class GtfsImportFeeds : public ::testing::TestWithParam<FeedCase>
{
protected:
    QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every file under dir with its bytes.
    std::map<QString, QByteArray> contents(const QString &dir)
    {
        std::map<QString, QByteArray> all;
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
    const int rc = fromgtfs::run(QStringList{feedPath} + c.args.mid(0, 1) + QStringList{outDir} + c.args.mid(1), out, err);
    out.flush();
    err.flush();

    if (!c.error.isEmpty()) {
        EXPECT_EQ(rc, 1) << outText.toStdString();
        EXPECT_TRUE(errText.contains(c.error)) << errText.toStdString();
        EXPECT_EQ(contents(outDir), before);
        return;
    }
    ASSERT_EQ(rc, 0) << errText.toStdString();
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
    for (const Fare &f : c.fares) {
        ASSERT_LE(f.stop, static_cast<int>(fare.records.size()));
        EXPECT_EQ(fare.records[static_cast<std::size_t>(f.stop - 1)].Column(f.column), f.value) << "stop " << f.stop << " column " << f.column;
    }
    for (const StopRecord &r : fare.records) {
        for (int k = 31; k <= 150; ++k) {
            ASSERT_EQ(r.Column(k), 0);
        }
    }
    const QByteArray broadcastBytes = readAll(base + QStringLiteral("tp.csv"));
    EXPECT_FALSE(broadcastBytes.contains("\n") && !broadcastBytes.contains("\r\n"));
    const auto rows = BroadcastFile::parse(broadcastBytes);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), fare.records.size());
    EXPECT_EQ((*rows)[0].StepFlag, 0);
    EXPECT_EQ((*rows)[0].SoundFlag, 2);
    for (std::size_t i = 1; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i].StepFlag, 1);
        EXPECT_EQ((*rows)[i].SoundFlag, 1);
    }
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        EXPECT_EQ((*rows)[i].Text, c.texts[i]) << "row " << i + 1;
    }
    const QString yomi = QDir(outDir).filePath(QStringLiteral("yomi.txt"));
    if (c.readings == 0) {
        EXPECT_FALSE(QFile::exists(yomi));
    } else if (c.readings > 0) {
        EXPECT_EQ(ReadingDictionary::parse(QString::fromUtf8(readAll(yomi))).size(), c.readings);
    }
    if (!c.warning.isEmpty()) {
        EXPECT_TRUE(errText.contains(c.warning)) << errText.toStdString();
    } else {
        EXPECT_TRUE(errText.isEmpty()) << errText.toStdString();
    }
    EXPECT_TRUE(outText.contains(base + QStringLiteral(".hy3: %1 stops written").arg(fare.records.size()))) << outText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, GtfsImportFeeds, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FeedCase> &info) { return std::string(info.param.name); });

class GtfsImportFiles : public GtfsImportFeeds {};

TEST_F(GtfsImportFiles, BadZipsAndPathsWriteNothing)
{
    const QString outDir = dir.filePath(QStringLiteral("out"));
    const GtfsFeedFiles feed = baseFeed();
    const QString zip = feed.write(dir.path(), QStringLiteral("good"), Kind::Zip);
    const QByteArray good = readAll(zip);
    QFile cut(dir.filePath(QStringLiteral("cut.zip")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(good.left(good.size() / 2));
    cut.close();
    // A member's compressed bytes damaged: the zip opens, its reading fails.
    QByteArray damaged = good;
    const qsizetype at = damaged.indexOf("stop_times.txt") + 40;
    for (qsizetype i = at; i < at + 16; ++i) {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    }
    QFile bad(dir.filePath(QStringLiteral("damaged.zip")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(damaged);
    bad.close();
    QFile junk(dir.filePath(QStringLiteral("junk.zip")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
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
        EXPECT_EQ(fromgtfs::run({dir.filePath(QString::fromLatin1(c.feed)), QStringLiteral("R1"), outDir}, out, err), 1) << c.feed;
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
    yomi.write("\xEF\xBB\xBF# 語\t読み\r\n甲町\tこうちょう\r\n他,ほか\r\n");
    yomi.close();
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(fromgtfs::run({feedPath, QStringLiteral("R1"), outDir}, out, err), 0);
    out.flush();
    EXPECT_EQ(readAll(yomi.fileName()),
              "\xEF\xBB\xBF" + QStringLiteral("# 語\t読み\r\n甲町\tこうまち\r\n他,ほか\r\n乙町\tおつまち\r\n丙町\tへいまち\r\n").toUtf8());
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
    EXPECT_FALSE(QFileInfo::exists(QDir(outDir).filePath(QStringLiteral("7.hy3"))));
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(GtfsImportFiles, WrongArgumentsAreAUsageError)
{
    static const QStringList cases[] = {
        {QStringLiteral("feed"), QStringLiteral("R1")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--direction"), QStringLiteral("2")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--number"), QStringLiteral("123456")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--trip")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--speed"), QStringLiteral("1")},
        {QStringLiteral("feed"), QStringLiteral("R1"), QStringLiteral("out"), QStringLiteral("--trip=T1"), QStringLiteral("--direction=1")},
    };
    for (const QStringList &args : cases) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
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
    p.start(QStringLiteral(HY3TOOL_PATH), {QStringLiteral("from-gtfs"), QStringLiteral(MIREKA_SAMPLES_DIR "/gtfs"), QStringLiteral("M51"), outDir});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("51.hy3: 9 stops written, ticket numbers 1 to 6"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("3 of 4 trips"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("yomi.txt: 9 readings added, 0 replaced"))) << printed.toStdString();
}

// The dictionary takes 髙橋 as 高橋 (the same kanji in another form), and a
// line with a control character before the word as the word: the entry
// replaces the line the program reads, not an earlier one it no longer
// reads.
TEST(ReadingsFile, ReplacesTheLineTheDictionaryReads)
{
    const QByteArray existing = QStringLiteral("高橋\tたかはし\n髙橋\tたかはし\n\x01甲町\tこうちょう\n").toUtf8();
    const readingsfile::Merged m = readingsfile::merge(
        existing, {{QStringLiteral("高橋"), QStringLiteral("たかばし")}, {QStringLiteral("甲町"), QStringLiteral("こうまち")}});
    EXPECT_EQ(m.added, 0);
    EXPECT_EQ(m.replaced, 2);
    const ReadingDictionary dictionary = ReadingDictionary::parse(QString::fromUtf8(m.bytes));
    QString reading;
    EXPECT_EQ(dictionary.match(QStringLiteral("高橋"), 0, &reading), 2);
    EXPECT_EQ(reading, QStringLiteral("たかばし"));
    EXPECT_EQ(dictionary.match(QStringLiteral("甲町"), 0, &reading), 2);
    EXPECT_EQ(reading, QStringLiteral("こうまち"));
}

// A blank stop name or reading gives an entry the dictionary cannot use: no
// line is written for it (one was added again at every import).
TEST(ReadingsFile, WritesNoEntryForABlankWordOrReading)
{
    const readingsfile::Merged m = readingsfile::merge(QByteArray("# readings\n"), {{QString(), QStringLiteral("たかばし")},
                                                                                   {QStringLiteral(" \x01"), QStringLiteral("こう")},
                                                                                   {QStringLiteral("甲町"), QStringLiteral(" \t")}});
    EXPECT_EQ(m.bytes, QByteArray("# readings\n"));
    EXPECT_EQ(m.added, 0);
}

TEST(ReadingsFile, AddsToAnEmptyFileOneEntryALine)
{
    const readingsfile::Merged m = readingsfile::merge({}, {{QStringLiteral("甲町"), QStringLiteral("こうまち")}});
    EXPECT_EQ(m.bytes, QStringLiteral("甲町\tこうまち\n").toUtf8());
    EXPECT_EQ(m.added, 1);
}

} // namespace
