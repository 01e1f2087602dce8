// The broadcast data file reader: the fields of one line, whole files and
// the file name of a route.
#include "sound/broadcastfile.h"

#include "reslib/cp932.h"
#include "support/hostilefiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace mireka {
namespace {

// One line of input and the row it must give. When ok is false, text, step and sound are never
// compared, so those entries hold only fillers.
struct LineCase {
    const char *name;
    const char *line; // UTF-8 here, written in code page 932
    bool ok;
    const char *text;
    qint16 step;
    qint16 sound;
};

// Each entry pins one parsing rule. The pair 1.5 and 2.5 tells rounding modes apart: both give 2
// with half to even, while half up would give 3 for the second. In ソ the second code page 932 byte
// is 0x5C, the ASCII backslash, which must not act as an escape. 40000 is a valid number but lies
// above 32767, so the line fails instead of wrapping round.
const LineCase lineCases[] = {
    {"plain", "次は、市役所前です。,1,2", true, "次は、市役所前です。", 1, 2},
    {"quoted text keeps its commas", "\"次は,中央駅,です\",0,3", true, "次は,中央駅,です", 0, 3},
    {"leading blanks skipped, blanks inside quotes kept", "   \"  発車します\",  1,\t 3", true, "  発車します", 1, 3},
    {"blanks after an unquoted field dropped", "終点です  ,1  ,2  ", true, "終点です", 1, 2},
    {"text after a closing quote ignored", "\"次は\"余り,1,1", true, "次は", 1, 1},
    {"empty flags read 0", "案内,,", true, "案内", 0, 0},
    {"empty text", ",1,0", true, "", 1, 0},
    {"16-bit limits", "案内,-32768,32767", true, "案内", -32768, 32767},
    {"fractions round half to even", "案内,1.5,2.5", true, "案内", 2, 2},
    {"fields after the third ignored", "案内,1,2,余り,9", true, "案内", 1, 2},
    {"trail byte 0x5C inside text", "ソフト表示,0,0", true, "ソフト表示", 0, 0},
    {"flag missing", "案内,1", false, "", 0, 0},
    {"no flags", "案内", false, "", 0, 0},
    {"flag not a number", "案内,x,1", false, "", 0, 0},
    {"flag beyond 16 bits", "案内,1,40000", false, "", 0, 0},
    {"sign only", "案内,-,1", false, "", 0, 0},
    {"quote left open takes the line", "\"次は,1,2", false, "", 0, 0},
};

TEST(BroadcastFileLine, Cases)
{
    for (const LineCase &c : lineCases) {
        SCOPED_TRACE(c.name);
        // The parser takes raw bytes, so the UTF-8 literal goes through UTF-16 into code page 932
        // first.
        const std::optional<BroadcastRow> row = BroadcastFile::parseLine(cp932::fromUnicode(QString::fromUtf8(c.line)));
        // A fatal check, because the lines below dereference the optional. It leaves the whole
        // test, so the cases after a mismatch don't run.
        ASSERT_EQ(row.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(row->Text, QString::fromUtf8(c.text));
            EXPECT_EQ(row->StepFlag, c.step);
            EXPECT_EQ(row->SoundFlag, c.sound);
        }
    }
}

class BroadcastFileRead : public ::testing::Test
{
protected:
    // Every call writes the same file name and truncates it, so a path from an earlier call then
    // shows the newer content. The QFile closes as it leaves scope, which flushes the bytes before
    // the caller reads the path. The open is checked with EXPECT because ASSERT needs a function
    // returning void.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("12tp.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    static QByteArray sjis(const char *utf8) { return cp932::fromUnicode(QString::fromUtf8(utf8)); }

    // GoogleTest builds a new fixture for each test, so each gets its own folder, removed with its
    // contents on destruction.
    QTemporaryDir m_dir;
};

TEST_F(BroadcastFileRead, ReadsCrLfLinesInOrder)
{
    // The third line has no line end and must still count as a row.
    const auto rows =
        BroadcastFile::read(write(sjis("次は、駅前です。,1,1\r\n\"駅前、終点です。\",0,3\r\n最後の行,1,0")));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].Text, QStringLiteral("次は、駅前です。"));
    EXPECT_EQ((*rows)[1].Text, QStringLiteral("駅前、終点です。"));
    EXPECT_EQ((*rows)[1].SoundFlag, 3);
    EXPECT_EQ((*rows)[2].Text, QStringLiteral("最後の行"));
    EXPECT_EQ((*rows)[2].StepFlag, 1);
}

// Every line is a row, so the rows keep their numbers: a blank line is an
// announcement that says nothing; only a final line end adds no row.
TEST_F(BroadcastFileRead, BlankLinesAreRowsThatSayNothing)
{
    // Row by row: 0 is 一, 1 is empty, 2 holds two spaces, 3 is 二 and 4 is empty. The last CR LF
    // ends row 4 and starts no row 5. A blank line is exempt from the rule that both flags must be
    // there, which makes a line of text alone fail.
    const auto rows = BroadcastFile::read(write(sjis("一,0,0\r\n\r\n  \r\n二,1,2\r\n\r\n")));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 5u);
    for (const std::size_t blank : {1u, 2u, 4u}) {
        EXPECT_TRUE((*rows)[blank].Text.isEmpty());
        EXPECT_EQ((*rows)[blank].StepFlag, 0);
        EXPECT_EQ((*rows)[blank].SoundFlag, 0);
    }
    EXPECT_EQ((*rows)[3].Text, QStringLiteral("二"));
    EXPECT_EQ((*rows)[3].SoundFlag, 2);
}

struct LineEndCase {
    const char *name;
    QByteArray content;
    std::size_t rows;
};

// In "a,0,0\r\r\nb,0,0" the first CR ends row a, the CR LF pair after it ends an empty row, and b
// is the third. Taking CR LF as two ends would give four.
const LineEndCase lineEndCases[] = {
    {"CR LF", "a,0,0\r\nb,0,0\r\n", 2},
    {"LF", "a,0,0\nb,0,0\n", 2},
    {"CR alone", "a,0,0\rb,0,0\r", 2},
    {"CR alone, no final line end", "a,0,0\rb,0,0", 2},
    {"mixed", "a,0,0\rb,0,0\nc,0,0\r\nd,0,0", 4},
    {"CR then CR LF: a blank line between", "a,0,0\r\r\nb,0,0", 3},
    {"one blank line", "\r\n", 1},
};

TEST(BroadcastFileLines, EndInCrLfLfOrCr)
{
    for (const LineEndCase &c : lineEndCases) {
        SCOPED_TRACE(c.name);
        const auto rows = BroadcastFile::parse(c.content);
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->size(), c.rows);
        // Splitting and parsing must agree on the count, since no line is dropped on the way to a
        // row.
        EXPECT_EQ(BroadcastFile::lines(c.content).size(), c.rows);
        // The only case with a single row is the blank line, so the row count picks the expected
        // text. A new one-row case with text would need this changed.
        EXPECT_EQ(rows->front().Text, c.rows > 1 ? QStringLiteral("a") : QString());
    }
}

struct EncodingCase {
    const char *name;
    QByteArray content;
    BroadcastFile::Encoding encoding;
    const char *text; // UTF-8
};

// Bytes such as 0x8E and 0xBC can't begin a UTF-8 character, which rules UTF-8 out for those
// entries. Pure ASCII is the same in both encodings and is reported as Cp932. The expected text
// after a byte-order mark doesn't contain the mark.
const EncodingCase encodingCases[] = {
    {"code page 932", QByteArray("\x8E\x9F\x82\xCD,1,0"), BroadcastFile::Encoding::Cp932, "次は"},
    {"UTF-8 without a byte-order mark", QByteArray("次は、駅前です。,1,0"), BroadcastFile::Encoding::Utf8,
     "次は、駅前です。"},
    {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF次は,1,0"), BroadcastFile::Encoding::Utf8, "次は"},
    {"ASCII only", QByteArray("Next stop,1,0"), BroadcastFile::Encoding::Cp932, "Next stop"},
    {"half-width katakana in code page 932", QByteArray("\xBC\xDE\xAE\xB3,0,0"), BroadcastFile::Encoding::Cp932,
     "ｼﾞｮｳ"},
};

TEST(BroadcastFileEncoding, Utf8IsReadAsUtf8)
{
    for (const EncodingCase &c : encodingCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BroadcastFile::encodingOf(c.content), c.encoding);
        const auto rows = BroadcastFile::parse(c.content);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ(rows->front().Text, QString::fromUtf8(c.text));
    }
}

TEST_F(BroadcastFileRead, FailsForEmptyMissingOrBrokenFiles)
{
    EXPECT_FALSE(BroadcastFile::read(write(QByteArray())));
    EXPECT_FALSE(BroadcastFile::read(write("\xEF\xBB\xBF")));
    // One bad flag in the middle row refuses the whole file; the good rows around it are not
    // returned.
    EXPECT_FALSE(BroadcastFile::read(write(sjis("一,0,0\r\n二,壊れ,0\r\n三,0,0\r\n"))));
    EXPECT_FALSE(BroadcastFile::read(m_dir.filePath(QStringLiteral("none.csv"))));
}

// Files of the wrong kind or size read as no file, at once.
TEST_F(BroadcastFileRead, HostileFilesReadAsNoFile)
{
    for (const test::HostileKind kind : test::HostileKinds) {
        SCOPED_TRACE(test::hostileKindName(kind));
        // The kind's name is part of the file name, so each kind gets a path of its own.
        const QString path =
            m_dir.filePath(QString::fromLatin1(test::hostileKindName(kind)) + QStringLiteral("tp.csv"));
        ASSERT_TRUE(test::makeHostileFile(path, kind));
        EXPECT_FALSE(BroadcastFile::read(path));
    }
}

TEST_F(BroadcastFileRead, TheLargestFileReadsAndOneByteMoreIsRefused)
{
    QByteArray largest(BroadcastFile::MaxFileBytes, 'a');
    // The replacement is exactly six bytes, so the size stays at MaxFileBytes while the run of
    // letters becomes one valid row.
    largest.replace(largest.size() - 6, 6, ",1,2\r\n");
    const auto rows = BroadcastFile::read(write(largest));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().SoundFlag, 2);
    // The added line feed would only make a blank row, which is valid, so the refusal comes from
    // the size alone.
    EXPECT_FALSE(BroadcastFile::read(write(largest + "\n")));
}

// A trailing slash or backslash on the folder isn't doubled, and leading zeros go from the route:
// "00123" gives 123. An empty folder leaves a bare file name, and an empty route counts as 0.
TEST(BroadcastFilePath, FolderAndRouteNumber)
{
    EXPECT_EQ(BroadcastFile::path(QStringLiteral("/data/tp"), QStringLiteral("123")),
              QStringLiteral("/data/tp/123tp.csv"));
    EXPECT_EQ(BroadcastFile::path(QStringLiteral("/data/tp/"), QStringLiteral("00123")),
              QStringLiteral("/data/tp/123tp.csv"));
    EXPECT_EQ(BroadcastFile::path(QStringLiteral("/data/tp\\"), QStringLiteral("12")),
              QStringLiteral("/data/tp/12tp.csv"));
    EXPECT_EQ(BroadcastFile::path(QString(), QStringLiteral("00012")), QStringLiteral("12tp.csv"));
    EXPECT_EQ(BroadcastFile::path(QString(), QString()), QStringLiteral("0tp.csv"));
}

} // namespace
} // namespace mireka

namespace mireka {
namespace {

// The sample routes' broadcast files: each reads, and its rows that step the
// fare display walk the route from its first stop to its last exactly once,
// so pressing "送り" through the file ends at the terminal.
TEST(SampleBroadcastFiles, StepThroughTheirRoutes)
{
    // The macro must expand to a string literal, as it is joined to "/" at compile time.
    const QString samples = QStringLiteral(MIREKA_SAMPLES_DIR "/");
    for (const char *route : {"12", "101", "305"}) {
        SCOPED_TRACE(route);
        QFile stopsFile(samples + QString::fromLatin1(route) + QStringLiteral(".csv"));
        ASSERT_TRUE(stopsFile.open(QIODevice::ReadOnly));
        // Trimming removes the final line end, so the line feeds left are one fewer than the
        // lines: a header and three stops leave three.
        const int stops = int(stopsFile.readAll().trimmed().count('\n')); // lines after the header

        const auto rows = BroadcastFile::read(BroadcastFile::path(samples, QString::fromLatin1(route)));
        ASSERT_TRUE(rows);
        int steps = 0;
        for (const BroadcastRow &row : *rows) {
            EXPECT_FALSE(row.Text.isEmpty());
            // Steps limited to 0 or 1 let the sum below stand for the number of rows that step.
            EXPECT_TRUE(row.StepFlag == 0 || row.StepFlag == 1);
            EXPECT_TRUE(row.SoundFlag >= 0 && row.SoundFlag <= 3);
            steps += row.StepFlag;
        }
        // The walk begins at the first stop, so three stops take two steps.
        EXPECT_EQ(steps, stops - 1);
        EXPECT_EQ(rows->back().StepFlag, 0) << "the last row does not step again at the end";
    }
}

} // namespace
} // namespace mireka
