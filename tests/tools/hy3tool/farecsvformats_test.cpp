// from-csv reads what spreadsheets write: the encodings, delimiters, number
// forms and Japanese header of the sheets people save, and stops reading at
// the first stop beyond the fare table.
#include "farecsv.h"

#include "reslib/cp932.h"
#include "support/casename.h"

#include <QIODevice>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <ostream>

using namespace mireka;

namespace {

// Returns the header row for all 152 columns, the two named ones and then the numbered ones 1 to
// 150, without a line end: the caller adds LF or CR LF, or recodes the row first. With Name,
// TicketNumber, Column and a comma it gives Name,TicketNumber,Column1 and so on to Column150.
QByteArray header(const QString &name, const QString &ticket, const QString &column, QChar delimiter)
{
    QString h = name + delimiter + ticket;
    for (int k = 1; k <= 150; ++k) {
        h += delimiter + column + QString::number(k);
    }
    return h.toUtf8();
}

struct SheetCase {
    const char *name;
    QByteArray csv;
};

void PrintTo(const SheetCase &c, std::ostream *os)
{
    *os << c.name;
}

class FareCsvSheets : public ::testing::TestWithParam<SheetCase>
{};

// Each sheet holds the same two stops: 美礼香駅前 ticket 1 with fares 0 and
// 1200, 表町 ticket 2 with 170 and -30.
TEST_P(FareCsvSheets, ReadTheSameStops)
{
    const farecsv::ParseResult r = farecsv::fromCsv(GetParam().csv);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Stops the test when the count is wrong, since the lines below index both records.
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0].Name, QStringLiteral("美礼香駅前"));
    EXPECT_EQ(r.records[0].TicketNumber, 1);
    EXPECT_EQ(r.records[0].Column(1), 0);
    EXPECT_EQ(r.records[0].Column(2), 1200);
    EXPECT_EQ(r.records[1].Name, QStringLiteral("表町"));
    EXPECT_EQ(r.records[1].TicketNumber, 2);
    EXPECT_EQ(r.records[1].Column(1), 170);
    EXPECT_EQ(r.records[1].Column(2), -30);
    // The rows give at most two fares under a header of 150 fare columns, so a row shorter than
    // its header must read as 0 in the cells it lacks.
    EXPECT_EQ(r.records[1].Column(150), 0);
    // Each name also in the form the fare file holds.
    EXPECT_EQ(r.cp932Names,
              (std::vector<QByteArray>{cp932::fromUnicode(QStringLiteral("美礼香駅前")),
                                       cp932::fromUnicode(QStringLiteral("表町"))}));
}

const QByteArray English =
    header(QStringLiteral("Name"), QStringLiteral("TicketNumber"), QStringLiteral("Column"), QLatin1Char(','));
// Kept as text rather than bytes because the cases encode it as code page 932 or as UTF-16.
const QString Japanese = QString::fromUtf8(
    header(QStringLiteral("名前"), QStringLiteral("整理券番号"), QStringLiteral("列"), QLatin1Char(',')));
const QString Body = QStringLiteral("美礼香駅前,1,0,1200\r\n表町,2,170,-30\r\n");

QByteArray utf16le(const QString &text)
{
    // The encoder writes no byte-order mark unless asked to, so the mark is put in front by hand.
    QStringEncoder e(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(e.encode(text));
}

// Each sheet must decode to the stops that ReadTheSameStops lists, so a new case varies the
// spelling and not the values. In number_forms the full-width １ is ticket 1, the quoted 1,200 is
// 1200, and −30円, whose minus sign is not the ASCII hyphen, is -30. In the yen case a backslash
// counts as a yen sign and the blank cell reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FareCsvSheets,
    ::testing::Values(
        SheetCase{"utf8", English + "\n" + Body.toUtf8()},
        SheetCase{"utf8_bom_crlf", "\xEF\xBB\xBF" + English + "\r\n" + Body.toUtf8()},
        SheetCase{"cp932_japanese_header", cp932::fromUnicode(Japanese + QStringLiteral("\r\n") + Body)},
        SheetCase{"utf16_unicode_text_tabs",
                  utf16le(QString(Japanese).replace(QLatin1Char(','), QLatin1Char('\t')) + QStringLiteral("\r\n")
                          + QString(Body).replace(QLatin1Char(','), QLatin1Char('\t')))},
        SheetCase{"semicolons",
                  QString::fromUtf8(English).replace(QLatin1Char(','), QLatin1Char(';')).toUtf8() + "\n"
                      + QString(Body).replace(QLatin1Char(','), QLatin1Char(';')).toUtf8()},
        SheetCase{"number_forms",
                  English + "\n" + QStringLiteral("美礼香駅前,１, ０ ,\"1,200\"\n表町,\"2\",¥170,−30円\n").toUtf8()},
        SheetCase{"cp932_yen_as_backslash_and_full_width",
                  cp932::fromUnicode(Japanese
                                     + QStringLiteral("\r\n美礼香駅前,1,,\"１，２００円\"\r\n表町,2,\\170,－30\r\n"))},
        SheetCase{"blank_rows_of_empty_cells", English + "\n,,,\n" + Body.toUtf8() + ",,,,\r\n\r\n"}),
    ::mireka::test::PrintedName());

struct RefusedCase {
    const char *name;
    QByteArray body;
    QString error;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class FareCsvNumbers : public ::testing::TestWithParam<RefusedCase>
{};

TEST_P(FareCsvNumbers, RefusedNamingLineAndColumn)
{
    const farecsv::ParseResult r = farecsv::fromCsv(English + "\n" + GetParam().body);
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_TRUE(r.records.empty());
}

// Column1 is column 3 because Name and TicketNumber come before it. 40,000 is grouped correctly,
// unlike 12,00, so it passes as a number and is refused for its size, being above 32767.
INSTANTIATE_TEST_SUITE_P(
    Table, FareCsvNumbers,
    ::testing::Values(
        RefusedCase{"misplaced_separator", "A,1,\"12,00\"\n",
                    QStringLiteral("line 2, column 3 (Column1): \"12,00\" is not a whole number")},
        RefusedCase{"yen_without_digits", "A,1,¥\n",
                    QStringLiteral("line 2, column 3 (Column1): \"¥\" is not a whole number")},
        RefusedCase{
            "grouped_beyond_16_bits", "A,1,\"40,000円\"\n",
            QStringLiteral(
                "line 2, column 3 (Column1): \"40,000円\" does not fit the field (a whole number from -32768 to "
                "32767)")},
        RefusedCase{"two_signs", "A,1,--5\n",
                    QStringLiteral("line 2, column 3 (Column1): \"--5\" is not a whole number")}),
    ::mireka::test::PrintedName());

TEST(FareCsvFile, ThatCannotBeDecodedSaysWhatToDo)
{
    // In code page 932 the byte 0x81 begins a two-byte character that 0x20 cannot end, and in
    // UTF-8 0x81 cannot begin a character, so the row is valid text in neither encoding.
    const farecsv::ParseResult r = farecsv::fromCsv(English + "\n\x81\x20,1\n");
    EXPECT_EQ(
        r.error,
        QStringLiteral("line 2: the text is not valid Shift_JIS (code page 932): save the sheet as \"CSV UTF-8\" or as "
                       "CSV in Shift_JIS (code page 932)"));
}

// A device of a header and then stops without end, counting what is taken.
class EndlessSheet : public QIODevice
{
public:
    EndlessSheet()
        : m_text(English + "\n")
    {
        // QIODevice reads nothing from a device that is not open.
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Counts the bytes handed out and is also the position in the endless text, so readData()
    // needs no other state.
    qint64 taken = 0;

protected:
    // Fills the whole buffer on each call and reports no end, so a parser that first read the
    // device to its end would not return. A position below the header's size gives a header byte;
    // a later one wraps round the repeated row by the remainder.
    qint64 readData(char *data, qint64 max) override
    {
        static const QByteArray row = "停留所,1" + QByteArray(",170").repeated(150) + "\n";
        for (qint64 i = 0; i < max; ++i, ++taken) {
            data[i] = taken < m_text.size() ? m_text[taken] : row[(taken - m_text.size()) % row.size()];
        }
        return max;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_text;
};

TEST(FareCsvFile, StopsReadingAtTheFirstStopBeyondTheTable)
{
    EndlessSheet sheet;
    const farecsv::ParseResult r = farecsv::fromCsv(sheet);
    EXPECT_EQ(r.error, QStringLiteral("line 303: more than 301 stops; the fare table holds at most 301"));
    EXPECT_TRUE(r.records.empty());
    // 302 rows of 610 bytes and the piece being decoded, not the file.
    EXPECT_LT(sheet.taken, 302 * 610 + 3 * 64 * 1024);
}

} // namespace
