// The route list's reading of a fare data folder: the sample routes with
// their ends, stops and start sections, the recent ones first, and only
// the files a route setting can name.
#include "run/routelist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mireka;

namespace {

// The build has to define MIREKA_SAMPLES_DIR as a string literal, since QStringLiteral needs a
// literal at compile time.
const QString kSamples = QStringLiteral(MIREKA_SAMPLES_DIR);

// Reduces the routes to their numbers in list order, so one comparison covers both which routes
// were found and how they are sorted.
QStringList numbers(const std::vector<routelist::Route> &routes)
{
    QStringList out;
    for (const routelist::Route &r : routes) {
        out << r.number;
    }
    return out;
}

TEST(RouteList, TheSampleRoutesWithTheirEndsStopsAndSections)
{
    const std::vector<routelist::Route> routes = routelist::read(kSamples);
    // Fatal on purpose: the loop below indexes expected by the position of each route, so the list
    // must have exactly these three entries first.
    ASSERT_EQ(numbers(routes), (QStringList{"12", "101", "305"}));
    struct Expected {
        const char16_t *first;
        const char16_t *last;
        int stops;
        const char16_t *sections;
    };
    const Expected expected[] = {
        {u"美礼香駅前", u"緑が丘団地", 12, u"1～11"},
        {u"美礼香駅前", u"奥山ノ内車庫", 25, u"1～24"},
        {u"北美礼香駅", u"美礼香駅前", 40, u"1～39"},
    };
    for (size_t i = 0; i < routes.size(); ++i) {
        SCOPED_TRACE(routes[i].number.toStdString());
        EXPECT_EQ(routes[i].firstStop, QString::fromUtf16(expected[i].first));
        EXPECT_EQ(routes[i].lastStop, QString::fromUtf16(expected[i].last));
        EXPECT_EQ(routes[i].stopCount, expected[i].stops);
        // A ride cannot start at the last stop, so the last start section is one less than the
        // stop count: 12 stops give 11.
        EXPECT_EQ(routes[i].lastStartSection, expected[i].stops - 1);
        EXPECT_EQ(routes[i].startSections(), QString::fromUtf16(expected[i].sections));
        EXPECT_TRUE(routes[i].problem.isEmpty());
        EXPECT_FALSE(routes[i].recent);
    }
}

TEST(RouteList, RecentRoutesComeFirstInTheirOrder)
{
    // 305 and 12 keep the order given here, not numeric order. 999 has no sample file and drops
    // out without leaving a gap, and 101 follows as the only route that is not recent.
    const std::vector<routelist::Route> routes =
        routelist::read(kSamples, {QStringLiteral("305"), QStringLiteral("999"), QStringLiteral("12")});
    ASSERT_EQ(numbers(routes), (QStringList{"305", "12", "101"}));
    EXPECT_TRUE(routes[0].recent);
    EXPECT_TRUE(routes[1].recent);
    EXPECT_FALSE(routes[2].recent);
}

TEST(RouteList, OnlyFilesARouteSettingCanNameAreListed)
{
    QTemporaryDir dir;
    // Reads a real sample once so the copies below hold valid data; a failed open gives an empty
    // array, which the assertion after it catches.
    const QByteArray route12 = [] {
        QFile f(kSamples + QStringLiteral("/12.hy3"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(route12.isEmpty());
    // The assertion inside returns from the lambda only, so a failed open is reported while the
    // test goes on.
    const auto put = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QStringLiteral("7.HY3"), route12); // found whatever the case
    put(QStringLiteral("012.hy3"), route12); // 012 as typed reads 12.hy3
    put(QStringLiteral("123456.hy3"), route12); // six digits: the panel takes five
    put(QStringLiteral("night.hy3"), route12);
    put(QStringLiteral("8.csv"), route12);
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end.
    put(QStringLiteral("20.hy3"), QByteArray("\x00\x00", 2)); // no stops
    // A folder whose name fits the pattern must not be taken for a route file.
    QDir(dir.path()).mkdir(QStringLiteral("30.hy3"));
    const std::vector<routelist::Route> routes = routelist::read(dir.path());
    ASSERT_EQ(numbers(routes), (QStringList{"7", "20"}));
    EXPECT_EQ(routes[0].stopCount, 12);
    // A route file without stops is still listed, with section 0 and a problem text, so the
    // operator can see that the file is there.
    EXPECT_EQ(routes[1].lastStartSection, 0);
    EXPECT_EQ(routes[1].startSections(), QStringLiteral("なし"));
    EXPECT_FALSE(routes[1].problem.isEmpty());
}

TEST(RouteList, AFolderThatIsNotThereListsNothing)
{
    EXPECT_TRUE(routelist::read(QStringLiteral("/no/such/folder")).empty());
}

} // namespace
