/*
 * Checks how headsigns and stop names of a GTFS feed become the texts and names of an import. Two
 * tables drive the functions of gtfsnames directly; the other tests build a small feed with
 * poleFeed, write it to a temporary folder and import it, with namesOf and textsOf reducing the
 * result to plain lists. The last test takes the command line's way instead and reads the names
 * back out of the written fare file. Tests change nothing they share: each one builds its own feed
 * and folder, so they can run in any order.
 */
#include "fromgtfs.h"
#include "gtfsfeedfiles.h"
#include "gtfsimport.h"
#include "gtfsnames.h"
#include "run/farefileparser.h"
#include "sound/broadcastfile.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace mireka;
using mireka::test::GtfsFeedFiles;

namespace {

struct Said {
    // Both texts are UTF-8 and must be turned into QString with fromUtf8 before use.
    const char *headsign;
    const char *greeting;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Said.
// A failing row is then shown by its headsign instead of by the raw bytes of two pointers.
void PrintTo(const Said &c, std::ostream *os)
{
    *os << c.headsign;
}

// Headsigns in the shapes operators' feeds print them, and what is said.
const Said Greetings[] = {
    {"丁町", "このバスは、丁町行きです。"},
    {"甲町行", "このバスは、甲町行きです。"},
    {"商業高校（古川・明の星高校 経由）", "このバスは、古川・明の星高校経由、商業高校行きです。"},
    {"商業高校(古川・明の星高校経由)", "このバスは、古川・明の星高校経由、商業高校行きです。"},
    {"川崎駅西口行き（末吉橋経由）", "このバスは、末吉橋経由、川崎駅西口行きです。"},
    {"川崎駅西口（矢向駅前 経由 ）", "このバスは、矢向駅前経由、川崎駅西口行きです。"},
    {"23　犬井道", "このバスは、23番、犬井道行きです。"},
    {"２３ 犬井道（西口経由）", "このバスは、23番、西口経由、犬井道行きです。"},
    {"清水(岡電)", "このバスは、清水行きです。"},
    {"蓬莱橋・夢二郷土美術館前（構内） ", "このバスは、蓬莱橋・夢二郷土美術館前行きです。"},
    {"上り　岐北厚生病院（神仏温泉には行きません）", "このバスは、上り、岐北厚生病院行きです。"},
    {"東回り　加納高校・メガドンキ前経由ＪＲ岐阜駅南口",
     "このバスは、東回り、加納高校・メガドンキ前経由、ＪＲ岐阜駅南口行きです。"},
    {"駅前※月曜日・水曜日・土曜日のみ運行（祝日運休）", "このバスは、駅前行きです。"},
    {"駅前 ※土曜のみ", "このバスは、駅前行きです。"},
    {"駅前【快速】", "このバスは、駅前行きです。"},
    {"駅前（臨時", "このバスは、駅前行きです。"},
    {"矢向末吉橋循環", "このバスは、矢向末吉橋循環です。"},
    {"右回り", "このバスは、右回りです。"},
    {"23系統", "このバスは、23系統行きです。"},
};

class HeadsignGreeting : public ::testing::TestWithParam<Said>
{};

TEST_P(HeadsignGreeting, IsWhatOperatorsAnnounce)
{
    // The whole sentence is compared, so a leftover space or bracket fails too. For "２３ 犬井道（西口経由）"
    // the number becomes half-width with 番, the via part moves ahead of the destination, and 行き is
    // added: 23番、西口経由、犬井道行き.
    EXPECT_EQ(gtfsnames::greeting(QString::fromUtf8(GetParam().headsign)), QString::fromUtf8(GetParam().greeting));
}

// Makes a test of each row, so one wrong greeting does not hide the rows after it.
INSTANTIATE_TEST_SUITE_P(Table, HeadsignGreeting, ::testing::ValuesIn(Greetings));

struct Pole {
    const char *name;
    const char *base; // "": no pole number
};

// The last four rows must yield nothing: 東 is no number, 3丁目 has more than a pole number in its
// brackets, the 2 of 第2停留所 does not stand at the end, and "(1)" would leave no name at all.
const Pole Poles[] = {
    {"東千布(1)", "東千布"},
    {"東千布（２）", "東千布"},
    {"川崎駅西口１番のりば", "川崎駅西口"},
    {"川崎駅西口51番のりば", "川崎駅西口"},
    {"駅前 [3番]", "駅前"},
    {"駅前［３］", "駅前"},
    {"本町1番線", "本町"},
    {"本町（1番のりば）", "本町"},
    {"岩田（東）", ""},
    {"桜台西北（3丁目）", ""},
    {"第2停留所", ""},
    {"(1)", ""},
};

TEST(PoleBase, DropsOnlyATrailingPoleNumber)
{
    for (const Pole &p : Poles) {
        EXPECT_EQ(gtfsnames::poleBase(QString::fromUtf8(p.name)), QString::fromUtf8(p.base)) << p.name;
    }
}

// A route through poles as operators number them: 駅前 with two poles
// (1) and (2), 本町１番のりば under a parent_station, 江川町３番のりば the
// only pole of its name; readings for a part of names (末吉橋).
GtfsFeedFiles poleFeed(const QString &headsign)
{
    GtfsFeedFiles f;
    f.set(QStringLiteral("agency.txt"),
          QStringLiteral(
              "agency_id,agency_name,agency_url,agency_timezone\nK,試験交通,https://example.invalid/,Asia/Tokyo\n"));
    f.set(QStringLiteral("routes.txt"),
          QStringLiteral("route_id,route_short_name,route_long_name,route_type\nR1,7,本線,3\n"));
    // A2 is on no trip of the feed, yet it is what makes 駅前(1) lose its number: the poles sharing
    // a name are looked for among all stops, not just those of the ride. HS is the station that
    // groups H1 and is itself never stopped at.
    f.set(QStringLiteral("stops.txt"),
          QStringLiteral("stop_id,stop_name,zone_id,location_type,parent_station\n"
                         "A1,駅前(1),1,0,\nA2,駅前(2),1,0,\nHS,本町,,1,\nH1,本町１番のりば,1,0,HS\n"
                         "E3,江川町３番のりば,1,0,\nS1,末吉橋北口,1,0,\n"));
    // An empty headsign leaves the field empty, which makes the import fall back to the last stop.
    f.set(QStringLiteral("trips.txt"),
          QStringLiteral("route_id,service_id,trip_id,trip_headsign,direction_id\nR1,S,T1,%1,0\n").arg(headsign));
    f.set(QStringLiteral("stop_times.txt"),
          QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                         "T1,08:00:00,08:00:00,A1,1\nT1,08:02:00,08:02:00,H1,2\n"
                         "T1,08:04:00,08:04:00,E3,3\nT1,08:06:00,08:06:00,S1,4\n"));
    f.set(QStringLiteral("fare_attributes.txt"),
          QStringLiteral("fare_id,price,currency_type,payment_method,transfers\nF,180,JPY,0,0\n"));
    f.set(QStringLiteral("fare_rules.txt"), QStringLiteral("fare_id,route_id\nF,R1\n"));
    // These rows match by field_value, not by stop. None of the values equals a stop_name as the
    // feed spells it, so a reading is used only through a name without its pole number or as a
    // part of a name. The en row must never turn up among the readings.
    f.set(QStringLiteral("translations.txt"),
          QStringLiteral("table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
                         "stops,stop_name,ja-Hrkt,すえよしばし,,,末吉橋\n"
                         "stops,stop_name,ja-Hrkt,えきまえ,,,駅前\n"
                         "stops,stop_name,ja-Hrkt,ひがし,,,東\n"
                         "stops,stop_name,en,Sueyoshibashi,,,末吉橋\n"));
    return f;
}

// The feed folder is deleted on return, so the result has to be complete by then. A failed import
// comes back as a result too; callers check ok() first.
GtfsImport::Result importPoles(const QString &headsign, bool keep)
{
    QTemporaryDir dir;
    const QString path = poleFeed(headsign).write(dir.path(), QStringLiteral("feed"), GtfsFeedFiles::Kind::Folder);
    GtfsImport::Options options;
    options.routeId = QStringLiteral("R1");
    options.keepPoleNumbers = keep;
    return GtfsImport::run(path, options);
}

std::vector<QString> namesOf(const GtfsImport::Result &r)
{
    std::vector<QString> names;
    for (const StopRecord &s : r.records) {
        names.push_back(s.Name);
    }
    return names;
}

// Text that does not parse gives an empty list, so callers that take the first text must check for
// that.
std::vector<QString> textsOf(const GtfsImport::Result &r)
{
    std::vector<QString> texts;
    const auto rows = BroadcastFile::parse(r.broadcast);
    if (rows) {
        for (const auto &row : *rows) {
            texts.push_back(row.Text);
        }
    }
    return texts;
}

TEST(PoleNumbers, GoWhereOtherPolesShareTheNameOrAParentStationGroupsThem)
{
    const GtfsImport::Result r = importPoles(QStringLiteral("末吉橋北口"), false);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const std::vector<QString> names = {QStringLiteral("駅前"), QStringLiteral("本町"),
                                        QStringLiteral("江川町３番のりば"), QStringLiteral("末吉橋北口")};
    EXPECT_EQ(namesOf(r), names);
    // The greeting takes the place of the first stop, which gets no announcement of its own: four
    // stops give one greeting and three "next" texts, the last of them with 終点.
    const std::vector<QString> texts = {
        QStringLiteral("このバスは、末吉橋北口行きです。"), QStringLiteral("次は、本町です。"),
        QStringLiteral("次は、江川町３番のりばです。"), QStringLiteral("次は、終点、末吉橋北口です。")};
    EXPECT_EQ(textsOf(r), texts);
}

TEST(PoleNumbers, AreKeptWhenAsked)
{
    const GtfsImport::Result r = importPoles(QStringLiteral("末吉橋北口"), true);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const std::vector<QString> names = {QStringLiteral("駅前(1)"), QStringLiteral("本町１番のりば"),
                                        QStringLiteral("江川町３番のりば"), QStringLiteral("末吉橋北口")};
    EXPECT_EQ(namesOf(r), names);
}

TEST(PoleNumbers, TheGreetingOfALastStopHasNone)
{
    // No headsign: the greeting names the last stop, as the board does.
    QTemporaryDir dir;
    GtfsFeedFiles f = poleFeed(QString());
    // Appending works because the table ends with a newline. T1 now has five stops and ends at
    // 駅前(2), whose number must show neither in the greeting nor in the last announcement.
    f.files[QStringLiteral("stop_times.txt")] += QStringLiteral("T1,08:08:00,08:08:00,A2,5\n");
    const QString path = f.write(dir.path(), QStringLiteral("feed"), GtfsFeedFiles::Kind::Folder);
    GtfsImport::Options options;
    options.routeId = QStringLiteral("R1");
    const GtfsImport::Result r = GtfsImport::run(path, options);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const std::vector<QString> texts = textsOf(r);
    // Stops the test here on a wrong count, since front() and back() need a text to refer to.
    ASSERT_EQ(texts.size(), 5U);
    EXPECT_EQ(texts.front(), QStringLiteral("このバスは、駅前行きです。"));
    EXPECT_EQ(texts.back(), QStringLiteral("次は、終点、駅前です。"));
}

TEST(Greeting, OfTheImportIsSaidAsAnnounced)
{
    // All shapes at once: a leading number after which stands a full-width space, a via part with
    // a space before 経由, and a note after ※ that is not said.
    const GtfsImport::Result r = importPoles(QStringLiteral("23　駅前（本町・江川町 経由）※平日のみ"), false);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_FALSE(textsOf(r).empty());
    EXPECT_EQ(textsOf(r).front(), QStringLiteral("このバスは、23番、本町・江川町経由、駅前行きです。"));
}

TEST(Readings, APartOfNamesIsAnEntryOfItsOwn)
{
    const GtfsImport::Result r = importPoles(QStringLiteral("末吉橋北口"), false);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // 駅前 is a whole name now its pole number is gone; 末吉橋 a part of
    // 末吉橋北口; 東 (one character) is a part of no name and too short.
    const std::vector<std::pair<QString, QString>> readings = {
        {QStringLiteral("駅前"), QStringLiteral("えきまえ")},
        {QStringLiteral("末吉橋"), QStringLiteral("すえよしばし")}};
    EXPECT_EQ(r.readings, readings);
}

TEST(Readings, APartIsNotAddedWhereEveryNameHoldingItHasItsOwn)
{
    QTemporaryDir dir;
    GtfsFeedFiles f = poleFeed(QStringLiteral("末吉橋北口"));
    // This row gives S1 its reading by record_id. 末吉橋北口 is the only name of the route that holds
    // 末吉橋, so the part is no longer needed and drops out of the list.
    f.files[QStringLiteral("translations.txt")] +=
        QStringLiteral("stops,stop_name,ja-Hrkt,すえよしばしきたぐち,S1,,\n");
    const QString path = f.write(dir.path(), QStringLiteral("feed"), GtfsFeedFiles::Kind::Folder);
    GtfsImport::Options options;
    options.routeId = QStringLiteral("R1");
    const GtfsImport::Result r = GtfsImport::run(path, options);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const std::vector<std::pair<QString, QString>> readings = {
        {QStringLiteral("駅前"), QStringLiteral("えきまえ")},
        {QStringLiteral("末吉橋北口"), QStringLiteral("すえよしばしきたぐち")}};
    EXPECT_EQ(r.readings, readings);
}

// The names of the fare file from-gtfs writes with these options, or the
// exit status when it fails.
std::vector<QString> namesWritten(const QStringList &options, int *rc)
{
    QTemporaryDir dir;
    const QString path =
        poleFeed(QStringLiteral("末吉橋北口")).write(dir.path(), QStringLiteral("feed"), GtfsFeedFiles::Kind::Folder);
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    *rc = fromgtfs::run(QStringList{path, QStringLiteral("R1"), outDir} + options, out, err);
    std::vector<QString> names;
    // The file is named after the route's number, here its route_short_name 7.
    QFile file(QDir(outDir).filePath(QStringLiteral("7.hy3")));
    if (*rc == 0 && file.open(QIODevice::ReadOnly)) {
        for (const StopRecord &r : farefile::parse(file.readAll(), 1, 301).records) {
            names.push_back(r.Name);
        }
    }
    return names;
}

TEST(PoleNumbers, TheCommandLineKeepsThemWhenAsked)
{
    int rc = -1;
    const std::vector<QString> kept = namesWritten({QStringLiteral("--keep-pole-numbers")}, &rc);
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(kept.size(), 4U);
    EXPECT_EQ(kept[0], QStringLiteral("駅前(1)"));
    const std::vector<QString> dropped = namesWritten({}, &rc);
    ASSERT_EQ(rc, 0);
    // Guards the index below, as a failed run or an unreadable file gives an empty list.
    ASSERT_EQ(dropped.size(), 4U);
    EXPECT_EQ(dropped[0], QStringLiteral("駅前"));
    // --from takes the name as the feed gives it too.
    EXPECT_EQ(namesWritten({QStringLiteral("--from"), QStringLiteral("本町１番のりば")}, &rc).size(), 3U);
    // The option is a plain switch; giving it a value is a usage mistake with exit status 2.
    namesWritten({QStringLiteral("--keep-pole-numbers=yes")}, &rc);
    EXPECT_EQ(rc, 2);
}

} // namespace
