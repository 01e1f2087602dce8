// hy3tool gtfs-routes and from-gtfs --all over a feed made here in the shape
// operators publish: routes without a route_short_name, names that are no
// route number or that two routes share, routes in two directions, one
// without direction_id and one without trips. --all writes all its files
// or none of them.
#include "gtfsfeedfiles.h"
#include "killedimport.h"

#include "fromgtfs.h"
#include "gtfsroutes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mireka;
using mireka::test::GtfsFeedFiles;
using Kind = GtfsFeedFiles::Kind;

namespace {

// Every stop pole its own zone, one fare for any ride. E1 runs both ways
// with no route_short_name; W1 is 12, W2 １３ in full-width digits; K1 (川56) loops without a
// direction_id; Z1 (3) has no trips; N1 (1) runs both ways.
GtfsFeedFiles operatorFeed()
{
    GtfsFeedFiles f;
    f.set(QStringLiteral("agency.txt"),
          QStringLiteral(
              "agency_id,agency_name,agency_url,agency_timezone\nK,試験交通,https://example.invalid/,Asia/Tokyo\n"));
    f.set(QStringLiteral("routes.txt"),
          QStringLiteral("route_id,agency_id,route_short_name,route_long_name,route_type\n"
                         "E1,K,,東線,3\nW1,K,12,西線,3\nW2,K,１３,西線快速,3\n"
                         "K1,K,川56,循環,3\nZ1,K,3,休止線,3\nN1,K,1,北線,3\n"));
    // The zone ids Z1 to Z3 have nothing to do with the route Z1, which has no trips.
    f.set(QStringLiteral("stops.txt"),
          QStringLiteral("stop_id,stop_name,zone_id\nS1,甲町,Z1\nS2,乙町,Z2\nS3,丙町,Z3\n"));
    // The empty last field of T5 is what makes K1 a route without a direction, listed as "-".
    f.set(QStringLiteral("trips.txt"),
          QStringLiteral("route_id,service_id,trip_id,trip_headsign,direction_id\n"
                         "E1,S,T1,丙町,0\nE1,S,T2,甲町,1\nW1,S,T3,乙町,0\nW2,S,T4,丙町,0\n"
                         "K1,S,T5,甲町,\nN1,S,T6,丙町,0\nN1,S,T7,乙町,1\n"));
    // T5 calls at S1 first and last, so K1 counts four stops over three poles. T7 is T6 backwards,
    // and both leave out S1.
    f.set(QStringLiteral("stop_times.txt"),
          QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                         "T1,08:00:00,08:00:00,S1,1\nT1,08:05:00,08:05:00,S2,2\nT1,08:10:00,08:10:00,S3,3\n"
                         "T2,09:00:00,09:00:00,S3,1\nT2,09:05:00,09:05:00,S2,2\nT2,09:10:00,09:10:00,S1,3\n"
                         "T3,10:00:00,10:00:00,S1,1\nT3,10:05:00,10:05:00,S2,2\n"
                         "T4,11:00:00,11:00:00,S1,1\nT4,11:10:00,11:10:00,S3,2\n"
                         "T5,12:00:00,12:00:00,S1,1\nT5,12:05:00,12:05:00,S2,2\n"
                         "T5,12:10:00,12:10:00,S3,3\nT5,12:15:00,12:15:00,S1,4\n"
                         "T6,13:00:00,13:00:00,S2,1\nT6,13:05:00,13:05:00,S3,2\n"
                         "T7,14:00:00,14:00:00,S3,1\nT7,14:05:00,14:05:00,S2,2\n"));
    f.set(QStringLiteral("fare_attributes.txt"),
          QStringLiteral("fare_id,price,currency_type,payment_method,transfers\nF,210,JPY,0,0\n"));
    f.set(QStringLiteral("fare_rules.txt"),
          QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\nF,,,,\n"));
    // 乙町 (S2) gets no reading, so a full import adds just two lines to yomi.txt.
    f.set(QStringLiteral("translations.txt"),
          QStringLiteral("table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
                         "stops,stop_name,ja-Hrkt,こうまち,S1,,\nstops,stop_name,ja-Hrkt,へいまち,S3,,\n"));
    return f;
}

// A file that cannot be opened reads as empty. Two such files would compare equal, so tests that
// compare contents of two folders also compare their file names.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden entries are included so that a leftover temporary file or journal with a dot name would
// show, and System so that a symbolic link to nothing is listed. A folder that does not exist
// gives an empty list.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Name);
}

struct Outcome {
    int rc = 0;
    QString out;
    QString err;
};
Outcome fromGtfs(const QStringList &args, const AtomicFileWriter::StepHook &hook = {})
{
    Outcome r;
    QTextStream out(&r.out), err(&r.err);
    r.rc = fromgtfs::run(args, out, err, hook);
    // The streams buffer and are destroyed only after the result has been returned, so without the
    // flushes the texts could come back incomplete.
    out.flush();
    err.flush();
    return r;
}

class GtfsRoutes : public ::testing::Test
{
protected:
    // outDir is only named here, not created. Tests can therefore take its absence after a run as
    // proof that nothing was written.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        feedPath = operatorFeed().write(dir.path(), QStringLiteral("feed"), Kind::Zip);
        outDir = dir.filePath(QStringLiteral("out"));
    }
    QTemporaryDir dir;
    QString feedPath;
    QString outDir;
};

// The imports in route order: numbers from route_short_name where no other
// import has the same, the others the lowest free ones that no
// route_short_name is.
TEST(GtfsRouteNumbers, ShortNamesWhereUniqueOthersAssigned)
{
    using gtfsroutes::Route;
    // Numbers are compared as numbers: "０８" becomes 8. In the case with taken numbers, B holds 1
    // although it has no trips and C holds 2, so A gets 3 and D gets 4. A name that two imports
    // share goes to neither of them: 5 in two directions becomes 1 and 2.
    static const struct {
        const char *name;
        // Each route is its id, short name, long name and directions. The directions decide the
        // imports: {0, 1} makes two, {-1} one and {} none.
        std::vector<Route> routes;
        std::vector<std::pair<QString, bool>> numbers; // per import: number, assigned
    } cases[] = {
        {"unique whole numbers", {{"A", "7", "", {0}}, {"B", "０８", "", {0}}}, {{"7", false}, {"8", false}}},
        {"no short names", {{"A", "", "", {0, 1}}, {"B", "", "", {-1}}}, {{"1", true}, {"2", true}, {"3", true}}},
        {"two directions share one name", {{"A", "5", "", {0, 1}}}, {{"1", true}, {"2", true}}},
        {"two routes share one name",
         {{"A", "5", "", {0}}, {"B", "5", "", {1}}, {"C", "6", "", {0}}},
         {{"1", true}, {"2", true}, {"6", false}}},
        {"not a number", {{"A", "川56", "", {0}}, {"B", "123456", "", {0}}}, {{"1", true}, {"2", true}}},
        {"numbers taken by any route are skipped",
         {{"A", "", "", {0}}, {"B", "1", "", {}}, {"C", "2", "", {0}}, {"D", "", "", {0}}},
         {{"3", true}, {"2", false}, {"4", true}}},
        {"a route without trips", {{"A", "4", "", {}}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<gtfsroutes::Import> imports = gtfsroutes::numberImports(c.routes);
        // Must stop the case on a mismatch, because the loop indexes both lists by the same i.
        ASSERT_EQ(imports.size(), c.numbers.size());
        for (std::size_t i = 0; i < imports.size(); ++i) {
            EXPECT_EQ(imports[i].number, c.numbers[i].first) << i;
            // An empty assignedWhy means the number came from route_short_name; otherwise it holds
            // the reason.
            EXPECT_EQ(!imports[i].assignedWhy.isEmpty(), c.numbers[i].second) << i;
        }
    }
}

TEST_F(GtfsRoutes, ListsEachRouteAndDirection)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    ASSERT_EQ(gtfsroutes::run({feedPath}, out, err), 0) << e.toStdString();
    out.flush();
    // Rows follow routes.txt, and short names appear as the feed spells them, so W2 keeps its
    // full-width １３. Z1 is listed with zero stops although nothing of it can be imported.
    EXPECT_EQ(o,
              QStringLiteral("route_id\troute_short_name\troute_long_name\tdirection\tstops\ttickets\n"
                             "E1\t\t東線\t0\t3\t1\n"
                             "E1\t\t東線\t1\t3\t1\n"
                             "W1\t12\t西線\t0\t2\t1\n"
                             "W2\t１３\t西線快速\t0\t2\t1\n"
                             "K1\t川56\t循環\t-\t4\t2\n" // the loop back to the first stop takes a number of its own
                             "Z1\t3\t休止線\t-\t0\t0\n"
                             "N1\t1\t北線\t0\t2\t1\n"
                             "N1\t1\t北線\t1\t2\t1\n"));
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
}

TEST_F(GtfsRoutes, ListingFailures)
{
    // Wrong arguments exit with 2, a feed that cannot be read with 1, and the message then names
    // its path.
    static const struct {
        QStringList args;
        int rc;
        const char *says;
    } cases[] = {
        {{}, 2, "FEED is needed"},
        {{QStringLiteral("a"), QStringLiteral("b")}, 2, "give only FEED"},
        {{QStringLiteral("--all")}, 2, "give only FEED"},
        {{QStringLiteral("/nonexistent/feed.zip")}, 1, "/nonexistent/feed.zip"},
    };
    for (const auto &c : cases) {
        QString o, e;
        QTextStream out(&o), err(&e);
        EXPECT_EQ(gtfsroutes::run(c.args, out, err), c.rc) << c.says;
        err.flush();
        EXPECT_TRUE(e.contains(QLatin1String(c.says))) << e.toStdString();
    }
}

// Each file is what the one-route import of that route and direction under
// that number writes; the readings of all routes go into yomi.txt once.
TEST_F(GtfsRoutes, AllWritesEveryRouteAndDirection)
{
    QDir().mkpath(outDir);
    {
        QFile yomi(QDir(outDir).filePath(QStringLiteral("yomi.txt")));
        ASSERT_TRUE(yomi.open(QIODevice::WriteOnly));
        // An earlier yomi.txt with a comment and another reading for 甲町. The run must keep the
        // comment, replace the reading on its own line with こうまち from the feed, and add 丙町 after
        // it.
        yomi.write("# mine\n甲町\tきのえまち\n");
    }
    const Outcome r = fromGtfs({feedPath, QStringLiteral("--all"), outDir});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // In the order of routes.txt. The short names 12, 13, 3 and 1 are reserved, the 3 even though
    // Z1 is not imported and the 1 even though N1 cannot use it for two directions. The free
    // numbers are thus 2, 4, 5, 6 and 7, handed out to E1 twice, K1, and N1 twice.
    static const struct {
        const char *number;
        const char *route;
        // Empty where the route is a single import, so that no --direction is needed to pick it.
        const char *direction;
        const char *numbering;
    } imports[] = {
        {"2", "E1", "0", "number assigned: no route_short_name"},
        {"4", "E1", "1", "number assigned: no route_short_name"},
        {"12", "W1", "", "number from route_short_name"},
        {"13", "W2", "", "number from route_short_name"},
        {"5", "K1", "", "number assigned: route_short_name \"川56\" is not a route number"},
        {"6", "N1", "0", "number assigned: route_short_name 1 is that of 2 imports"},
        {"7", "N1", "1", "number assigned: route_short_name 1 is that of 2 imports"},
    };
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for each import, then three more, of which the first (Z1) and the last (the total)
    // are compared below.
    ASSERT_EQ(lines.size(), qsizetype(std::size(imports)) + 3) << r.out.toStdString();
    QStringList expectedFiles{QStringLiteral("yomi.txt")};
    for (std::size_t i = 0; i < std::size(imports); ++i) {
        const auto &c = imports[i];
        SCOPED_TRACE(c.number);
        const QString number = QLatin1String(c.number);
        expectedFiles << number + QStringLiteral(".hy3") << number + QStringLiteral("tp.csv");
        EXPECT_TRUE(lines[qsizetype(i)].startsWith(QDir(outDir).filePath(number) + QStringLiteral(".hy3: route ")
                                                   + QLatin1String(c.route)))
            << lines[qsizetype(i)].toStdString();
        EXPECT_TRUE(lines[qsizetype(i)].endsWith(QStringLiteral("; ") + QString::fromUtf8(c.numbering)))
            << lines[qsizetype(i)].toStdString();
        // A folder of its own for each one-route import, so that the runs do not meet in one
        // yomi.txt.
        const QString one = dir.filePath(QStringLiteral("one") + number);
        // --number repeats what --all assigned; left to itself the one-route import could not know
        // which numbers the rest of the set takes, and the files would have other names.
        QStringList args{feedPath, QLatin1String(c.route), one, QStringLiteral("--number"), number};
        if (*c.direction) {
            args << QStringLiteral("--direction") << QLatin1String(c.direction);
        }
        ASSERT_EQ(fromGtfs(args).rc, 0);
        for (const QString &file : {number + QStringLiteral(".hy3"), number + QStringLiteral("tp.csv")}) {
            EXPECT_EQ(readAll(QDir(outDir).filePath(file)), readAll(QDir(one).filePath(file))) << file.toStdString();
        }
    }
    EXPECT_EQ(lines[qsizetype(std::size(imports))],
              feedPath + QStringLiteral(": route Z1 not imported: none of its trips has stop times"));
    // The five are both directions of E1, K1, and both directions of N1; W1 and W2 keep their own
    // numbers.
    EXPECT_EQ(lines.last(),
              outDir + QStringLiteral(": 7 routes and directions written, 5 of them under an assigned number"));
    // filesIn returns its names sorted, so the expected list must be sorted as well. The
    // comparison also shows that no temporary file or journal stays behind.
    expectedFiles.sort();
    EXPECT_EQ(filesIn(outDir), expectedFiles);
    // Each reading once, the one the file had replaced where it stood.
    EXPECT_EQ(readAll(QDir(outDir).filePath(QStringLiteral("yomi.txt"))),
              QByteArray("# mine\n甲町\tこうまち\n丙町\tへいまち\n"));
}

// A file that cannot be written, the last of the set or one among them:
// nothing is written, not even the routes before it.
TEST_F(GtfsRoutes, AllWritesNothingWhenAnyFileCannotBeWritten)
{
    // 7 is the number of N1 in direction 1, the last import, and 12 that of W1 in the middle, so
    // the obstacle is met at different places in the set.
    static const struct {
        const char *name;
        const char *in; // what stands in OUTDIR
        bool folder; // as a folder, else as a symbolic link
        const char *says; // in the message
    } cases[] = {
        {"the last route's file is a folder", "7tp.csv", true, "7tp.csv: it is not a regular file"},
        {"yomi.txt is a folder", "yomi.txt", true, "yomi.txt"},
        {"a middle route's file is a link", "12.hy3", false, "12.hy3: it is a symbolic link"},
    };
    int at = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir.filePath(QStringLiteral("refused%1").arg(at++));
        QDir().mkpath(out);
        const QString target = QDir(out).filePath(QLatin1String(c.in));
        if (c.folder) {
            QDir().mkpath(target);
        } else {
            // The link points to a file that does not exist. Were it followed, the run would
            // create that file, which the last check of the loop looks for.
            ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), target));
        }
        const QStringList before = filesIn(out);
        const Outcome r = fromGtfs({feedPath, QStringLiteral("--all"), out});
        EXPECT_EQ(r.rc, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        // The report lines say what was written, so a refused run must not print even those of the
        // routes before the obstacle.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(filesIn(out), before);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere"))));
    }
}

// A route the import refuses (here a broken stop_sequence) fails the whole
// run before anything is written.
TEST_F(GtfsRoutes, AllWritesNothingWhenARouteFails)
{
    GtfsFeedFiles f = operatorFeed();
    // T4 is the trip of W2, so E1 and W1 ahead of it import without trouble and still must not be
    // written.
    f.files[QStringLiteral("stop_times.txt")] += QStringLiteral("T4,11:20:00,11:20:00,S2,x\n");
    const QString broken = f.write(dir.path(), QStringLiteral("broken"), Kind::Folder);
    const Outcome r = fromGtfs({broken, QStringLiteral("--all"), outDir});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("route W2: stop_times.txt line"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was written"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outDir));
}

// A feed whose trips have no stop times has nothing to import.
TEST_F(GtfsRoutes, AllWithoutStopTimesIsAFailure)
{
    GtfsFeedFiles f = operatorFeed();
    // The header stays, so the table itself is readable and the failure comes from having no trip
    // to import.
    f.set(QStringLiteral("stop_times.txt"),
          QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"));
    const QString empty = f.write(dir.path(), QStringLiteral("empty"), Kind::Folder);
    const Outcome r = fromGtfs({empty, QStringLiteral("--all"), outDir});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no route has a trip with stop times"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outDir));
}

// One journal for the whole set: a kill among the renames of the routes'
// files is completed, one before all are complete undone.
TEST_F(GtfsRoutes, AKilledAllIsCompletedOrUndoneAsAWhole)
{
    using Step = AtomicFileWriter::Step;
    // The result of an undisturbed run, against which the completed ones are compared.
    const QString clean = dir.filePath(QStringLiteral("clean"));
    ASSERT_EQ(fromGtfs({feedPath, QStringLiteral("--all"), clean}).rc, 0);
    // The journal is the turning point. A kill while files are still being written, before the
    // journal, is undone; one right after the journal is completed although no file has been
    // renamed yet, and so is one in the middle of the renames. The set has 15 files: two for each
    // of the seven imports, and yomi.txt.
    static const struct {
        Step step;
        std::size_t file;
        bool replaced;
    } kills[] = {{Step::Written, 5, false}, {Step::Journaled, 0, true}, {Step::Replaced, 6, true}};
    int at = 0;
    for (const auto &k : kills) {
        SCOPED_TRACE(at);
        const QString out = dir.filePath(QStringLiteral("killed%1").arg(at++));
        ASSERT_TRUE(test::importKilledAt({feedPath, QStringLiteral("--all"), out}, k.step, k.file))
            << "the step was never reached";
        // Has to come before any look at the folder, since this is the step that finishes or
        // undoes what the killed run left.
        fromgtfs::finishInterrupted(out);
        if (!k.replaced) {
            // Hidden entries count here, so the temporary files must be gone as well.
            EXPECT_EQ(filesIn(out), QStringList());
            continue;
        }
        EXPECT_EQ(filesIn(out), filesIn(clean));
        for (const QString &name : filesIn(clean)) {
            EXPECT_EQ(readAll(QDir(out).filePath(name)), readAll(QDir(clean).filePath(name))) << name.toStdString();
        }
    }
}

// Every file of the set is held open until the renames: a soft limit on
// open files below what the set needs is raised, a hard one refuses the
// run before anything is written.
TEST_F(GtfsRoutes, AllRaisesTheOpenFileLimitOrSaysSo)
{
    // Both cases start with a soft limit of 40, too low for the 79 files the set needs. With a
    // hard limit of 40 it cannot be raised and the run is refused; with 4096 it can, and the run
    // succeeds.
    static const struct {
        rlim_t hard;
        int rc;
    } cases[] = {{40, 1}, {4096, 0}};
    int at = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hard);
        const QString out = dir.filePath(QStringLiteral("limited%1").arg(at++));
        // The limits belong to the process, and a lowered hard limit cannot be raised again
        // without privilege. Setting them in a child keeps them away from the tests that follow.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The soft limit comes first, then the hard one.
            const struct rlimit limit {
                40, c.hard
            };
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
                ::_exit(7);
            }
            const Outcome r = fromGtfs({feedPath, QStringLiteral("--all"), out});
            // The child reports through its exit status: 7 when the limits could not be set, 8
            // when the run failed without this message, else the status of the run. Neither 7 nor
            // 8 is expected by a case, so both fail in the parent. Leaving by _exit skips
            // destructors, so the child does not delete the temporary folder the parent still
            // uses.
            const bool said = r.err.contains(QStringLiteral("needs 79 open files, and the system allows 40"));
            ::_exit(r.rc == 1 && !said ? 8 : r.rc);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit status means something only if the child ended by itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.rc);
        EXPECT_EQ(QFileInfo::exists(QDir(out).filePath(QStringLiteral("7.hy3"))), c.rc == 0);
    }
}

TEST_F(GtfsRoutes, AllTakesNoOptionOfOneRoute)
{
    const QString all = QStringLiteral("--all");
    // A route, a direction, a number, a trip or a part of the ride belongs to one import and
    // cannot hold for the whole set. The second row lacks OUTDIR, and the last gives a value to
    // --all, which takes none.
    const QStringList cases[] = {
        {feedPath, all, QStringLiteral("E1"), outDir},
        {feedPath, all},
        {feedPath, all, outDir, QStringLiteral("--direction"), QStringLiteral("1")},
        {feedPath, all, outDir, QStringLiteral("--number"), QStringLiteral("5")},
        {feedPath, all, outDir, QStringLiteral("--trip"), QStringLiteral("T1")},
        {feedPath, all, outDir, QStringLiteral("--from"), QStringLiteral("S1")},
        {feedPath, all, outDir, QStringLiteral("--to"), QStringLiteral("S2")},
        {feedPath, QStringLiteral("--all=yes"), outDir},
    };
    for (const QStringList &args : cases) {
        const Outcome r = fromGtfs(args);
        EXPECT_EQ(r.rc, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("hy3tool from-gtfs FEED --all OUTDIR"))) << r.err.toStdString();
    }
    // Must stand before the run below, which succeeds and creates the folder.
    EXPECT_FALSE(QFileInfo::exists(outDir));
    // Ticket numbering is for every route.
    EXPECT_EQ(fromGtfs({feedPath, all, outDir, QStringLiteral("--tickets"), QStringLiteral("stop")}).rc, 0);
}

} // namespace
