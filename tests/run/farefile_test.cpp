/*
 * Writes route files into a temporary folder, loads them with LoadFareFile and checks the
 * FareTable and the messages shown. A load either replaces the table's content and shows nothing,
 * or returns false, shows one message and leaves the table as it was. Tests of that second outcome
 * load a good route first, then a bad file over it. The fake modal host keeps collecting messages,
 * so a loop that checks one message per load has to clear the list before each. The last group
 * checks only how a path is put together.
 */
#include "hy3bytes.h"
#include "support/fakemodalhost.h"
#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include "platform/modalhost.h"
#include "run/farefile.h"
#include "run/faretable.h"
#include "support/casename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace mireka;
using mireka::test::FakeModalHost;
using mireka::test::Hy3Bytes;
using mireka::test::routeOf;

namespace {

// GoogleTest builds a new fixture for each test, so table and messages start fresh, and
// QTemporaryDir removes the written files with it.
class FareFileLoad : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes) { return test::writeTestFile(dir, name, bytes); }

    // The one message shown: OK only, no icon, the program's title as caption.
    QString onlyMessage() const
    {
        // EXPECT, not ASSERT: a fatal assertion returns without a value and won't compile in a
        // function returning QString. The check for an empty list below is what keeps front() from
        // being called on nothing.
        EXPECT_EQ(modal.messages.size(), 1u);
        if (modal.messages.empty()) {
            return {};
        }
        const MessageRequest &m = modal.messages.front();
        EXPECT_TRUE(m.caption.isEmpty());
        // The request leaves its caption empty; effectiveCaption() turns that into the program's
        // title.
        EXPECT_EQ(effectiveCaption(m), programTitle());
        EXPECT_EQ(m.icon, MessageIcon::None);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        return m.text;
    }

    static int openFileCount()
    {
        // On Linux this folder has one entry per open descriptor of the process. QDir::System also
        // lists those that lead to something other than a plain file. Listing may itself hold a
        // descriptor, so compare two results of this function and don't rely on the number alone.
        return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    }

    QTemporaryDir dir;
    FareTable table;
    FakeModalHost modal;
};

TEST_F(FareFileLoad, LoadsAllRowsAndSetsStopCount)
{
    const QString path = write(QStringLiteral("301.hy3"), routeOf(301));
    // Section 300 is the highest start that 301 stops allow, as the start has to be below the
    // count.
    ASSERT_TRUE(LoadFareFile(table, modal, path, 300));
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(table.StopCount(), 301);
    EXPECT_EQ(table.Row(1).Name, QStringLiteral("S1"));
    EXPECT_EQ(table.Row(301).Name, QStringLiteral("S301"));
    EXPECT_EQ(table.Row(301).TicketNumber, 301);
    // routeOf gives column k of stop r the value r * 100 + k, so this one holds 30250, still
    // within qint16. Reading from a neighbouring row or column would show as a different number.
    EXPECT_EQ(table.Row(301).Column(150), 30100 + 150);
    EXPECT_EQ(table.Row(17).Column(30), 1700 + 30);
}

// Message per failure, word for word; none of them touches the route in force.
struct MessageCase {
    const char *what;
    QByteArray bytes; // empty with missing: no file at all
    // Decides over bytes: when set, nothing is written and the path loaded doesn't exist.
    bool missing;
    int startSection;
    // Only the beginning of the text shown; the lines added after it are checked apart.
    QString message;
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// MessageCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const MessageCase &c, std::ostream *os)
{
    *os << c.what;
}

// WithParamInterface rather than TestWithParam, because FareFileLoad already derives from
// ::testing::Test and a second such base would be ambiguous.
class FareFileMessages : public FareFileLoad, public ::testing::WithParamInterface<MessageCase>
{};

TEST_P(FareFileMessages, ShowsTheMessageAndKeepsTheRouteInForce)
{
    const MessageCase c = GetParam();
    // This load must show no message, since onlyMessage() below expects one in total for both
    // loads.
    ASSERT_TRUE(LoadFareFile(table, modal, write(QStringLiteral("20.hy3"), routeOf(20)), 1));
    ASSERT_EQ(table.StopCount(), 20);
    const QString path =
        c.missing ? dir.filePath(QStringLiteral("missing.hy3")) : write(QStringLiteral("bad.hy3"), c.bytes);

    EXPECT_FALSE(LoadFareFile(table, modal, path, c.startSection)) << c.what;
    // The message word for word, then on lines of its own what else the
    // operator needs, last the file (the whole of those lines below).
    const QString shown = onlyMessage();
    // The fixed text, a line break straight after it and the file line at the end are checked one
    // by one. Lines in between, such as the range of valid sections, are left to
    // MessagesNameTheFileAndTheSectionsThereAre.
    EXPECT_EQ(shown.left(c.message.size()), c.message) << c.what;
    EXPECT_EQ(shown.mid(c.message.size(), 2), QStringLiteral("\r\n")) << c.what;
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\r\n  ファイル：") + path)) << shown.toStdString();
    EXPECT_EQ(table.StopCount(), 20);
    EXPECT_EQ(table.Row(20).Name, QStringLiteral("S20"));
    EXPECT_EQ(table.Row(20).Column(1), 2001);
    // Row 21 is the first beyond the 20 stops; a name here would mean that a refused file had been
    // partly copied in.
    EXPECT_TRUE(table.Row(21).Name.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.hy3")))) << "the test open creates no file";
}

// Counts 1, 5 with section 5, and -3 all break the rule start < count; 0 has its own message. The
// cut file keeps 2 + 306 * 9 + 100 = 2856 bytes: nine whole records, then 7 bytes for the tenth's
// name length, "S10" and ticket number, and 93 of its 300 column bytes. After the name length of
// -1 come 700 zero bytes, more than two records with empty names need, so the file's end can't be
// the cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, FareFileMessages,
    ::testing::Values(
        MessageCase{"missing file", {}, true, 1, QStringLiteral("指定した系統のデータがありません...")},
        MessageCase{"N = 0", Hy3Bytes().count(0).bytes(), false, 1,
                    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        MessageCase{"empty file", QByteArray(), false, 1,
                    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        MessageCase{
            "N = 1", routeOf(1), false, 1,
            QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.")},
        MessageCase{
            "N = 5, section 5", routeOf(5), false, 5,
            QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.")},
        MessageCase{
            "N negative", Hy3Bytes().count(-3).bytes(), false, 1,
            QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.")},
        MessageCase{"N = 302", routeOf(302), false, 1,
                    QStringLiteral("インデックスが有効範囲にありません。データの数 302 は上限の 301 を超えています。")},
        MessageCase{"cut short", routeOf(10).left(2 + 306 * 9 + 100), false, 1,
                    QStringLiteral("ファイルが途中で終わっています。第10レコード（全10件）のデータ列が欠けています。")},
        MessageCase{"negative name length", Hy3Bytes().count(2).int16(-1).raw(QByteArray(700, '\0')).bytes(), false, 1,
                    QStringLiteral("第1レコード（全2件）の停留所名の長さ（-1）が負の値です。")}),
    ::mireka::test::PrintedName());

// What a message adds to its text: the file, and for a section past the end
// the sections the route has.
TEST_F(FareFileLoad, MessagesNameTheFileAndTheSectionsThereAre)
{
    const QString missing = dir.filePath(QStringLiteral("305.hy3"));
    const QString missingText = QStringLiteral("指定した系統のデータがありません...");
    const QString beyondText =
        QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
    struct Case {
        const char *what;
        QString path;
        int startSection;
        QString text;
    };
    const QString five = write(QStringLiteral("5.hy3"), routeOf(5));
    const QString one = write(QStringLiteral("1.hy3"), routeOf(1));
    const QString none = write(QStringLiteral("0.hy3"), Hy3Bytes().count(0).bytes());
    // The highest section is the count less one: 5 stops give 1～4, while a single stop gives no
    // range at all and gets a wording of its own.
    const Case cases[] = {
        {"missing", missing, 1, missingText + QStringLiteral("\r\n  ファイル：") + missing},
        {"no data", none, 1,
         QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...\r\n  ファイル：") + none},
        {"section 5 of 5 stops", five, 5,
         beyondText + QStringLiteral("\r\n  この系統で設定できる区間は1～4です（データの数：5）.\r\n  ファイル：")
             + five},
        {"one stop", one, 1,
         beyondText + QStringLiteral("\r\n  この系統のデータの数は1です。設定できる区間はありません.\r\n  ファイル：")
             + one},
    };
    for (const Case &c : cases) {
        // Without this the second case would find two messages in the list and onlyMessage() would
        // fail.
        modal.messages.clear();
        EXPECT_FALSE(LoadFareFile(table, modal, c.path, c.startSection)) << c.what;
        EXPECT_EQ(onlyMessage(), c.text) << c.what;
    }
}

TEST_F(FareFileLoad, FiveRecordsLoadFromSectionFour)
{
    // The last section that 5 stops allow; section 5 of the same route is refused in the cases
    // above.
    EXPECT_TRUE(LoadFareFile(table, modal, write(QStringLiteral("5.hy3"), routeOf(5)), 4));
    EXPECT_EQ(table.StopCount(), 5);
}

TEST_F(FareFileLoad, ShorterRouteClearsTheRowsAboveIt)
{
    ASSERT_TRUE(LoadFareFile(table, modal, write(QStringLiteral("20.hy3"), routeOf(20)), 1));
    // The second argument adds 5 to the column values, so row 10, column 1 becomes 1006 instead of
    // 1001. That tells a row overwritten by the new route from one kept from the old.
    ASSERT_TRUE(LoadFareFile(table, modal, write(QStringLiteral("10.hy3"), routeOf(10, 5)), 1));
    EXPECT_EQ(table.StopCount(), 10);
    EXPECT_EQ(table.Row(10).Column(1), 5 + 1000 + 1);
    for (int r = 11; r <= FareTable::RowCount; ++r) {
        EXPECT_TRUE(table.Row(r).Name.isEmpty()) << r;
        EXPECT_EQ(table.Row(r).TicketNumber, 0) << r;
        EXPECT_EQ(table.Row(r).Columns, (std::array<qint16, 150>{})) << r;
    }
}

TEST_F(FareFileLoad, EmptyNameLoadsAsEmpty)
{
    // A name of length 0 takes no bytes between length and ticket number. Finding "B" in row 2
    // shows that reading went on at the right place.
    ASSERT_TRUE(LoadFareFile(
        table, modal, write(QStringLiteral("2.hy3"), Hy3Bytes().count(2).record("", 1).record("B", 2).bytes()), 1));
    EXPECT_TRUE(table.Row(1).Name.isEmpty());
    EXPECT_EQ(table.Row(2).Name, QStringLiteral("B"));
}

TEST_F(FareFileLoad, ClosesTheFileOnEveryPath)
{
    const int before = openFileCount();
    // One file that loads, then four that fail in different ways: section past the end, too many
    // records, no data, and a first record cut short in its columns.
    const QByteArray files[] = {routeOf(3), routeOf(1), routeOf(302), Hy3Bytes().count(0).bytes(), routeOf(3).left(50)};
    int i = 0;
    for (const QByteArray &bytes : files) {
        (void)LoadFareFile(table, modal, write(QStringLiteral("f%1.hy3").arg(i++), bytes), 1);
    }
    EXPECT_EQ(openFileCount(), before);
}

TEST_F(FareFileLoad, FindsTheFileIgnoringLetterCase)
{
    write(QStringLiteral("12.HY3"), routeOf(4));
    // The path asks for "12.hy3" while the folder holds "12.HY3", so on a case-sensitive file
    // system an exact match alone would find nothing.
    ASSERT_TRUE(LoadFareFile(table, modal, farefile::fareFilePath(dir.path(), QStringLiteral("12")), 1));
    EXPECT_EQ(table.StopCount(), 4);
}

TEST_F(FareFileLoad, ExactNameWinsOverOtherCase)
{
    // The two files differ in their number of stops, 4 and 6, so the count tells which one was
    // read.
    write(QStringLiteral("7.HY3"), routeOf(4));
    write(QStringLiteral("7.hy3"), routeOf(6));
    ASSERT_TRUE(LoadFareFile(table, modal, farefile::fareFilePath(dir.path(), QStringLiteral("7")), 1));
    EXPECT_EQ(table.StopCount(), 6);
}

TEST_F(FareFileLoad, AFolderOfThatNameIsMissingData)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("3.hy3")));
    EXPECT_FALSE(LoadFareFile(table, modal, dir.filePath(QStringLiteral("3.hy3")), 1));
    EXPECT_EQ(onlyMessage(),
              farefile::MessageMissing + QStringLiteral("\r\n  ファイル：") + dir.filePath(QStringLiteral("3.hy3")));
}

// Files of the wrong kind or size: answered at once, as a file that cannot
// be read (the failure's own description), a folder as no data, an empty
// file as a count of 0; the route in force stays.
struct HostileFareCase {
    test::HostileKind kind;
    QString message; // empty: the failure's own description, not one of 1 to 3
    // Compared only when message is empty, and then as a part of the text, not the whole.
    const char *describes; // a part of that description
};

const HostileFareCase kHostileFareCases[] = {
    {test::HostileKind::Fifo, {}, "通常のファイルではありません"},
    {test::HostileKind::Folder, farefile::MessageMissing, ""},
    {test::HostileKind::LinkLoop, {}, "ファイルを開けません"},
    {test::HostileKind::Oversize, {}, "ファイルが大きすぎます（上限は 9954373 バイトです）"},
    {test::HostileKind::Empty, farefile::MessageNoData, ""},
};

TEST_F(FareFileLoad, HostileFilesAreRefusedAndTheRouteStays)
{
    ASSERT_TRUE(LoadFareFile(table, modal, write(QStringLiteral("1.hy3"), routeOf(4)), 1));
    const int filesBefore = openFileCount();
    for (const HostileFareCase &c : kHostileFareCases) {
        SCOPED_TRACE(test::hostileKindName(c.kind));
        modal.messages.clear();
        // Named after its kind, so the cases don't get in each other's way in the shared folder.
        const QString path = dir.filePath(QString::fromLatin1(test::hostileKindName(c.kind)) + QStringLiteral(".hy3"));
        ASSERT_TRUE(test::makeHostileFile(path, c.kind));
        EXPECT_FALSE(LoadFareFile(table, modal, path, 1));
        const QString shown = onlyMessage();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.describes))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, c.message + QStringLiteral("\r\n  ファイル：") + path);
        }
        EXPECT_EQ(table.StopCount(), 4);
        EXPECT_EQ(table.Row(1).Name, QStringLiteral("S1"));
        EXPECT_EQ(openFileCount(), filesBefore);
    }
}

TEST_F(FareFileLoad, TheLargestPossibleFileLoadsAndOneByteMoreIsRefused)
{
    Hy3Bytes largest;
    largest.count(301);
    for (int r = 1; r <= 301; ++r) {
        largest.record(QByteArray(32767, 'A'), r);
    }
    // The bound is the count plus 301 records with the longest name a 16-bit length can state: 2 +
    // 301 * (2 + 32767 + 2 + 300) = 9954373 bytes. If the record layout or the row count changes,
    // this has to change with it.
    ASSERT_EQ(largest.size(), farefile::MaxFileBytes);
    ASSERT_TRUE(LoadFareFile(table, modal, write(QStringLiteral("big.hy3"), largest.bytes()), 1));
    EXPECT_EQ(table.StopCount(), 301);
    EXPECT_EQ(table.Row(301).Name.size(), 32767);

    // Bytes after the last record are ignored, but not beyond the bound.
    EXPECT_FALSE(LoadFareFile(table, modal, write(QStringLiteral("over.hy3"), largest.bytes() + "x"), 1));
    EXPECT_TRUE(onlyMessage().contains(QStringLiteral("大きすぎます")));
}

struct PathCase {
    QString folder;
    QString route;
    QString path;
};

void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << "folder '" << c.folder.toStdString() << "' route " << c.route.toStdString();
}

class FareFilePath : public ::testing::TestWithParam<PathCase>
{};

TEST_P(FareFilePath, BuildsFolderRouteAndExtension)
{
    EXPECT_EQ(farefile::fareFilePath(GetParam().folder, GetParam().route), GetParam().path);
}

// A trailing slash isn't doubled, and an empty folder gives a bare relative name rather than a
// path from the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, FareFilePath,
    ::testing::Values(PathCase{QStringLiteral("/data/fare"), QStringLiteral("7"), QStringLiteral("/data/fare/7.hy3")},
                      PathCase{QStringLiteral("/data/fare/"), QStringLiteral("7"), QStringLiteral("/data/fare/7.hy3")},
                      PathCase{QString(), QStringLiteral("12"), QStringLiteral("12.hy3")},
                      PathCase{QStringLiteral("rel"), QStringLiteral("0"), QStringLiteral("rel/0.hy3")}),
    ::mireka::test::PrintedName());

} // namespace
