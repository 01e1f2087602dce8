// The CSV reader shared by from-csv and the GTFS import: quoting, line ends,
// byte-order marks, encodings, delimiters, records that cross the pieces
// the text is read in, and where it stops.
#include "csvreader.h"
#include "trickledevice.h"

#include "reslib/cp932.h"
#include "support/casename.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <ostream>

using namespace mireka;

namespace {

using Records = std::vector<std::vector<QString>>;

// What a reader gave up to its end or its fault. lines[i] is the line on which records[i] starts,
// and an empty error means the text was read to its end.
struct ReadOut {
    Records records;
    std::vector<int> lines;
    QString error;
    QChar delimiter;
    TextInput::Encoding encoding = TextInput::Encoding::Unknown;
};

// Reads everything in one go. The default null delimiter leaves the choice to the reader, which
// the semicolon and "sep=" cases rely on.
ReadOut readAll(const QByteArray &bytes, TextInput::Encodings encodings, QChar delimiter = QChar())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader::Options options;
    options.encodings = encodings;
    options.delimiter = delimiter;
    CsvReader reader(buffer, options);
    ReadOut out;
    while (reader.next()) {
        std::vector<QString> fields;
        // The fields are copied as strings before next() moves on.
        for (qsizetype i = 0; i < reader.fieldCount(); ++i) {
            fields.push_back(reader.field(i).toString());
        }
        out.records.push_back(fields);
        out.lines.push_back(reader.line());
    }
    // next() returns false both at the end and at a fault, and the error tells the two apart. The
    // encoding too is asked for only now, since it can be settled late in the text.
    out.error = reader.error();
    out.delimiter = reader.delimiter();
    out.encoding = reader.encoding();
    return out;
}

// The mark is put in front by hand because QStringEncoder writes none unless asked to. FF FE
// announces little-endian, FE FF big-endian, and the reader has nothing else to tell it the byte
// order.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QStringEncoder e(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return QByteArray(littleEndian ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(e.encode(text));
}

// One text with what must come of it. Records read before an error are listed as well, since they
// must still be delivered. An empty list of lines or the encoding Unknown means that value is not
// checked.
struct Case {
    const char *name;
    QByteArray bytes;
    TextInput::Encodings encodings;
    Records records;
    std::vector<int> lines;
    QString error; // empty: read to the end without one
    TextInput::Encoding encoding;
};

// GoogleTest finds this by argument type, so it has to stand in the namespace of Case. A failure
// then prints the name in place of the bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class CsvReaderCases : public ::testing::TestWithParam<Case>
{};

TEST_P(CsvReaderCases, ReadRecordsLinesAndErrors)
{
    const Case &c = GetParam();
    const ReadOut out = readAll(c.bytes, c.encodings);
    EXPECT_EQ(out.error, c.error);
    EXPECT_EQ(out.records, c.records);
    if (!c.lines.empty()) {
        EXPECT_EQ(out.lines, c.lines);
    }
    if (c.encoding != TextInput::Encoding::Unknown) {
        EXPECT_EQ(out.encoding, c.encoding);
    }
}

const auto Utf8 = TextInput::Encodings::Utf8;
const auto Sheet = TextInput::Encodings::Spreadsheet;
using E = TextInput::Encoding;

INSTANTIATE_TEST_SUITE_P(
    Table, CsvReaderCases,
    ::testing::Values(
        Case{"plain_lf", "a,b,c\n1,2,3\n", Utf8, {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}, {}, E::Ascii},
        Case{"crlf_and_no_final_line_end", "a,b\r\n1,2", Utf8, {{"a", "b"}, {"1", "2"}}, {1, 2}, {}, E::Ascii},
        Case{"lone_cr_line_ends", "a,b\r1,2\r", Utf8, {{"a", "b"}, {"1", "2"}}, {1, 2}, {}, E::Ascii},
        Case{"empty_lines_skipped_lines_counted", "a\n\n\r\nb\n", Utf8, {{"a"}, {"b"}}, {1, 4}, {}, E::Ascii},
        Case{"empty_fields", ",x,\n", Utf8, {{"", "x", ""}}, {1}, {}, E::Ascii},
        Case{"quoted_delimiter_quote_and_line_break",
             "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\nnext,1\n",
             Utf8,
             {{"a,b", "say \"hi\"", "two\r\nlines"}, {"next", "1"}},
             {1, 3},
             {},
             E::Ascii},
        Case{
            "quote_inside_unquoted_field_is_a_character", "5\" disk,x\n", Utf8, {{"5\" disk", "x"}}, {1}, {}, E::Ascii},
        Case{"text_after_closing_quote_kept", "\"ab\"cd,e\n", Utf8, {{"abcd", "e"}}, {1}, {}, E::Ascii},
        Case{"quoted_empty_is_a_record", "\"\"\n", Utf8, {{""}}, {1}, {}, E::Ascii},
        Case{"unclosed_quote",
             "a\n\"open,1\nmore\n",
             Utf8,
             {{"a"}},
             {1},
             QStringLiteral("line 2: a quoted field is not closed"),
             E::Ascii},
        Case{"utf8_bom", "\xEF\xBB\xBFname,名前\n", Utf8, {{"name", "名前"}}, {1}, {}, E::Utf8},
        Case{"utf8_without_bom", "名前,整理券番号\n", Sheet, {{"名前", "整理券番号"}}, {1}, {}, E::Utf8},
        Case{"cp932_of_a_spreadsheet",
             cp932::fromUnicode(QStringLiteral("名前,美礼香\r\n表示,ソ\r\n")),
             Sheet,
             {{"名前", "美礼香"}, {"表示", "ソ"}},
             {1, 2},
             {},
             E::Cp932},
        Case{"cp932_refused_where_only_utf8_is",
             cp932::fromUnicode(QStringLiteral("a\n美礼香\n")),
             Utf8,
             {{"a"}},
             {1},
             QStringLiteral("line 2: the text is not valid UTF-8: the file must be UTF-8 (save it as UTF-8)"),
             E::Utf8},
        Case{
            "neither_utf8_nor_cp932",
            "a\n\x81\x20\n",
            Sheet,
            {{"a"}},
            {1},
            QStringLiteral(
                "line 2: the text is not valid Shift_JIS (code page 932): save the sheet as \"CSV UTF-8\" or as CSV in "
                "Shift_JIS (code page 932)"),
            E::Cp932},
        Case{"utf16le_bom_tab_separated",
             utf16(QStringLiteral("名前\t整理券番号\r\n本町\t1\r\n"), true),
             Sheet,
             {{"名前", "整理券番号"}, {"本町", "1"}},
             {1, 2},
             {},
             E::Utf16Le},
        Case{"utf16be_bom", utf16(QStringLiteral("a,🚌\n"), false), Sheet, {{"a", "🚌"}}, {1}, {}, E::Utf16Be},
        Case{
            "utf16_without_bom",
            QByteArray("a\0,\0b\0", 6),
            Sheet,
            {},
            {},
            QStringLiteral(
                "line 1: the file holds NUL bytes (UTF-16 without a byte-order mark?): save the sheet as \"CSV UTF-8\" "
                "or as CSV in Shift_JIS (code page 932)"),
            E::Ascii},
        Case{"semicolon_detected",
             "a;b;\"c;d\"\n1;2;3\n",
             Sheet,
             {{"a", "b", "c;d"}, {"1", "2", "3"}},
             {1, 2},
             {},
             E::Ascii},
        Case{"excel_sep_line", "sep=;\r\na;b,c\r\n", Sheet, {{"a", "b,c"}}, {2}, {}, E::Ascii},
        Case{
            "utf8_cut_inside_a_character",
            "a,\xE7\xBE",
            Utf8,
            {},
            {},
            QStringLiteral(
                "line 1: the file ends inside a character: it is not valid UTF-8 text; the file must be UTF-8 (save it "
                "as UTF-8)"),
            E::Utf8},
        // A reader of UTF-8 alone gives no advice of Shift_JIS, which it refuses.
        Case{
            "nul_where_only_utf8_is",
            QByteArray("a\n\0b", 4),
            Utf8,
            {{"a"}},
            {1},
            QStringLiteral(
                "line 2: the file holds NUL bytes (UTF-16 without a byte-order mark?): the file must be UTF-8 (save it "
                "as UTF-8)"),
            E::Ascii},
        Case{
            "cut_spreadsheet_keeps_its_advice",
            "a,\xE7\xBE",
            Sheet,
            {},
            {},
            QStringLiteral(
                "line 1: the file ends inside a character: it is not valid UTF-8 text; save the sheet as \"CSV UTF-8\" "
                "or as CSV in Shift_JIS (code page 932)"),
            E::Utf8}),
    ::mireka::test::PrintedName());

// ASCII is the same in UTF-8 and code page 932: the first bytes beyond it
// decide, however far into the file they come.
TEST(CsvReader, DecidesTheEncodingAtTheFirstNonAsciiBytes)
{
    const ReadOut out =
        readAll(QByteArray("x\n").repeated(40000) + cp932::fromUnicode(QStringLiteral("美礼香,表示\n")), Sheet);
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    ASSERT_EQ(out.records.size(), 40001u);
    EXPECT_EQ(out.records.back(), (std::vector<QString>{QStringLiteral("美礼香"), QStringLiteral("表示")}));
    EXPECT_EQ(out.lines.back(), 40001);
    EXPECT_EQ(out.encoding, E::Cp932);
}

TEST(CsvReader, DetectsTheDelimiterTheFirstLineUsesMost)
{
    // The second line has two tabs against one comma, so the tab wins. In the fourth, both
    // semicolons are inside quotes and do not count, which leaves the one comma. Without any
    // candidate the answer is a comma.
    static const struct {
        const char *line;
        char delimiter;
    } cases[] = {
        {"a,b,c", ','}, {"a\tb\tc,d", '\t'}, {"a;b;c", ';'}, {"\"a;b;c\",d", ','}, {"single", ','}, {"", ','},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CsvReader::detectDelimiter(QString::fromUtf8(c.line)), QLatin1Char(c.delimiter)) << c.line;
    }
}

// Records, quotes, CR LF pairs and multi-byte characters split across the
// pieces the reader decodes at a time read the same as in one piece.
TEST(CsvReader, RecordsAcrossPieceBoundariesReadWhole)
{
    const QString longField = QString(70000, QLatin1Char('x'));
    // The padding ends between 4 bytes before and 3 bytes after the first ChunkBytes bytes, so the
    // edge moves through the opening of the quoted field. With shift 0, four bytes of what follows
    // fit before it: the comma, the quote, q and the first of the two doubled quotes, whose
    // partner comes after the edge.
    for (int shift = 0; shift < 8; ++shift) {
        const QByteArray pad(static_cast<qsizetype>(TextInput::ChunkBytes) - 4 + shift, 'p');
        const QByteArray bytes = pad + ",\"q\"\"uote\",美\r\n\"" + longField.toUtf8() + "\r\n\",z\r\nlast\r\n";
        const ReadOut out = readAll(bytes, Utf8);
        ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
        ASSERT_EQ(out.records.size(), 3u) << shift;
        EXPECT_EQ(out.records[0],
                  (std::vector<QString>{QString::fromLatin1(pad), QStringLiteral("q\"uote"), QStringLiteral("美")}));
        EXPECT_EQ(out.records[1], (std::vector<QString>{longField + QStringLiteral("\r\n"), QStringLiteral("z")}));
        EXPECT_EQ(out.lines, (std::vector<int>{1, 2, 4})) << shift;
    }
}

// Records and errors do not depend on how the device hands its bytes over:
// a NUL, a bad byte or a cut character is found at the same place, with the
// same records before it.
TEST(CsvReader, ReadsTheSameWhateverPiecesTheDeviceGives)
{
    // The lengths keep the NUL bytes, where a plain literal would end. The second text starts with
    // a properly encoded U+FFFD, which is text and must not be taken for a decoding error; the
    // broken sequence two lines on is the error.
    static const QByteArray cases[] = {
        QByteArray("id,name\r\nM51,\xE7\xBE\x8E,3\r\n1E6E\0\0\0\0x\n", 27),
        "a,\xEF\xBF\xBD\nb,c\n\xE7\xBE\nd\n",
        "x\n\x81\x20\n",
        QByteArray("a\n\n\0\0b\n", 7),
        "a,b\n\xE7\xBE",
        QByteArray("\xFF\xFE"
                   "a\0,\0\x3D\xD8\x8C\xDE\n\0b",
                   13),
    };
    std::vector<QByteArray> all(std::begin(cases), std::end(cases));
    // A U+FEFF inside the text, at every offset from the pieces' edges,
    // after the window that decides the encoding.
    for (int pad = 0; pad < 3; ++pad) {
        // 1400 characters of three bytes make 4200 bytes, and a padding of 0, 1 or 2 bytes moves
        // them through each position a piece edge can have within a character. The FF byte at the
        // end is never valid in UTF-8, so this text ends in an error too.
        all.push_back("x," + QByteArray(pad, 'p') + QStringLiteral("美").repeated(1400).toUtf8()
                      + "\xEF\xBB\xBFy\n\xFF\n");
        // A sequence broken off by a bad byte, a NUL after it.
        all.push_back("x," + QByteArray(pad, 'p') + QStringLiteral("美").repeated(1400).toUtf8()
                      + QByteArray("\xE7\xFF\0y\n", 5));
    }
    for (const QByteArray &bytes : all) {
        for (const auto encodings : {Utf8, Sheet}) {
            CsvReader::Options options;
            options.encodings = encodings;
            QBuffer whole;
            whole.setData(bytes);
            whole.open(QIODevice::ReadOnly);
            // Gives the same bytes as the buffer, in other pieces.
            test::TrickleDevice trickle(bytes);
            CsvReader a(whole, options);
            CsvReader b(trickle, options);
            // Both readers advance in step, so the first record that one has and the other has not
            // stops the test with the bytes in the message.
            while (true) {
                const bool more = a.next();
                ASSERT_EQ(b.next(), more) << bytes.toHex().toStdString();
                if (!more) {
                    break;
                }
                ASSERT_EQ(a.fieldCount(), b.fieldCount());
                for (qsizetype i = 0; i < a.fieldCount(); ++i) {
                    EXPECT_EQ(a.field(i), b.field(i));
                }
            }
            EXPECT_EQ(a.error(), b.error()) << bytes.toHex().toStdString();
            // Each text here holds a fault. Without this check, two readers that both missed it
            // would agree on an empty error and pass.
            EXPECT_FALSE(a.error().isEmpty());
        }
    }
}

// The quote is never closed, so the rest of the text would become one record. The reader must give
// up at the bound, return no partial record, and leave part of the buffer unread, which its
// position shows.
TEST(CsvReader, RefusesARecordBeyondItsBound)
{
    QBuffer buffer;
    buffer.setData("\"" + QByteArray(300000, 'a'));
    buffer.open(QIODevice::ReadOnly);
    CsvReader::Options options;
    options.maxRecordChars = 100000;
    CsvReader reader(buffer, options);
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.error(),
              QStringLiteral("line 1: a record is longer than 100000 characters (a quote not closed?)"));
    EXPECT_LT(buffer.pos(), 300000);
}

// A device of endless rows that counts what is taken from it.
class EndlessRows : public QIODevice
{
public:
    EndlessRows() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // Counts what the device has handed out, which includes bytes read ahead and not yet used.
    qint64 taken = 0;

protected:
    qint64 readData(char *data, qint64 max) override
    {
        static const QByteArray row = "row,1,2,3\n";
        for (qint64 i = 0; i < max; ++i) {
            // Goes on within the row where the last read stopped, so the rows stay whole whatever
            // sizes are asked for. After 13 bytes, the next one is row[3], the comma.
            data[i] = row[(taken + i) % row.size()];
        }
        taken += max;
        return max;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// 302 rows of 10 bytes are 3020 bytes. The device never ends, so a reader that tried to take the
// whole text first would not come back; the bound allows some reading ahead.
TEST(CsvReader, TakesOnlyWhatTheRecordsReadNeed)
{
    EndlessRows device;
    CsvReader reader(device, CsvReader::Options{});
    for (int i = 0; i < 302; ++i) {
        ASSERT_TRUE(reader.next());
    }
    EXPECT_EQ(reader.line(), 302);
    EXPECT_LE(device.taken, 4 * TextInput::ChunkBytes);
}

// A device of count empty lines and then tail, each read filled at once.
class EmptyLinesThen : public QIODevice
{
public:
    EmptyLinesThen(qint64 count, const QByteArray &tail)
        : m_count(count)
        , m_tail(tail)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 size = m_count + m_tail.size();
        // Becomes 0 once the line ends and the tail are used up.
        const qint64 n = std::min(max, size - m_at);
        // The part of this read that is still line ends. The clamp gives 0 when the position is
        // already inside the tail. With a count of 10, position 8 and room for 5 bytes, 2 are line
        // ends and 3 come from the start of the tail, at 8 + 2 - 10 = 0. The line ends are made as
        // they are asked for, so billions of them need no memory.
        const qint64 blank = std::clamp<qint64>(m_count - m_at, 0, n);
        std::memset(data, '\n', static_cast<size_t>(blank));
        if (n > blank) {
            std::memcpy(data + blank, m_tail.constData() + (m_at + blank - m_count), static_cast<size_t>(n - blank));
        }
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_count;
    QByteArray m_tail;
    qint64 m_at = 0;
};

// More lines than an int counts, within the byte bound: the line of a record
// and of an error after them is still right.
TEST(CsvReader, CountsLinesBeyondTwoToThe31)
{
    const qint64 blank = (qint64(1) << 31) + 5;
    EmptyLinesThen device(blank, "a,b\n\"open\n");
    CsvReader reader(device, CsvReader::Options{});
    ASSERT_TRUE(reader.next()) << reader.error().toStdString();
    EXPECT_EQ(reader.field(1), QStringLiteral("b"));
    EXPECT_EQ(reader.line(), blank + 1);
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.error().toStdString(),
              QStringLiteral("line %1: a quoted field is not closed").arg(blank + 2).toStdString());
}

TEST(CsvReader, StopsAtItsByteBound)
{
    EndlessRows device;
    CsvReader::Options options;
    options.maxBytes = 1 << 20;
    CsvReader reader(device, options);
    int records = 0;
    // The device never runs dry, so only the byte bound can end this loop. 1048576 bytes hold over
    // 100000 rows of 10 bytes, far more than the 1000 asked for below.
    while (reader.next()) {
        ++records;
    }
    EXPECT_GT(records, 1000);
    // Drops the "line N: " in front, as N depends on how many rows were read before the bound was
    // met.
    EXPECT_EQ(reader.error().section(QLatin1String(": "), 1),
              QStringLiteral("the file is larger than 1 MiB, more than such a file can hold"));
    EXPECT_LE(device.taken, (1 << 20) + 2 * TextInput::ChunkBytes);
}

} // namespace
