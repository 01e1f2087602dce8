/*
 * Checks how ticket plug-in files are read, refused, written back and used. Bytes go through
 * PluginReader, whose result holds the file, or an error with its line and reason, and warnings
 * beside a file that was read. Tables of cases drive the parameterised tests, and most of their
 * texts are appended to one common header, so the expected line numbers depend on its length. The
 * writer is checked by reading its bytes again and comparing whole records. The last tests ask the
 * same of the Selk4Plugin calls, and one runs the ticketshot program itself.
 */
#include "reslib/cp932.h"
#include "reslib/selk4plugin.h"
#include "ticket/plugin/pluginreader.h"
#include "ticket/plugin/pluginwriter.h"

#include "support/hostilefiles.h"
#include "ticket/pluginsamples.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

using namespace mireka;

namespace {

using test::samplePath;

const char *const kHeader = "[4SP]\nformat = 1\nwidth = 100\nheight = 50\n";

// For texts that should be good: the error is dropped and a refused text gives an empty optional,
// so callers assert the result before using it.
std::optional<PluginFile> parse(const QString &text)
{
    return PluginReader::read(text.toUtf8()).file;
}

} // namespace

TEST(PluginReader, ReadsTheSamplePlugins)
{
    PluginReader::Result read = PluginReader::readFile(samplePath("standard.4SP"));
    ASSERT_TRUE(read.ok()) << read.error.line << ": " << read.error.message.toStdString();
    const std::optional<PluginFile> standard = read.file;
    EXPECT_EQ(standard->title, QStringLiteral("標準整理券"));
    EXPECT_FALSE(standard->printBarcode);
    EXPECT_TRUE(standard->companies.isEmpty());
    EXPECT_TRUE(standard->remarks.startsWith(QStringLiteral("標準的な整理券です。\n")));

    read = PluginReader::readFile(samplePath("barcode.4SP"));
    ASSERT_TRUE(read.ok()) << read.error.line << ": " << read.error.message.toStdString();
    const std::optional<PluginFile> barcode = read.file;
    EXPECT_EQ(
        barcode->companies,
        (QStringList{QStringLiteral("みれか交通"), QStringLiteral("みれか観光バス"), QStringLiteral("北みれか交通")}));
    // info() puts the file's values into the numbered record that the Selk4 calls hand out, with
    // yes/no settings as 1 or 0.
    const PluginInfo info = barcode->info();
    EXPECT_EQ(info.value(PluginInfo::Reserved), 0);
    EXPECT_EQ(info.value(PluginInfo::TicketWidth), 226);
    EXPECT_EQ(info.value(PluginInfo::TicketHeight), 114);
    EXPECT_EQ(info.value(PluginInfo::PrintDate), 1);
    EXPECT_EQ(info.value(PluginInfo::PrintBarcode), 1);
    // Routes to 999 and stops to 301 need 21 bars in either scheme, so 24 leave three to spare.
    EXPECT_EQ(info.value(PluginInfo::BarCount), 24);
    EXPECT_EQ(info.value(PluginInfo::MaxRoute), 999);
    EXPECT_EQ(info.value(PluginInfo::BarcodeScheme), 0);
    EXPECT_EQ(info.value(PluginInfo::MinStop), 1);
    EXPECT_EQ(info.value(PluginInfo::MaxStop), 301);
    EXPECT_EQ(info.value(PluginInfo::CompanyCount), 3);
}

// The record is a row of four-byte numbers: the width is the second, at byte 4, and the company
// count the last, at byte 52. The negative count shows that values are signed.
TEST(PluginReader, InformationRecordIsFiftySixLittleEndianBytes)
{
    PluginInfo info;
    info.setValue(PluginInfo::TicketWidth, 300);
    info.setValue(PluginInfo::CompanyCount, -2);
    const QByteArray bytes = info.toBytes();
    ASSERT_EQ(bytes.size(), 56);
    // 300 is 0x012C, so its low byte 2C comes first. The length 4 is given because the literal
    // holds zero bytes, at which the array would otherwise end.
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("\x2C\x01\x00\x00", 4));
    EXPECT_EQ(bytes.mid(52, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    // 300 has two bytes that are not zero and -2 has four; the other 50 must be zero, so a value
    // that strayed into another field shows.
    EXPECT_EQ(bytes.count('\0'), 56 - 2 - 4);
    EXPECT_EQ(PluginInfo::fromBytes(bytes), info);
}

struct BadCase {
    const char *name;
    QString text;
    int line;
    const char *message; // a part of the reason
};

class PluginReaderErrors : public ::testing::TestWithParam<BadCase>
{};

// The line is compared exactly but the message only in part, so its wording can change around the
// part that tells the reason.
TEST_P(PluginReaderErrors, RejectsWithReasonAndLine)
{
    const BadCase &c = GetParam();
    const PluginReader::Result read = PluginReader::read(c.text.toUtf8());
    EXPECT_FALSE(read.ok());
    const PluginReader::Error &error = read.error;
    EXPECT_EQ(error.line, c.line) << error.message.toStdString();
    EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.message))) << error.message.toStdString();
}

QString header(const char *extra = "")
{
    return QString::fromUtf8(kHeader) + QString::fromUtf8(extra);
}

QString barcodeHeader(const char *extra = "")
{
    return header("barcode = yes\nbars = 24\nmax-route = 999\nscheme = serial\nmin-stop = 1\nmax-stop = 301\n")
        + QString::fromUtf8(extra);
}

QString manyLines(const char *section, const char *line, int count)
{
    QString s = header() + QString::fromUtf8(section) + u'\n';
    for (int i = 0; i < count; ++i) {
        s += QString::fromUtf8(line) + u'\n';
    }
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginReaderErrors,
    ::testing::Values(
        BadCase{"Empty", QString(), 0, "not a ticket plug-in"},
        BadCase{"OtherText", QStringLiteral("# notes\nhello\n[4SP]\n"), 2, "must begin with [4SP]"},
        BadCase{"OtherSectionFirst", QStringLiteral("[layout]\n[4SP]\n"), 1, "must begin with [4SP]"},
        BadCase{"Binary", QString::fromLatin1("\x89PNG\r\n\x1a\n\0\0", 10), 0, "not a text file"},
        BadCase{"NoWidth", QStringLiteral("[4SP]\nformat = 1\nheight = 50\n"), 1, "[4SP] lacks width"},
        BadCase{"NoFormat", QStringLiteral("[4SP]\nwidth = 1\nheight = 50\n"), 1, "[4SP] lacks format"},
        BadCase{"OtherFormat", QStringLiteral("[4SP]\nformat = 2\n"), 2, "format must be a whole number from 1 to 1"},
        BadCase{"ZeroWidth", QStringLiteral("[4SP]\nformat = 1\nwidth = 0\n"), 3,
                "width must be a whole number from 1 to 1000"},
        BadCase{"AbsurdHeight", QStringLiteral("[4SP]\nformat = 1\nheight = 99999999999999\n"), 3, "height must be"},
        BadCase{"NotANumber", QStringLiteral("[4SP]\nformat = 1\nwidth = 1e3\n"), 3, "'1e3'"},
        BadCase{"NoEquals", header("date\n"), 5, "expected key = value"},
        BadCase{"UnknownKey", header("colour = red\n"), 5, "unknown key 'colour' in [4SP]"},
        BadCase{"KeyTwice", header("width = 30\n"), 5, "width given twice (first on line 3)"},
        BadCase{"BadYesNo", header("date = maybe\n"), 5, "date must be yes or no"},
        BadCase{"BadScheme", header("scheme = zigzag\n"), 5, "scheme must be one of route-return, serial"},
        BadCase{"UnknownSection", header("[extras]\n"), 5, "unknown section [extras]"},
        BadCase{"SectionTwice", header("[layout]\n[layout]\n"), 6, "section [layout] given twice (first on line 5)"},
        BadCase{"BarcodeWithoutBars", header("barcode = yes\n"), 1, "barcode = yes needs bars"},
        BadCase{"TooFewBars",
                header("barcode = yes\nbars = 10\nmax-route = 999\nscheme = serial\nmin-stop = 0\nmax-stop = 301\n"), 6,
                "at least 21 are needed"},
        BadCase{"StopRangeUpsideDown",
                header("barcode = yes\nbars = 30\nmax-route = 9\nscheme = serial\nmin-stop = 9\nmax-stop = 3\n"), 9,
                "min-stop is above max-stop"},
        BadCase{"BarcodeItemWithoutBarcode", header("[layout]\nbarcode x=0 y=0 w=90 h=9\n"), 6, "needs barcode = yes"},
        BadCase{"BarcodeTooShort", barcodeHeader("[layout]\nbarcode x=0 y=0 w=71 h=9\n"), 12,
                "24 bars need at least 72 px"},
        BadCase{"UnknownItem", header("[layout]\ncircle x=1\n"), 6, "unknown item 'circle'"},
        BadCase{"TextWithoutText", header("[layout]\ntext x=1 y=2\n"), 6, "text needs text"},
        BadCase{"UnknownField", header("[layout]\ntext x=1 y=2 text=\"{fare}\"\n"), 6, "unknown field {fare}"},
        BadCase{"UnclosedField", header("[layout]\ntext x=1 y=2 text=\"{stop\"\n"), 6, "'{' without '}'"},
        BadCase{"BadPad", header("[layout]\ntext x=1 y=2 text=\"{ticket:099}\"\n"), 6, "bad width"},
        BadCase{"BadPadHoldingPercent", header("[layout]\ntext x=1 y=2 text=\"{ticket:%1}\"\n"), 6,
                "bad width in {ticket:%1}: write {ticket:N} or {ticket:0N} with N from 1 to 20"},
        BadCase{"KeyInCapitals", header("Date = yes\n"), 5,
                "unknown key 'Date' in [4SP]; keys are written in lower case: date"},
        BadCase{"LayoutKeyInCapitals", header("[layout]\ntext X=1 y=2 text=a\n"), 6,
                "keys are written in lower case: x"},
        BadCase{"CompanyQuoteNotClosed", header("[companies]\n\"#1交通\n"), 6, "the quoted company name is not closed"},
        BadCase{"CompanyAfterQuote", header("[companies]\n\"#1\"交通\n"), 6,
                "nothing may follow the quoted company name"},
        BadCase{"UnclosedQuote", header("[layout]\ntext x=1 y=2 text=\"abc\n"), 6, "not closed"},
        BadCase{"BadEscape", header("[layout]\ntext x=1 y=2 text=\"a\\nb\"\n"), 6, "in a quoted value"},
        BadCase{"BadColour", header("[layout]\nline x1=0 y1=0 x2=9 y2=9 color=#12345\n"), 6, "color must be a colour"},
        BadCase{"FitWithoutWidth", header("[layout]\ntext x=1 y=2 fit text=a\n"), 6, "fit needs a width"},
        BadCase{"FlagWithoutValue", header("[layout]\ntext x y=2 text=a\n"), 6, "'x' needs a value"},
        BadCase{"CoordinateOutOfBounds", header("[layout]\nbox x=0 y=0 w=5000 h=9\n"), 6,
                "w must be a whole number from 1 to 4096"},
        BadCase{"FontTooLarge", header("[layout]\ntext x=0 y=0 size=201 text=a\n"), 6, "size must be"},
        BadCase{"LongCompany", header("[companies]\n") + QString(41, u'社') + u'\n', 6, "longer than 40"},
        BadCase{"TooManyCompanies", manyLines("[companies]", "会社", 65), 70, "more than 64 companies"},
        BadCase{"TooManyItems", manyLines("[layout]", "line x1=0 y1=0 x2=1 y2=1", 257), 262,
                "more than 256 layout items"},
        BadCase{"LongRemarks", manyLines("[remarks]", "0123456789", 800), 5, "[remarks] is longer than 8000"}),
    [](const ::testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });

TEST(PluginReader, HugeFilesAndSpecialFilesAreRejectedCheaply)
{
    // A good header comes first, so the refusal must come from the size: the filler alone is as
    // long as the limit, and the header takes the total past it.
    QByteArray huge = QString::fromUtf8(kHeader).toUtf8();
    huge.append(QByteArray(PluginReader::MaxFileBytes, '#'));
    PluginReader::Result read = PluginReader::read(huge);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.error.message.contains(QStringLiteral("larger than")));

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("huge.4SP")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(huge);
    f.resize(64LL * 1024 * 1024); // sparse: nothing beyond the limit is read
    f.close();
    read = PluginReader::readFile(f.fileName());
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.error.message.contains(QStringLiteral("larger than")));

    // A folder, a device that never ends, a missing file.
    EXPECT_FALSE(PluginReader::readFile(dir.path()).ok());
    // The device has no end and tells no useful size, so a reader that trusted the size or read to
    // the end would go wrong here; the bound on the bytes read is what stops it.
    EXPECT_FALSE(PluginReader::readFile(QStringLiteral("/dev/zero")).ok());
    EXPECT_FALSE(PluginReader::readFile(dir.filePath(QStringLiteral("none.4SP"))).ok());
    // An empty path is refused like a missing file.
    EXPECT_FALSE(PluginReader::readFile(QString()).ok());
}

// Plug-in files of the wrong kind or size are no plug-in, found at once.
TEST(PluginReader, HostileFilesAreNoPlugin)
{
    QTemporaryDir dir;
    Selk4Plugin bridge;
    for (const test::HostileKind kind : test::HostileKinds) {
        // Puts the kind's name into each failure message, as the loop runs the same checks for all
        // of them.
        SCOPED_TRACE(test::hostileKindName(kind));
        // Each kind gets a file name of its own, because makeHostileFile needs a path where
        // nothing exists yet.
        const QString path = dir.filePath(QString::fromLatin1(test::hostileKindName(kind)) + QStringLiteral(".4SP"));
        ASSERT_TRUE(test::makeHostileFile(path, kind));
        const PluginReader::Result read = PluginReader::readFile(path);
        EXPECT_FALSE(read.ok());
        // Even the empty file must come with a reason, so a user is never left with a bare
        // refusal.
        EXPECT_FALSE(read.error.message.isEmpty());
        PluginInfo info;
        // The bridge reads the same path and must answer 0 as well, so these files are kept out on
        // both ways in.
        EXPECT_EQ(bridge.Selk4_GetPlgInfo(path, info), 0);
    }
}

// The text value is escaped twice, once for C++ and once for the plug-in: the file holds \" and
// \\, which are read as one quote and one backslash. Doubled braces stay doubled in the record.
TEST(PluginReader, LayoutItemsWithDefaultsAndQuotes)
{
    const auto file = parse(header("[layout]\n"
                                   "# a comment\n"
                                   "text x=-3 y=4 w=50 font=\"ＭＳ 明朝\" size=20 bold fit align=center valign=bottom "
                                   "color=RED text=\"say \\\"{stop}\\\" \\\\ {{ok}}\"\n"
                                   "line x1=0 y1=1 x2=2 y2=3\n"
                                   "box x=1 y=2 w=3 h=4 width=0 fill=#A0b0C0\n"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->layout.size(), 3u);
    // std::get throws when the item is of another kind, so these three lines also check that the
    // layout keeps the file's order.
    const auto &t = std::get<PluginFile::Text>(file->layout[0]);
    EXPECT_EQ(t.x, -3);
    EXPECT_EQ(t.w, 50);
    // A height that is not given is 0, even with valign=bottom.
    EXPECT_EQ(t.h, 0);
    EXPECT_EQ(t.font, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(t.bold);
    EXPECT_TRUE(t.fit);
    EXPECT_EQ(t.align, PluginFile::Align::Center);
    EXPECT_EQ(t.valign, PluginFile::VAlign::Bottom);
    // Colours are stored as alpha, red, green, blue with full alpha; names and hexadecimal digits
    // are taken in either case.
    EXPECT_EQ(t.color, 0xFFFF0000u);
    EXPECT_EQ(t.text, QStringLiteral("say \"{stop}\" \\ {{ok}}"));
    const auto &l = std::get<PluginFile::Line>(file->layout[1]);
    // A line without width and color is 1 px wide and black.
    EXPECT_EQ(l.width, 1);
    EXPECT_EQ(l.color, 0xFF000000u);
    const auto &b = std::get<PluginFile::Box>(file->layout[2]);
    // The box is given width 0 explicitly, and the value is kept instead of being replaced by a
    // default. Giving fill is what sets filled.
    EXPECT_EQ(b.width, 0);
    EXPECT_TRUE(b.filled);
    EXPECT_EQ(b.fill, 0xFFA0B0C0u);
}

// Inside [remarks], lines that look like comments, keys or bracketed words are plain text, and
// indents stay. Only the blank lines at both ends go, and CR LF becomes a plain line feed. A
// bracketed word with text after it does not end the section; [companies] on a line of its own
// does.
TEST(PluginReader, RemarksAreKeptVerbatim)
{
    const auto file = parse(header("[remarks]\n\n"
                                   "# これは注記です\n"
                                   "[注意] 年末年始は使えません\r\n"
                                   "  字下げ = そのまま\n"
                                   "\n"
                                   "[companies]\n"
                                   "  ; not a company\n"
                                   "  みれか交通  \n"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->remarks, QStringLiteral("# これは注記です\n[注意] 年末年始は使えません\n  字下げ = そのまま"));
    // Company lines are treated otherwise: blanks around a name are cut, and an indented comment
    // is still a comment.
    EXPECT_EQ(file->companies, QStringList{QStringLiteral("みれか交通")});
}

TEST(PluginReader, ReadsCodePage932AndSkipsByteOrderMark)
{
    const QString text = header("title = 市営バス整理券\n[companies]\n市営バス\n");
    // Without a mark the encoding has to be found from the bytes. These are not valid UTF-8, so
    // they are read as code page 932.
    const auto sjis = PluginReader::read(cp932::fromUnicode(text)).file;
    ASSERT_TRUE(sjis);
    EXPECT_EQ(sjis->title, QStringLiteral("市営バス整理券"));
    EXPECT_EQ(sjis->companies, QStringList{QStringLiteral("市営バス")});

    // The mark stands before [4SP], so it has to be skipped or the file would not begin with its
    // section.
    const auto bom = PluginReader::read(QByteArray("\xEF\xBB\xBF") + text.toUtf8()).file;
    ASSERT_TRUE(bom);
    EXPECT_EQ(bom->title, QStringLiteral("市営バス整理券"));
}

// A byte-order mark says the file is UTF-8: a bad byte in it is named as
// such, on its line, instead of the file being read as Shift_JIS.
struct BytesCase {
    const char *name;
    QByteArray bytes;
    int line; // 0: the file is read
    const char *message; // or, when it is read, its title
};

class PluginReaderBytes : public ::testing::TestWithParam<BytesCase>
{};

TEST_P(PluginReaderBytes, AreReadOrRefusedOnTheirLine)
{
    const BytesCase &c = GetParam();
    const PluginReader::Result read = PluginReader::read(c.bytes);
    const PluginReader::Error &error = read.error;
    const std::optional<PluginFile> &file = read.file;
    if (c.line == 0) {
        ASSERT_TRUE(file) << error.line << ": " << error.message.toStdString();
        EXPECT_EQ(file->title, QString::fromUtf8(c.message));
        return;
    }
    EXPECT_FALSE(file);
    EXPECT_EQ(error.line, c.line);
    // The whole message is compared here, unlike in the table of faults above.
    EXPECT_EQ(error.message, QString::fromUtf8(c.message));
}

// Shared by the table below and the ticketshot test, so the reader and the program are held to the
// same words.
const char *const kBadUtf8 = "the file begins with a UTF-8 byte-order mark, but this line is not UTF-8; "
                             "save the file as UTF-8 again";

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginReaderBytes,
    ::testing::Values(
        BytesCase{"MarkAndBadByte", QByteArray("\xEF\xBB\xBF") + kHeader + "title = \xE5\xB8\x82\xFF\n", 5, kBadUtf8},
        BytesCase{"MarkAndShiftJis", QByteArray("\xEF\xBB\xBF") + kHeader + "[remarks]\n\x8E\x73\x89\x63\n", 6,
                  kBadUtf8},
        BytesCase{"MarkAndCutSequence", QByteArray("\xEF\xBB\xBF[4SP]\xE5\xB8\n"), 1, kBadUtf8},
        BytesCase{"MarkAndUtf8", QByteArray("\xEF\xBB\xBF") + kHeader + "title = \xE5\xB8\x82\n", 0, "市"},
        BytesCase{"ShiftJisWithoutMark", QByteArray(kHeader) + "title = \x8E\x73\n", 0, "市"}),
    [](const ::testing::TestParamInfo<BytesCase> &info) { return std::string(info.param.name); });

// Company lines: a quoted name may begin with # or ;, and an unquoted one
// that does is read as a comment with a warning, never dropped unsaid.
struct CompanyCase {
    const char *name;
    const char *lines;
    QStringList companies;
    int warningLine; // 0: no warning
};

class PluginReaderCompanies : public ::testing::TestWithParam<CompanyCase>
{};

TEST_P(PluginReaderCompanies, AreNamesCommentsOrWarnings)
{
    const CompanyCase &c = GetParam();
    const PluginReader::Result read =
        PluginReader::read((header("[companies]\n") + QString::fromUtf8(c.lines)).toUtf8());
    ASSERT_TRUE(read.ok()) << read.error.line << ": " << read.error.message.toStdString();
    const std::optional<PluginFile> &file = read.file;
    const std::vector<PluginReader::Warning> &warnings = read.warnings;
    EXPECT_EQ(file->companies, c.companies);
    if (c.warningLine == 0) {
        // The text after << is evaluated only when the check fails, and then there is a first
        // warning to show.
        EXPECT_TRUE(warnings.empty()) << warnings.front().message.toStdString();
    } else {
        // ASSERT, because the lines below take the first element and must not run on an empty
        // list.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].line, c.warningLine);
        EXPECT_TRUE(warnings[0].message.contains(QStringLiteral("written in double quotes")))
            << warnings[0].message.toStdString();
    }
}

// What earns a warning is a mark with a name right behind it, as in #1交通. A mark followed by a
// blank, standing alone or doubled is a plain comment and stays silent. Blanks around a quoted
// name are dropped, and \" inside it gives a quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginReaderCompanies,
    ::testing::Values(
        CompanyCase{"HashName", "#1交通\nみれか交通\n", {QStringLiteral("みれか交通")}, 6},
        CompanyCase{"SemicolonName", ";美礼香バス\n", {}, 6},
        CompanyCase{
            "QuotedHashName", "\"#1交通\"\n  \";2交通\"  \n", {QStringLiteral("#1交通"), QStringLiteral(";2交通")}, 0},
        CompanyCase{"QuotedWithEscapes", "\"[\\\"本社\\\"]\"\n", {QStringLiteral("[\"本社\"]")}, 0},
        CompanyCase{"PlainComments", "# 旧社名\n#\n;; note\nみれか交通\n", {QStringLiteral("みれか交通")}, 0}),
    [](const ::testing::TestParamInfo<CompanyCase> &info) { return std::string(info.param.name); });

// Texts that hold % signs or quotes, or begin as comments or sections do,
// come back the same.
TEST(PluginWriter, KeepsTextsThatLookLikeMarkup)
{
    // The texts with % matter if a line is built with QString::arg, where a %1 inside a value
    // could be taken for a place to fill. The others begin like a comment, a quoted value or a
    // section, or hold the escape character.
    static const char *const texts[] = {"%1", "%1 %2 Gothic", "50%", "#1交通", ";2交通", "\"引用\"", "[4SP]", "a\\b"};
    for (const char *raw : texts) {
        const QString text = QString::fromUtf8(raw);
        PluginFile p;
        p.width = 100;
        p.height = 50;
        p.title = text;
        // The same text goes into the title, a company, a font and a layout text, since each
        // stands in a different place of the file and may need quoting there.
        p.companies << text;
        PluginFile::Text t;
        t.font = text;
        t.text = text;
        t.size = 17;
        p.layout.emplace_back(t);
        const PluginReader::Result read = PluginReader::read(PluginWriter::toBytes(p));
        ASSERT_TRUE(read.ok()) << raw << " line " << read.error.line << ": " << read.error.message.toStdString() << "\n"
                               << PluginWriter::write(p).toStdString();
        const std::optional<PluginFile> &again = read.file;
        // Whole records are compared, so a field the writer leaves out or changes fails as well;
        // the written text is printed to show where.
        EXPECT_EQ(*again, p) << raw << "\n" << PluginWriter::write(p).toStdString();
    }
}

// ticketshot --check, as a plug-in's author runs it: faults with their line,
// and warnings for what is used but may not be what was meant.
TEST(TicketshotCheck, ReportsFaultsAndWarnings)
{
    QTemporaryDir dir;
    // Writes the bytes, runs the program on them and gives back its exit code, output and own
    // error lines. Each call overwrites the same file, so the path in the expected messages stays
    // the same.
    auto check = [&](const QByteArray &bytes) {
        QFile f(dir.filePath(QStringLiteral("t.4SP")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QProcess p;
        p.start(QStringLiteral(TICKETSHOT_PATH), {QStringLiteral("--check"), f.fileName()});
        // Waits at most 30 seconds, so a program that hangs fails the test instead of blocking the
        // run.
        EXPECT_TRUE(p.waitForFinished(30000));
        // Its own lines only, not what Qt may say of the environment.
        QStringList own;
        for (const QString &line : QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(f.fileName())) {
                // split took the line ends away, so each line gets its own back for the comparison
                // with the full text.
                own << line + u'\n';
            }
        }
        return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), own.join(QString())};
    };
    const QString file = dir.filePath(QStringLiteral("t.4SP"));
    auto [code, out, err] =
        check(QByteArray(kHeader)
              + "[companies]\n#1交通\n[layout]\n"
                "text x=1 y=1 font=\"No Such Face Mireka\" text=a\ntext x=1 y=9 font=gothic text=b\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, file + QStringLiteral(": ok\n"));
    EXPECT_EQ(err,
              file
                  + QStringLiteral(":6: warning: #1交通 is read as a comment; a company whose name begins with # or ; "
                                   "is written in double quotes: \"#1交通\"\n")
                  + file
                  + QStringLiteral(": warning: the font \"No Such Face Mireka\" is not installed; its texts "
                                   "are drawn in a substitute face\n"));

    // std::tie assigns to the names bound above, so the second run is checked with the same
    // variables. A fault, unlike a warning, gives exit code 1.
    std::tie(code, out, err) = check(QByteArray("\xEF\xBB\xBF") + kHeader + "title = \x8E\x73\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, file + QStringLiteral(":5: ") + QString::fromUtf8(kBadUtf8) + u'\n');
}

TEST(PluginWriter, WrittenPluginReadsBackTheSame)
{
    for (const char *name : {"standard.4SP", "barcode.4SP"}) {
        const auto original = PluginReader::readFile(samplePath(name)).file;
        ASSERT_TRUE(original) << name;
        const PluginReader::Result read = PluginReader::read(PluginWriter::toBytes(*original));
        ASSERT_TRUE(read.ok()) << name << " line " << read.error.line << ": " << read.error.message.toStdString();
        const std::optional<PluginFile> &again = read.file;
        EXPECT_EQ(*again, *original) << name;
    }
    // Quotes, backslashes, braces and a barcode range kept while barcode = no.
    const auto tricky = parse(header("bars = 7\nmax-stop = 12\npaper = #010203\n[layout]\n"
                                     "text x=1 y=1 font=\"a \\\"b\\\"\" text=\"\\\\{{x}} {ticket:03}\"\n"));
    ASSERT_TRUE(tricky);
    const auto again = PluginReader::read(PluginWriter::toBytes(*tricky)).file;
    ASSERT_TRUE(again);
    // Barcode printing is off here, yet bars and max-stop must survive the round trip: the writer
    // may not drop them as unused.
    EXPECT_EQ(*again, *tricky);
}

TEST(Selk4Plugin, DamagedFileAnswersZeroAndTouchesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.4SP"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Everything in this file is good but for one unknown field name, and that is enough to refuse
    // all of it.
    f.write(header("[layout]\ntext x=1 y=1 text=\"{nothing}\"\n").toUtf8());
    f.close();

    Selk4Plugin bridge;
    PluginInfo info;
    EXPECT_EQ(bridge.Selk4_GetPlgInfo(path, info), 0);
    EXPECT_EQ(info, PluginInfo());
    // Filled before the call, so a function that cleared or overwrote its argument before failing
    // would be noticed; the list below begins with an entry for the same reason.
    QString comment = QStringLiteral("before");
    EXPECT_EQ(bridge.Selk4_SetPlgComment(path, comment), 0);
    EXPECT_EQ(comment, QStringLiteral("before"));
    QStringList list{QStringLiteral("A")};
    EXPECT_EQ(bridge.Selk4_SetCorpAddList(path, list), 0);
    EXPECT_EQ(list, QStringList{QStringLiteral("A")});
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // pixels are compared.
        QPainter p(&image);
        EXPECT_EQ(bridge.Selk4_DrawSeiriken(path, p, QStringLiteral("駅前"), {}, {}, 1, 1, 1, -1), 0);
    }
    // A second image filled the same way shows that not a single pixel was drawn.
    QImage white(50, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(image, white);
}

TEST(Selk4Plugin, AnswersFromTheFile)
{
    Selk4Plugin bridge;
    const QString path = samplePath("barcode.4SP");
    PluginInfo info;
    ASSERT_EQ(bridge.Selk4_GetPlgInfo(path, info), 1);
    EXPECT_EQ(info.value(PluginInfo::TicketWidth), 226);
    QString comment;
    ASSERT_EQ(bridge.Selk4_SetPlgComment(path, comment), 1);
    EXPECT_TRUE(comment.contains(QStringLiteral("バーコードは24本")));
    QStringList list{QStringLiteral("既存")};
    ASSERT_EQ(bridge.Selk4_SetCorpAddList(path, list), 1);
    // The plug-in's three companies are appended to the one already there, 1 + 3 = 4, and the
    // existing entry stays first.
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], QStringLiteral("既存"));
}
