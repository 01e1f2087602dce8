/*
 * Checks farefile::parse and farefile::write on byte arrays in memory, with no file, table or
 * message involved. The parser takes the bytes, a start section and a row limit, and returns
 * either the records or a fault with no records; for damaged data a description names the place.
 * Input comes from routeOf and Hy3Bytes, which lay down the fields one after the other, or from
 * the writer itself. Comparing the writer with both the parser and hand-built bytes catches an
 * error that the two might share.
 */
#include "hy3bytes.h"

#include "reslib/cp932.h"
#include "run/farefileparser.h"
#include "run/faretable.h"
#include "support/casename.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace mireka;
using mireka::test::Hy3Bytes;
using mireka::test::routeOf;

namespace {

struct CountCase {
    int count;
    // Has to be below count for the data to be accepted.
    int startSection;
    farefile::Fault fault;
};

void PrintTo(const CountCase &c, std::ostream *os)
{
    *os << "N=" << c.count << " start=" << c.startSection;
}

class ParserCount : public ::testing::TestWithParam<CountCase>
{};

// For each count and start section, checks the fault and that records are returned only when there
// is none.
TEST_P(ParserCount, ChecksCountAgainstSectionAndCapacity)
{
    const CountCase c = GetParam();
    // A count of 0 or less can't be followed by records, so there the file is just its two count
    // bytes.
    QByteArray bytes = c.count > 0 ? routeOf(qMin(c.count, 302)) : Hy3Bytes().count(c.count).bytes();
    const farefile::ParseResult r = farefile::parse(bytes, c.startSection, FareTable::RowCount);
    EXPECT_EQ(r.fault, c.fault);
    if (c.fault == farefile::Fault::None) {
        // Fatal, because back() on an empty list is undefined.
        ASSERT_EQ(static_cast<int>(r.records.size()), c.count);
        EXPECT_EQ(r.records.back().TicketNumber, c.count);
    } else {
        EXPECT_TRUE(r.records.empty());
    }
}

// Both sides of each limit: start 4 of 5 passes and 5 fails, 301 records pass and 302 fail.
// Negative counts end as SectionBeyondData, not NoData. With -32768, taking one away in 16 bits
// would wrap to 32767 and let the section through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParserCount,
    ::testing::Values(CountCase{0, 1, farefile::Fault::NoData}, CountCase{1, 1, farefile::Fault::SectionBeyondData},
                      CountCase{1, 300, farefile::Fault::SectionBeyondData}, CountCase{2, 1, farefile::Fault::None},
                      CountCase{5, 4, farefile::Fault::None}, CountCase{5, 5, farefile::Fault::SectionBeyondData},
                      CountCase{301, 300, farefile::Fault::None}, CountCase{302, 1, farefile::Fault::TooManyRecords},
                      CountCase{-1, 1, farefile::Fault::SectionBeyondData},
                      CountCase{-32768, 1, farefile::Fault::SectionBeyondData}),
    ::mireka::test::PrintedName());

TEST(FareFileParser, ReadsEveryFieldLittleEndian)
{
    const QByteArray name = cp932::fromUnicode(QStringLiteral("美礼香駅前"));
    std::vector<int> cols(150);
    for (int k = 0; k < 150; ++k) {
        // Signs alternate and the values reach past one byte, so swapped bytes or a lost sign
        // would show: k = 2 gives 434, k = 3 gives -651. The largest size, 149 * 217 = 32333,
        // still fits 16 bits; the two ends are then set to the limits of the type.
        cols[static_cast<std::size_t>(k)] = (k % 2 ? -1 : 1) * (k * 217);
    }
    cols[0] = -32768;
    cols[149] = 32767;
    // The second, empty record is needed because start section 1 requires a count of at least 2.
    const QByteArray bytes = Hy3Bytes().count(2).record(name, -7, cols).record("", 0).bytes();
    const farefile::ParseResult r = farefile::parse(bytes, 1, FareTable::RowCount);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0].Name, QStringLiteral("美礼香駅前"));
    EXPECT_EQ(r.records[0].TicketNumber, -7);
    for (int k = 1; k <= 150; ++k) {
        // Column() counts from 1, the vector from 0.
        EXPECT_EQ(r.records[0].Column(k), cols[static_cast<std::size_t>(k - 1)]) << "column " << k;
    }
    EXPECT_TRUE(r.records[1].Name.isEmpty());
    EXPECT_EQ(r.count, 2);
}

TEST(FareFileParser, IgnoresBytesAfterTheLastRecord)
{
    const QByteArray bytes = routeOf(3) + QByteArray("garbage");
    const farefile::ParseResult r = farefile::parse(bytes, 1, FareTable::RowCount);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.records.size(), 3u);
}

TEST(FareFileParser, InvalidNameBytesDecodeToReplacementCharacter)
{
    // 0x82 opens a two-byte character in code page 932, but the name ends there. The parser
    // replaces it and goes on instead of failing the file.
    const QByteArray bytes = Hy3Bytes().count(2).record("\x82", 1).record("A", 2).bytes();
    const farefile::ParseResult r = farefile::parse(bytes, 1, FareTable::RowCount);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.records[0].Name, QString(QChar(0xFFFD)));
}

// A file cut short anywhere inside its records: nothing loads, and the
// description names the record and the field that is missing.
struct CutCase {
    int keepBytes; // bytes kept of a 3-record file with names "S1".."S3" (2 bytes each)
    QString expected;
};

void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << "kept " << c.keepBytes << " bytes";
}

class ParserTruncated : public ::testing::TestWithParam<CutCase>
{};

// A cut in any record, even the last, drops the whole route: records read before it aren't handed
// out.
TEST_P(ParserTruncated, FailsNamingTheRecordCutShort)
{
    const CutCase c = GetParam();
    // The whole file is 2 + 3 * 306 = 920 bytes. Keeping 5 leaves the count, the name length and
    // one of two name bytes, so the name is missing; 6 completes the name and the ticket number is
    // next; 8 completes that and leaves no columns. 2 + 306 + 305 = 613 is one byte short of
    // record 2's end.
    const QByteArray bytes = routeOf(3).left(c.keepBytes);
    const farefile::ParseResult r = farefile::parse(bytes, 1, FareTable::RowCount);
    EXPECT_EQ(r.fault, farefile::Fault::Truncated);
    EXPECT_EQ(r.description, c.expected);
    EXPECT_TRUE(r.records.empty());
}

// Record size with a 2-byte name: 2 + 2 + 2 + 300 = 306; record 1 starts at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParserTruncated,
    ::testing::Values(
        CutCase{1, QStringLiteral("ファイルが途中で終わっています。データの数が欠けています。")},
        CutCase{2,
                QStringLiteral("ファイルが途中で終わっています。第1レコード（全3件）の停留所名の長さが欠けています。")},
        CutCase{3,
                QStringLiteral("ファイルが途中で終わっています。第1レコード（全3件）の停留所名の長さが欠けています。")},
        CutCase{5, QStringLiteral("ファイルが途中で終わっています。第1レコード（全3件）の停留所名が欠けています。")},
        CutCase{6, QStringLiteral("ファイルが途中で終わっています。第1レコード（全3件）の整理券番号が欠けています。")},
        CutCase{8, QStringLiteral("ファイルが途中で終わっています。第1レコード（全3件）のデータ列が欠けています。")},
        CutCase{2 + 306 + 305,
                QStringLiteral("ファイルが途中で終わっています。第2レコード（全3件）のデータ列が欠けています。")},
        CutCase{2 + 2 * 306,
                QStringLiteral("ファイルが途中で終わっています。第3レコード（全3件）の停留所名の長さが欠けています。")},
        CutCase{2 + 3 * 306 - 1,
                QStringLiteral("ファイルが途中で終わっています。第3レコード（全3件）のデータ列が欠けています。")}),
    ::mireka::test::PrintedName());

TEST(FareFileParser, EmptyFileReadsAsNoData)
{
    // No bytes at all count as no data, whereas a single byte, half a count, is reported as
    // Truncated.
    EXPECT_EQ(farefile::parse(QByteArray(), 1, FareTable::RowCount).fault, farefile::Fault::NoData);
}

TEST(FareFileParser, NegativeNameLengthFails)
{
    // Record 1 is good, so the description has to name record 2. The 400 zero bytes exceed the 302
    // that ticket number and columns take, which rules out a file that is too short.
    const QByteArray bytes = Hy3Bytes().count(3).record("A", 1).int16(-2).raw(QByteArray(400, '\0')).bytes();
    const farefile::ParseResult r = farefile::parse(bytes, 1, FareTable::RowCount);
    EXPECT_EQ(r.fault, farefile::Fault::BadNameLength);
    EXPECT_EQ(r.description, QStringLiteral("第2レコード（全3件）の停留所名の長さ（-2）が負の値です。"));
    EXPECT_TRUE(r.records.empty());
}

TEST(FareFileParser, TooManyRecordsDescribesTheLimit)
{
    // Only the count is given. Getting TooManyRecords and not Truncated shows that the limit is
    // checked before the first record is read.
    const farefile::ParseResult r = farefile::parse(Hy3Bytes().count(302).bytes(), 1, FareTable::RowCount);
    EXPECT_EQ(r.fault, farefile::Fault::TooManyRecords);
    EXPECT_EQ(r.description,
              QStringLiteral("インデックスが有効範囲にありません。データの数 302 は上限の 301 を超えています。"));
}

TEST(FareFileWriter, WritesWhatTheParserReads)
{
    std::vector<StopRecord> records(3);
    records[0].Name = QStringLiteral("南ニュータウン第二団地前");
    records[0].TicketNumber = 1;
    records[1].Name = QString();
    records[1].Columns.fill(-1);
    records[2].Name = QStringLiteral("A,\"B\"");
    records[2].Columns[149] = 32767;
    const farefile::WriteResult w = farefile::write(records);
    ASSERT_TRUE(w.error.isEmpty());
    // Sizes are in encoded bytes: the first name has 12 characters of two bytes each, the last 5
    // of one byte. With 304 bytes per record besides the name, that makes 2 + 328 + 304 + 309 =
    // 943.
    EXPECT_EQ(w.bytes.size(), 2 + farefile::recordSize(24) + farefile::recordSize(0) + farefile::recordSize(5));
    // Start section 0 and the largest 16-bit limit keep both count checks from getting in the way
    // of the comparison.
    const farefile::ParseResult r = farefile::parse(w.bytes, 0, 32767);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.records, records);
}

TEST(FareFileParser, NamesLeftReadsTheSameRecordsWithoutTheirNames)
{
    std::vector<StopRecord> records(3);
    records[0].Name = QStringLiteral("南ニュータウン第二団地前");
    records[0].TicketNumber = 7;
    records[1].Columns.fill(-1);
    records[2].Name = QStringLiteral("A");
    const QByteArray bytes = farefile::write(records).bytes;
    const farefile::ParseResult decoded = farefile::parse(bytes, 1, 301);
    const farefile::ParseResult left = farefile::parse(bytes, 1, 301, farefile::Names::Left);
    ASSERT_TRUE(left.ok());
    // Clearing the names in the input gives what Names::Left should return; ticket numbers and
    // columns must still match.
    for (StopRecord &record : records) {
        record.Name.clear();
    }
    EXPECT_EQ(left.records, records);
    EXPECT_EQ(decoded.records[0].Name, QStringLiteral("南ニュータウン第二団地前"));
    // The faults are the same.
    const QByteArray cut = bytes.left(bytes.size() - 1);
    EXPECT_EQ(farefile::parse(cut, 1, 301, farefile::Names::Left).description,
              farefile::parse(cut, 1, 301).description);
    // Section 3 of 3 records is past the end, with or without names.
    EXPECT_EQ(farefile::parse(bytes, 3, 301, farefile::Names::Left).fault, farefile::Fault::SectionBeyondData);
}

TEST(FareFileWriter, NamesGivenInCodePage932WriteTheSameFile)
{
    std::vector<StopRecord> records(3);
    records[0].Name = QStringLiteral("南ニュータウン第二団地前");
    records[1].Name = QString();
    // Half-width kana take one byte each, the last two characters two bytes each; both of those
    // belong to code page 932 but not to plain Shift_JIS.
    records[2].Name = QStringLiteral("ｳﾝﾁﾝ①髙");
    records[2].Columns[0] = -1;
    std::vector<QByteArray> names;
    for (const StopRecord &record : records) {
        names.push_back(cp932::fromUnicode(record.Name));
    }
    const farefile::WriteResult given = farefile::write(records, names);
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(given.bytes, farefile::write(records).bytes);
    // One byte more than a signed 16-bit length can state, so names handed in already encoded are
    // held to the same limit.
    names[2] = QByteArray(32768, 'A');
    EXPECT_FALSE(farefile::write(records, names).ok());
}

TEST(FareFileWriter, MatchesHandBuiltBytes)
{
    std::vector<StopRecord> records(2);
    records[0].Name = QStringLiteral("S1");
    records[0].TicketNumber = 1;
    records[1].Name = QStringLiteral("S2");
    records[1].TicketNumber = 2;
    for (int k = 0; k < 150; ++k) {
        // The index k starts at 0, so column 1 gets 101 and 201, the r * 100 + column pattern of
        // routeOf.
        records[0].Columns[static_cast<std::size_t>(k)] = static_cast<qint16>(101 + k);
        records[1].Columns[static_cast<std::size_t>(k)] = static_cast<qint16>(201 + k);
    }
    EXPECT_EQ(farefile::write(records).bytes, routeOf(2));
}

TEST(FareFileWriter, RefusesANameLongerThan32767Bytes)
{
    std::vector<StopRecord> records(1);
    // 16384 characters are well under the limit, but they encode to 32768 bytes, one too many: the
    // bytes are what counts. On refusal no partial output is returned.
    records[0].Name = QString(16384, QChar(0x99C5)); // 駅, two bytes each
    const farefile::WriteResult w = farefile::write(records);
    EXPECT_FALSE(w.error.isEmpty());
    EXPECT_TRUE(w.bytes.isEmpty());
}

} // namespace
