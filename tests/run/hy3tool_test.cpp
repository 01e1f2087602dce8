#include "hy3bytes.h"

#include "farecsv.h"
#include "hy3tool.h"

#include "run/farefile.h"
#include "run/farefileparser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace mireka;
using mireka::test::Hy3Bytes;
using mireka::test::routeOf;

namespace {

QByteArray header()
{
    QByteArray h = "Name,TicketNumber";
    for (int k = 1; k <= 150; ++k) {
        h += ",Column" + QByteArray::number(k);
    }
    return h + "\n";
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FareCsv, RoundTripsNamesThatNeedQuoting)
{
    std::vector<StopRecord> records(3);
    records[0].Name = QStringLiteral("美礼香駅前");
    records[0].TicketNumber = 1;
    records[0].Columns[0] = -32768;
    records[0].Columns[149] = 32767;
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
    const QByteArray csv = "\xEF\xBB\xBF" + header().replace("\n", "\r\n") + "桜橋,3,170,,180\r\n\r\n\"市役所前\",4\r\n";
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

class FareCsvRefuses : public ::testing::TestWithParam<CsvErrorCase> {};

TEST_P(FareCsvRefuses, NamesLineAndColumn)
{
    const farecsv::ParseResult r = farecsv::fromCsv(header() + GetParam().body);
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_TRUE(r.records.empty() || !r.ok());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FareCsvRefuses,
    ::testing::Values(
        CsvErrorCase{"A,1\nB,2,40000\n",
                     QStringLiteral("line 3, column 3 (Column1): \"40000\" does not fit the field (a whole number from -32768 to 32767)")},
        CsvErrorCase{"A,-32769\n",
                     QStringLiteral("line 2, column 2 (TicketNumber): \"-32769\" does not fit the field (a whole number from -32768 to 32767)")},
        CsvErrorCase{"A,1,2,1.5\n", QStringLiteral("line 2, column 4 (Column2): \"1.5\" is not a whole number")},
        CsvErrorCase{"A,1,x\n", QStringLiteral("line 2, column 3 (Column1): \"x\" is not a whole number")},
        CsvErrorCase{"\"two\nlines\",1\nCafé ä,2\n",
                     QStringLiteral("line 4, column 1 (Name): the name \"Café ä\" has characters that code page 932 cannot hold: éä")},
        CsvErrorCase{"Bus 🚌,2\n",
                     QStringLiteral("line 2, column 1 (Name): the name \"Bus 🚌\" has characters that code page 932 cannot hold: 🚌")},
        CsvErrorCase{"\"open,1\n", QStringLiteral("line 2: a quoted field is not closed")},
        CsvErrorCase{"", QStringLiteral("no stops: the file has only the header")}));

TEST(FareCsv, RefusesTooManyFieldsButNotTrailingEmptyOnes)
{
    QByteArray line = "A,1";
    for (int k = 0; k < 150; ++k) {
        line += ",5";
    }
    EXPECT_TRUE(farecsv::fromCsv(header() + line + ",,\nB,2\n").ok());
    EXPECT_EQ(farecsv::fromCsv(header() + line + ",7\n").error,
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
    EXPECT_EQ(farecsv::fromCsv("A,1\nB,2\n").error,
              QStringLiteral("line 1: the first line must be the header (Name,TicketNumber,Column1,...,Column150 "
                             "or 名前,整理券番号,列1,...,列150)"));
}

TEST(FareCsv, WarnsAboutARouteThatCanNeverBeSet)
{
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

class Samples : public ::testing::TestWithParam<SampleCase> {};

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
        EXPECT_TRUE(r.ok) << c.route << " from " << start << ": " << r.message.toStdString();
        EXPECT_EQ(static_cast<int>(r.records.size()), c.stops);
    }
    // Fares grow along the route: the fare from ticket 1 never falls.
    for (std::size_t i = 1; i < parsed.records.size(); ++i) {
        EXPECT_GE(parsed.records[i].Column(1), parsed.records[i - 1].Column(1)) << "row " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Samples,
                         ::testing::Values(SampleCase{"12", 12, {1, 5}}, SampleCase{"101", 25, {1, 10}},
                                           SampleCase{"305", 40, {1, 11, 21}}));

// The built program, as people run it.
class Hy3ToolProgram : public ::testing::Test
{
protected:
    struct Result {
        int exitCode;
        QByteArray out, err;
    };
    Result tool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(HY3TOOL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
};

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
    r = tool({QStringLiteral("check"), write(QStringLiteral("0.hy3"), Hy3Bytes().count(0).bytes())});
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...\n"));
    r = tool({QStringLiteral("check"), write(QStringLiteral("cut.hy3"), routeOf(3).left(400))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("ファイルが途中で終わっています。第2レコード（全3件）のデータ列が欠けています。\n"));
}

TEST_F(Hy3ToolProgram, ConvertsBothWays)
{
    const QString hy3 = write(QStringLiteral("in.hy3"), Hy3Bytes().count(2).record("\x94\xfc\x97\xe7\x8d\x81", 1, {170, -1}).record("B", 2).bytes());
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
    const QString csv = write(QStringLiteral("bad.csv"), header() + "A,1\nB,2,,,99999\n");
    const QString out = dir.filePath(QStringLiteral("bad.hy3"));
    const Result r = tool({QStringLiteral("from-csv"), csv, out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("line 3, column 5 (Column3): \"99999\" does not fit the field")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(Hy3ToolProgram, WrongArgumentsShowUsage)
{
    const Result r = tool({QStringLiteral("convert")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith("usage: hy3tool check FILE [START]"));
}

} // namespace
