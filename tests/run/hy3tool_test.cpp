/*
 * Checks fare data conversion at two levels: the CSV functions called directly, and the hy3tool
 * program run as a separate process. Program tests mostly write an input file into the test's
 * folder, run a command on it and compare exit code, standard output and standard error. The exit
 * code is 0 on success, 1 when a file or its data is refused and 2 for a wrong command line. Input
 * bytes come from Hy3Bytes and routeOf, not from the fare file writer, so a mistake in the writer
 * cannot hide in the input.
 */
#include "hy3bytes.h"
#include "hy3toolprogram.h"
#include "support/hostilefiles.h"

#include "farecsv.h"
#include "hy3tool.h"

#include "run/farefile.h"
#include "run/farefileparser.h"

#include "mirekaversion.h"
#include "support/casename.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include <unistd.h>

using namespace mireka;
using mireka::test::Hy3Bytes;
using mireka::test::Hy3ToolProgram;
using mireka::test::readAll;
using mireka::test::routeOf;

namespace {

// The exact first line that toCsv writes: 152 names and a line feed. Column k is therefore field k
// + 2 of a line, which the column numbers in the expected errors rely on.
QByteArray header()
{
    QByteArray h = "Name,TicketNumber";
    for (int k = 1; k <= 150; ++k) {
        h += ",Column" + QByteArray::number(k);
    }
    return h + "\n";
}

TEST(FareCsv, RoundTripsNamesThatNeedQuoting)
{
    std::vector<StopRecord> records(3);
    records[0].Name = QStringLiteral("美礼香駅前");
    records[0].TicketNumber = 1;
    // The lowest and highest 16-bit values in the first and last column would show a lost sign or
    // a column list that is off by one.
    records[0].Columns[0] = -32768;
    records[0].Columns[149] = 32767;
    // A comma, quotes and a line break in one name: the whole field has to be quoted and its inner
    // quotes doubled. The ticket is left unset and is written as 0.
    records[1].Name = QStringLiteral("A,\"B\"\nC");
    records[2].Name = QStringLiteral(" 前後に空白 ");
    const QByteArray csv = farecsv::toCsv(records);
    EXPECT_TRUE(csv.startsWith(header()));
    EXPECT_TRUE(csv.contains("\"A,\"\"B\"\"\nC\",0,"));
    const farecsv::ParseResult back = farecsv::fromCsv(csv);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.records, records);
}

TEST(FareCsv, AcceptsByteOrderMarkCrLfEmptyAndMissingFields)
{
    // Fields go by position: the empty fourth field of the first stop makes Column(2) 0, and 180
    // still lands in Column(3). The blank line makes no record, and the second stop ends after its
    // ticket, so its last column reads 0.
    const QByteArray csv =
        "\xEF\xBB\xBF" + header().replace("\n", "\r\n") + "桜橋,3,170,,180\r\n\r\n\"市役所前\",4\r\n";
    const farecsv::ParseResult r = farecsv::fromCsv(csv);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0].Name, QStringLiteral("桜橋"));
    EXPECT_EQ(r.records[0].Column(1), 170);
    EXPECT_EQ(r.records[0].Column(2), 0);
    EXPECT_EQ(r.records[0].Column(3), 180);
    EXPECT_EQ(r.records[1].TicketNumber, 4);
    EXPECT_EQ(r.records[1].Column(150), 0);
}

struct CsvErrorCase {
    QByteArray body; // after the header
    QString error;
};

void PrintTo(const CsvErrorCase &c, std::ostream *os)
{
    *os << c.error.left(40).toStdString();
}

class FareCsvRefuses : public ::testing::TestWithParam<CsvErrorCase>
{};

TEST_P(FareCsvRefuses, NamesLineAndColumn)
{
    const farecsv::ParseResult r = farecsv::fromCsv(header() + GetParam().body);
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_TRUE(r.records.empty() || !r.ok());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FareCsvRefuses,
    ::testing::Values(
        CsvErrorCase{
            "A,1\nB,2,40000\n",
            QStringLiteral(
                "line 3, column 3 (Column1): \"40000\" does not fit the field (a whole number from -32768 to 32767)")},
        CsvErrorCase{"A,-32769\n",
                     QStringLiteral("line 2, column 2 (TicketNumber): \"-32769\" does not fit the field (a whole "
                                    "number from -32768 to 32767)")},
        CsvErrorCase{"A,1,2,1.5\n", QStringLiteral("line 2, column 4 (Column2): \"1.5\" is not a whole number")},
        CsvErrorCase{"A,1,x\n", QStringLiteral("line 2, column 3 (Column1): \"x\" is not a whole number")},
        CsvErrorCase{
            "\"two\nlines\",1\nCafé ä,2\n",
            QStringLiteral(
                "line 4, column 1 (Name): the name \"Café ä\" has characters that code page 932 cannot hold: éä")},
        CsvErrorCase{
            "Bus 🚌,2\n",
            QStringLiteral(
                "line 2, column 1 (Name): the name \"Bus 🚌\" has characters that code page 932 cannot hold: 🚌")},
        CsvErrorCase{"\"open,1\n", QStringLiteral("line 2: a quoted field is not closed")},
        CsvErrorCase{"", QStringLiteral("no stops: the file has only the header")}),
    ::mireka::test::PrintedName());

TEST(FareCsv, RefusesTooManyFieldsButNotTrailingEmptyOnes)
{
    // Name, ticket and 150 columns make 152 fields. Two more empty fields lose nothing and are let
    // through, while a 7 in field 153 has no place to go and is refused with its column number.
    QByteArray line = "A,1";
    for (int k = 0; k < 150; ++k) {
        line += ",5";
    }
    EXPECT_TRUE(farecsv::fromCsv(header() + line + ",,\nB,2\n").ok());
    EXPECT_EQ(
        farecsv::fromCsv(header() + line + ",7\n").error,
        QStringLiteral("line 2, column 153: a stop has at most 152 fields (Name, TicketNumber, Column1..Column150)"));
}

TEST(FareCsv, RefusesMoreStopsThanTheTableHoldsAndAMissingHeader)
{
    QByteArray body;
    for (int r = 1; r <= 302; ++r) {
        body += "S,1\n";
    }
    EXPECT_EQ(farecsv::fromCsv(header() + body).error,
              QStringLiteral("line 303: more than 301 stops; the fare table holds at most 301"));
    // A file that begins with a stop has to be refused, or that stop would be lost as the header.
    EXPECT_EQ(farecsv::fromCsv("A,1\nB,2\n").error,
              QStringLiteral("line 1: the first line must be the header (Name,TicketNumber,Column1,...,Column150 "
                             "or 名前,整理券番号,列1,...,列150)"));
}

TEST(FareCsv, WarnsAboutARouteThatCanNeverBeSet)
{
    // A start section must be below the number of stops (5 stops allow 1 to 4), so a route of one
    // stop leaves no start at all. The file is still well formed, so ok() holds and the text comes
    // as a warning.
    const farecsv::ParseResult r = farecsv::fromCsv(header() + "A,1\n");
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.warning.isEmpty());
}

// The checked-in sample files are exactly what their CSV sources make, and
// each can be set from its intended start sections.
struct SampleCase {
    const char *route;
    int stops;
    std::vector<int> startSections;
};

void PrintTo(const SampleCase &c, std::ostream *os)
{
    *os << "route " << c.route;
}

class Samples : public ::testing::TestWithParam<SampleCase>
{};

// Ties the two sample formats together: the CSV must make the checked-in .hy3 byte for byte,
// writing the parsed records back must give the same CSV, and the .hy3 must load from each listed
// start. A change to either format needs the samples made again.
TEST_P(Samples, MatchTheirSourcesAndLoad)
{
    const SampleCase c = GetParam();
    const QString base = QStringLiteral(MIREKA_SAMPLES_DIR "/") + QString::fromLatin1(c.route);
    const farecsv::ParseResult parsed = farecsv::fromCsv(readAll(base + QStringLiteral(".csv")));
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const QByteArray hy3 = readAll(base + QStringLiteral(".hy3"));
    EXPECT_EQ(farefile::write(parsed.records).bytes, hy3) << "run samples/remake";
    EXPECT_EQ(farecsv::toCsv(parsed.records), readAll(base + QStringLiteral(".csv")));
    for (int start : c.startSections) {
        const farefile::LoadResult r = farefile::readFareFile(base + QStringLiteral(".hy3"), start);
        EXPECT_TRUE(r.ok()) << c.route << " from " << start << ": " << r.message.toStdString();
        EXPECT_EQ(static_cast<int>(r.records.size()), c.stops);
    }
    // Fares grow along the route: the fare from ticket 1 never falls.
    for (std::size_t i = 1; i < parsed.records.size(); ++i) {
        EXPECT_GE(parsed.records[i].Column(1), parsed.records[i - 1].Column(1)) << "row " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Samples,
                         ::testing::Values(SampleCase{"12", 12, {1, 5}}, SampleCase{"101", 25, {1, 10}},
                                           SampleCase{"305", 40, {1, 11, 21}}),
                         ::mireka::test::PrintedName());

// A new user finds the tool: the start command builds it and the README,
// which opens with its title and the two commands, says where it is.
TEST(Hy3ToolForUsers, StartBuildsItAndTheReadmeSaysWhere)
{
    const QString source = QStringLiteral(MIREKA_SAMPLES_DIR "/..");
    const QStringList readme = QString::fromUtf8(readAll(source + QStringLiteral("/README.md"))).split(u'\n');
    ASSERT_GE(readme.size(), 5);
    EXPECT_EQ(readme[0], QStringLiteral("# Mireka"));
    EXPECT_EQ(readme[1], QString());
    EXPECT_TRUE(readme[2].startsWith(QStringLiteral("    scripts/start "))) << readme[2].toStdString();
    EXPECT_TRUE(readme[3].startsWith(QStringLiteral("    scripts/test "))) << readme[3].toStdString();
    EXPECT_EQ(readme[4], QString());
    EXPECT_TRUE(readme.join(u'\n').contains(QStringLiteral("`build/app/tools/hy3tool/hy3tool`")));

    const QStringList start = QString::fromUtf8(readAll(source + QStringLiteral("/scripts/start"))).split(u'\n');
    const auto programs = std::find_if(start.cbegin(), start.cend(), [](const QString &line) {
        return line.startsWith(QStringLiteral("programs=("));
    });
    ASSERT_NE(programs, start.cend());
    // The line is cut at blanks and brackets and compared word by word, so a longer name that
    // merely contains hy3tool does not count.
    EXPECT_TRUE(programs->split(QRegularExpression(QStringLiteral("[ ()]"))).contains(QStringLiteral("hy3tool")))
        << programs->toStdString();
}

// samples/remake, run on a copy of the samples, makes every route's file
// again and takes the broadcast files beside them for what they are.
TEST_F(Hy3ToolProgram, SampleRemakeMakesEveryRoute)
{
    const QDir samples(QStringLiteral(MIREKA_SAMPLES_DIR));
    const QDir copy(dir.filePath(QStringLiteral("samples")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("samples")));
    // The .hy3 files are not copied, so those found after the run were made by the script.
    const QStringList sources = samples.entryList({QStringLiteral("*.csv"), QStringLiteral("remake")}, QDir::Files);
    ASSERT_TRUE(sources.contains(QStringLiteral("101tp.csv")));
    for (const QString &name : sources) {
        ASSERT_TRUE(QFile::copy(samples.filePath(name), copy.filePath(name))) << name.toStdString();
    }
    // In the shell line $0 is the tool and $1 the first argument; HY3TOOL hands the script the
    // program under test.
    const Result r = shell(QStringLiteral("HY3TOOL=\"$0\" exec \"$1\""), {copy.filePath(QStringLiteral("remake"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char *route : {"12", "101", "305"}) {
        const QString name = QString::fromLatin1(route) + QStringLiteral(".hy3");
        EXPECT_EQ(readAll(copy.filePath(name)), readAll(samples.filePath(name))) << route;
    }
    // The list is exact, so a 101tp.hy3 made from the broadcast file would show here. Names are
    // sorted as text, which puts 101 before 12.
    EXPECT_EQ(copy.entryList({QStringLiteral("*.hy3")}, QDir::Files),
              (QStringList{QStringLiteral("101.hy3"), QStringLiteral("12.hy3"), QStringLiteral("305.hy3")}));
    for (const QString &name : sources) {
        EXPECT_EQ(readAll(copy.filePath(name)), readAll(samples.filePath(name))) << name.toStdString();
    }
}

TEST_F(Hy3ToolProgram, CheckReportsStopsOrTheRouteSettingsMessage)
{
    const QString five = write(QStringLiteral("5.hy3"), routeOf(5));
    Result r = tool({QStringLiteral("check"), five});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "OK: 5 stops\n");
    r = tool({QStringLiteral("check"), five, QStringLiteral("4")});
    EXPECT_EQ(r.exitCode, 0);
    r = tool({QStringLiteral("check"), five, QStringLiteral("5")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.\n"));
    r = tool({QStringLiteral("check"), dir.filePath(QStringLiteral("none.hy3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("指定した系統のデータがありません...\n"));
    EXPECT_EQ(r.err,
              "hy3tool: cannot read " + dir.filePath(QStringLiteral("none.hy3")).toUtf8()
                  + ": No such file or directory\n");
    r = tool({QStringLiteral("check"), write(QStringLiteral("0.hy3"), Hy3Bytes().count(0).bytes())});
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...\n"));
    // The count takes 2 bytes and each record here 306: 2 for the name's length, 2 for the name, 2
    // for the ticket and 300 for the columns. Record 2 thus starts at byte 308 and its columns at
    // 314, and a cut at 400 leaves 43 of the 150. Hence the message about the columns of record 2
    // of 3.
    r = tool({QStringLiteral("check"), write(QStringLiteral("cut.hy3"), routeOf(3).left(400))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("ファイルが途中で終わっています。第2レコード（全3件）のデータ列が欠けています。\n"));
}

TEST_F(Hy3ToolProgram, ConvertsBothWays)
{
    // The bytes are 美礼香 in code page 932 and come out as UTF-8 in the CSV, so the trip passes
    // through both encodings. Columns not given are 0, and the way back must rebuild the same
    // bytes.
    const QString hy3 =
        write(QStringLiteral("in.hy3"),
              Hy3Bytes().count(2).record("\x94\xfc\x97\xe7\x8d\x81", 1, {170, -1}).record("B", 2).bytes());
    Result r = tool({QStringLiteral("to-csv"), hy3});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(header() + "美礼香,1,170,-1,0,"));
    const QString csv = write(QStringLiteral("out.csv"), r.out);
    const QString back = dir.filePath(QStringLiteral("back.hy3"));
    r = tool({QStringLiteral("from-csv"), csv, back});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(back), readAll(hy3));
}

TEST_F(Hy3ToolProgram, FromCsvRefusesAndWritesNothing)
{
    // Fields 3 and 4 of the bad line are empty and draw no complaint; 99999 is field 5, which is
    // Column3. The stop before it is good, yet no file holding just that stop may be left.
    const QString csv = write(QStringLiteral("bad.csv"), header() + "A,1\nB,2,,,99999\n");
    const QString out = dir.filePath(QStringLiteral("bad.hy3"));
    const Result r = tool({QStringLiteral("from-csv"), csv, out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("line 3, column 5 (Column3): \"99999\" does not fit the field")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// check and to-csv read the fare file as the route setting does: a file of
// the wrong kind or size is answered at once, and to-csv writes no CSV.
TEST_F(Hy3ToolProgram, HostileFilesAreRefusedAtOnce)
{
    for (const test::HostileKind kind : test::HostileKinds) {
        SCOPED_TRACE(test::hostileKindName(kind));
        const QString path = dir.filePath(QString::fromLatin1(test::hostileKindName(kind)) + QStringLiteral(".hy3"));
        ASSERT_TRUE(test::makeHostileFile(path, kind));
        // check gives its answer on standard output even when it refuses the file. to-csv has to
        // keep that stream empty on failure, since it carries the CSV itself and may be redirected
        // into a file.
        const Result check = tool({QStringLiteral("check"), path});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_FALSE(check.out.isEmpty());
        const Result csv = tool({QStringLiteral("to-csv"), path});
        if (kind == test::HostileKind::Empty) {
            continue; // a file that can be read: a route of no stops
        }
        EXPECT_EQ(csv.exitCode, 1);
        EXPECT_TRUE(csv.out.isEmpty());
        EXPECT_TRUE(csv.err.startsWith("hy3tool: cannot read ")) << csv.err.toStdString();
    }
}

TEST_F(Hy3ToolProgram, WrongArgumentsShowUsage)
{
    // An unknown command, no command at all, and --help with a word after it: help is given when
    // it stands alone.
    for (const QStringList &args : {QStringList{QStringLiteral("convert")}, QStringList{},
                                    QStringList{QStringLiteral("--help"), QStringLiteral("check")}}) {
        const Result r = tool(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("usage: hy3tool check FILE [START]")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Asking for help is not a mistake: the help goes to standard output.
TEST_F(Hy3ToolProgram, HelpAndVersionGoToStandardOutput)
{
    for (const char *ask : {"--help", "-h", "help"}) {
        const Result r = tool({QString::fromLatin1(ask)});
        EXPECT_EQ(r.exitCode, 0) << ask;
        EXPECT_EQ(QString::fromUtf8(r.out), hy3tool::helpText()) << ask;
        EXPECT_TRUE(r.err.isEmpty()) << ask;
    }
    // The loop above compares the output with this same text, so a wrong text would pass there;
    // the parts below pin what it has to say.
    const QString help = hy3tool::helpText();
    for (const char *part : {"Name,TicketNumber,Column1,Column2,...,Column150", "START is the start section",
                             "at most 301 stops", "-32768 to 32767"}) {
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
    }
    const Result r = tool({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("hy3tool (Mireka) " MIREKA_VERSION "\n"));
}

struct StartCase {
    const char *start;
    int exitCode; // 2: refused as a wrong command line
    const char *out;
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << "START '" << c.start << "'";
}

class Hy3ToolStart : public Hy3ToolProgram, public ::testing::WithParamInterface<StartCase>
{};

// Exit codes 0 and 1 are answers about the file and go to standard output. With 2 the file is not
// answered for: standard output stays empty, and the reason and usage go to standard error.
TEST_P(Hy3ToolStart, IsAWholeNumberOfAtLeastOne)
{
    const StartCase c = GetParam();
    const Result r =
        tool({QStringLiteral("check"), write(QStringLiteral("5.hy3"), routeOf(5)), QString::fromUtf8(c.start)});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8(c.out));
    if (c.exitCode == 2) {
        EXPECT_TRUE(r.err.startsWith("hy3tool: START must be a whole number of at least 1 (the start section), not '"
                                     + QByteArray(c.start) + "'\nusage: "))
            << r.err.toStdString();
    }
}

const char *const SectionBeyondData =
    "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.\n";

// The route has 5 stops, so 4 is the last good start. Leading zeros are allowed, but zero itself,
// signs, blanks and the full-width １ are not. 99999999999999999999 is more than a 64-bit integer
// can hold and must still be answered as a start beyond the data, not as a wrong command line.
INSTANTIATE_TEST_SUITE_P(Cases, Hy3ToolStart,
                         ::testing::Values(StartCase{"1", 0, "OK: 5 stops\n"}, StartCase{"4", 0, "OK: 5 stops\n"},
                                           StartCase{"0004", 0, "OK: 5 stops\n"}, StartCase{"5", 1, SectionBeyondData},
                                           StartCase{"99999999999999999999", 1, SectionBeyondData},
                                           StartCase{"0", 2, ""}, StartCase{"000", 2, ""}, StartCase{"", 2, ""},
                                           StartCase{"-1", 2, ""}, StartCase{"+1", 2, ""}, StartCase{"1.5", 2, ""},
                                           StartCase{"2x", 2, ""}, StartCase{" 1", 2, ""}, StartCase{"abc", 2, ""},
                                           StartCase{"１", 2, ""}),
                         ::mireka::test::PrintedName());

// A file that cannot be read gets the board's message, then which file and why.
TEST_F(Hy3ToolProgram, CheckNamesTheFileAndWhyItCannotBeRead)
{
    struct Case {
        QString path;
        QByteArray cause;
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.hy3")));
    // QFile::link is called on the target and given the link's name second, so this link leads to
    // itself; the next one leads to a name that does not exist.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("loop.hy3")), dir.filePath(QStringLiteral("loop.hy3"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling.hy3"))));
    const Case cases[] = {
        {dir.filePath(QStringLiteral("none.hy3")), "No such file or directory"},
        {dir.filePath(QStringLiteral("none/12.hy3")), "No such file or directory"},
        {dir.filePath(QStringLiteral("folder.hy3")), "it is a folder, not a file"},
        {dir.filePath(QStringLiteral("loop.hy3")), "Too many levels of symbolic links"},
        {dir.filePath(QStringLiteral("dangling.hy3")), "No such file or directory"},
    };
    // Standard output is compared with what readFareFile answers in this process, so the program
    // and the library cannot drift apart. Standard error adds the path and the cause.
    for (const Case &c : cases) {
        const Result r = tool({QStringLiteral("check"), c.path});
        EXPECT_EQ(r.exitCode, 1) << c.path.toStdString();
        // The board's own message: missing data for what is not there, the
        // open failure (message 4) for a loop of links.
        EXPECT_EQ(QString::fromUtf8(r.out), farefile::readFareFile(c.path, 1).message + u'\n') << c.path.toStdString();
        if (!c.path.endsWith(QStringLiteral("loop.hy3"))) {
            EXPECT_EQ(QString::fromUtf8(r.out), farefile::MessageMissing + u'\n') << c.path.toStdString();
        }
        EXPECT_EQ(r.err, "hy3tool: cannot read " + c.path.toUtf8() + ": " + c.cause + "\n");
    }
}

TEST_F(Hy3ToolProgram, CheckNamesAFileItMayNotRead)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "every file can be read as root";
    }
    const QString path = write(QStringLiteral("secret.hy3"), routeOf(3));
    // The file is there and holds good data, so the missing read permission is what the refusal
    // must come from.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const Result r = tool({QStringLiteral("check"), path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("ファイルを開けません。")) << r.out.toStdString();
    EXPECT_EQ(r.err, "hy3tool: cannot read " + path.toUtf8() + ": Permission denied\n");
}

// Names made on systems of another encoding: the bytes are the name.
TEST_F(Hy3ToolProgram, FileNamesThatAreNotUtf8AreUsedAsGiven)
{
    // "\x82\xa0" is あ in Shift_JIS and not UTF-8.
    const QString script = QStringLiteral("cd \"$1\" || exit 9\n"
                                          "sjis=$(printf '\\202\\240')\n"
                                          "\"$0\" check \"$sjis.hy3\" || exit 11\n"
                                          "\"$0\" to-csv \"$sjis.hy3\" > \"$sjis.csv\" || exit 12\n"
                                          "\"$0\" from-csv \"$sjis.csv\" \"$sjis-2.hy3\" || exit 13\n"
                                          "cmp \"$sjis.hy3\" \"$sjis-2.hy3\" || exit 14\n");
    // These are the two bytes the script builds from octal 202 and 240. The file is made with
    // fopen so that its name reaches the system without passing through a QString. Each step of
    // the script has its own exit code: 12, for example, points to to-csv and 14 to a difference
    // between the files.
    const QByteArray name = QByteArray("\x82\xa0", 2);
    {
        const QByteArray path = dir.path().toUtf8() + '/' + name + ".hy3";
        FILE *file = std::fopen(path.constData(), "wb");
        ASSERT_NE(file, nullptr);
        const QByteArray bytes = routeOf(4);
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file),
                  static_cast<size_t>(bytes.size()));
        std::fclose(file);
    }
    const Result r = shell(script, {dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(r.out.startsWith("OK: 4 stops\n")) << r.out.toStdString();
    // Messages show such a name as best they can.
    const Result missing = shell(QStringLiteral("exec \"$0\" check \"$(printf '\\377')x.hy3\""));
    // Octal 377 is the byte 0xFF, which cannot occur in UTF-8. The message shows it as U+FFFD, the
    // bytes EF BF BD.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "hy3tool: cannot read \xEF\xBF\xBDx.hy3: No such file or directory\n");
}

} // namespace
