/*
 * Turns a command line into one of the tool's commands and its exit code: 0 done, 1 a failure, 2 a
 * wrong command line. run() is the entry; it wraps runCommand(), which picks the command by its
 * name and number of arguments. check(), toCsv() and fromCsv() do their work through farefile and
 * farecsv, while the two GTFS commands are handed on with the rest of their arguments. Results go
 * to out and problems to err, except that check() prints the load message to out. Nothing is kept
 * here between calls.
 */
#include "hy3tool.h"

#include "commandlinepath.h"
#include "farecsv.h"
#include "filekind.h"
#include "fromgtfs.h"
#include "gtfsroutes.h"
#include "regularfile.h"
#include "safeoutput.h"

#include "platform/regularfile.h"
#include "run/farefile.h"
#include "run/farefileparser.h"
#include "run/routeentry.h"

#include "mirekaversion.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <new>

namespace mireka::hy3tool {

namespace {

// Only the first part of the usage text: usageError() appends the lines of fromgtfs and
// gtfsroutes, so a changed option of theirs is edited in that command's own source.
const char *const Usage = "usage: hy3tool check FILE [START]\n"
                          "       hy3tool to-csv FILE\n"
                          "       hy3tool from-csv CSV OUT [--follow-links]\n";

// Returns the exit code for a wrong command line, so a caller can end with its result. problem is
// left out when the usage alone says enough.
int usageError(QTextStream &err, const QString &problem = QString())
{
    if (!problem.isEmpty()) {
        err << QStringLiteral("hy3tool: ") << problem << u'\n';
    }
    err << Usage << fromgtfs::Usage << gtfsroutes::Usage << "       hy3tool --help | --version\n"
        << "Run 'hy3tool --help' for the CSV layout and what START means.\n";
    err.flush();
    return 2;
}

// The start section as the operator would enter it: digits only, at least 1.
bool isStartSection(const QByteArray &text)
{
    // The text is not converted, so no length can overflow. "007" passes; "", "+5" and "000" do
    // not, the last because all its characters are zeros.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; })
        && text.count('0') != text.size();
}

// Loads the file with the given start and reports only the outcome. START is tested before the
// file is touched, so a bad START gives exit code 2 even when FILE does not exist.
int check(const CommandLinePath &path, const QByteArray &startText, QTextStream &out, QTextStream &err)
{
    if (!isStartSection(startText)) {
        return usageError(err,
                          QStringLiteral("START must be a whole number of at least 1 (the start section), not '%1'")
                              .arg(QString::fromUtf8(startText)));
    }
    const farefile::LoadResult r =
        // Whether it loads, not what it holds: the names, which always
        // decode, are left as they are.
        farefile::readFareFile(path.qtName(), routeentry::startSection(QString::fromLatin1(startText)),
                               farefile::Names::Left);
    if (!r.ok()) {
        // The message the route setting would show, word for word; then,
        // when the file itself could not be read, which file and why.
        out << r.message << Qt::endl;
        // Asked only after a refusal; an empty answer means the file could be read and r.message
        // is the whole explanation.
        if (const QString problem = filekind::readProblem(path.bytes()); !problem.isEmpty()) {
            err << QStringLiteral("hy3tool: cannot read %1: %2").arg(path.displayName(), problem) << Qt::endl;
        }
        return 1;
    }
    out << QStringLiteral("OK: %1 stops").arg(r.records.size()) << Qt::endl;
    return 0;
}

int toCsv(const CommandLinePath &path, QTextStream &out, QTextStream &err)
{
    // Only a regular file, no larger than a fare file can be.
    const RegularFile::Content content = RegularFile::read(path.qtName(), farefile::MaxFileBytes);
    if (!content.ok()) {
        const QString problem = filekind::readProblem(path.bytes());
        err << QStringLiteral("hy3tool: cannot read %1: %2")
                   .arg(path.displayName(), problem.isEmpty() ? content.description() : problem)
            << Qt::endl;
        return 1;
    }
    const QByteArray &bytes = content.bytes;
    // Every record the file holds, also those a route setting would refuse.
    const farefile::ParseResult r = farefile::parse(bytes, 0, std::numeric_limits<qint16>::max());
    // NoData is let through: a file without stops is converted, not refused. Any other fault ends
    // here.
    if (!r.ok() && r.fault != farefile::Fault::NoData) {
        // The section passed above is 0, not something the user typed, so this fault is worded by
        // the record count instead.
        const QString why = r.fault == farefile::Fault::SectionBeyondData
            ? QStringLiteral("the record count %1 is negative").arg(r.count)
            : r.description;
        err << QStringLiteral("hy3tool: %1: %2").arg(path.displayName(), why) << Qt::endl;
        return 1;
    }
    // The CSV goes to the device past the stream, so text still buffered in the stream must leave
    // first or it would come out after the CSV.
    out.flush();
    const QByteArray csv = farecsv::toCsv(r.records);
    // The bytes are already UTF-8; written to the device they skip the stream's own encoding. A
    // stream over a string has no device and takes decoded text.
    if (out.device()) {
        out.device()->write(csv);
    } else if (out.string()) {
        out << QString::fromUtf8(csv);
    }
    return 0;
}

// Works in the order read, build, write: the CSV is parsed and the complete fare file is made in
// memory before writeFile() is called, so a fault in the CSV leaves OUT as it was. Keep new checks
// of the data ahead of that call.
int fromCsv(const CommandLinePath &csvPath, const CommandLinePath &outPath, bool followLinks, QTextStream &out,
            QTextStream &err)
{
    QFile file;
    if (const QString why = openRegularFile(file, csvPath.qtName()); !why.isEmpty()) {
        err << QStringLiteral("hy3tool: cannot read %1: %2").arg(csvPath.displayName(), why) << Qt::endl;
        return 1;
    }
    const farecsv::ParseResult parsed = farecsv::fromCsv(file);
    file.close();
    if (!parsed.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(csvPath.displayName(), parsed.error) << Qt::endl;
        return 1;
    }
    const farefile::WriteResult written = farefile::write(parsed.records, parsed.cp932Names);
    if (!written.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(csvPath.displayName(), written.error) << Qt::endl;
        return 1;
    }
    if (const QString problem = safeoutput::writeFile(outPath.bytes(), written.bytes, followLinks);
        !problem.isEmpty()) {
        err << QStringLiteral("hy3tool: cannot write %1: %2").arg(outPath.displayName(), problem) << Qt::endl;
        return 1;
    }
    // A warning does not stop the conversion or change the exit code; it is printed only once the
    // file is written, so a failed write shows its error alone.
    if (!parsed.warning.isEmpty()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(csvPath.displayName(), parsed.warning) << Qt::endl;
    }
    out << QStringLiteral("%1: %2 stops written").arg(outPath.displayName()).arg(parsed.records.size()) << Qt::endl;
    return 0;
}

// Declared here because run() calls it ahead of its definition. Both unnamed namespace blocks are
// one namespace within this source, so the later body matches.
int runCommand(const QByteArrayList &arguments, QTextStream &out, QTextStream &err);

} // namespace

// The limits in this text (301 stops, 150 columns, 30 fare cells, section 300) are typed in, not
// taken from constants: a change to them must be repeated here by hand, as must a new command or
// option. By the start rule given below, a file with 10 stops can start at sections 1 to 9, not at
// 10.
QString helpText()
{
    return QStringLiteral("hy3tool checks Mireka's fare data files (<route>.hy3) and converts them to and\n"
                          "from CSV, so that a route's fares can be written in a spreadsheet.\n"
                          "\n"
                          "Usage:\n"
                          "  hy3tool check FILE [START]  load FILE as a route setting from start section\n"
                          "                              START would; print \"OK: N stops\", or the message\n"
                          "                              the board would show\n"
                          "  hy3tool to-csv FILE         print FILE as CSV (UTF-8) on standard output\n"
                          "  hy3tool from-csv CSV OUT [--follow-links]\n"
                          "                              write the stops of CSV as the fare data file OUT\n"
                          "  hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1 | --trip TRIP_ID]\n"
                          "                  [--number N] [--tickets stage|zone|stop] [--from FIRST]\n"
                          "                  [--to LAST] [--keep-pole-numbers] [--follow-links]\n"
                          "                              import a route of a GTFS-JP feed (a zip file or\n"
                          "                              a folder) as OUTDIR/N.hy3, OUTDIR/Ntp.csv and\n"
                          "                              OUTDIR/yomi.txt (see docs/gtfs-import.md);\n"
                          "                              ticket numbers by fare stage, by fare zone or\n"
                          "                              one per stop (default stage); --from and --to\n"
                          "                              (a stop_id or a stop_name) take a section;\n"
                          "                              --keep-pole-numbers keeps 「(1)」, 「１番のりば」\n"
                          "                              and the like in the stop names\n"
                          "  hy3tool from-gtfs FEED --all OUTDIR [--tickets stage|zone|stop]\n"
                          "                  [--keep-pole-numbers] [--follow-links]\n"
                          "                              import every route in each direction, numbered\n"
                          "                              by route_short_name where that is a whole\n"
                          "                              number no other route and direction has, the\n"
                          "                              others by numbers assigned and listed; all the\n"
                          "                              files are written or none\n"
                          "  hy3tool gtfs-routes FEED    list each route and direction of FEED: route_id,\n"
                          "                              route_short_name, route_long_name, direction,\n"
                          "                              the stops of its most frequent stop pattern and\n"
                          "                              its ticket numbers by fare stage\n"
                          "  hy3tool --help, -h, help    show this help\n"
                          "  hy3tool --version           show the version\n"
                          "\n"
                          "START is the start section (区間) the operator enters with the route: the stop\n"
                          "the route begins at, counted from 1 in the file's order (default 1). It is a\n"
                          "whole number of at least 1; above 300 it counts as 300, as on the control\n"
                          "panel. A route starts at section S only when the file has more than S stops.\n"
                          "\n"
                          "The CSV: UTF-8 (with or without a byte-order mark), Shift_JIS (code page 932)\n"
                          "or UTF-16 with a byte-order mark; comma, tab or semicolon separated; fields\n"
                          "with a separator, a quote or a line break in double quotes (a quote inside\n"
                          "doubled).\n"
                          "  line 1     the header  Name,TicketNumber,Column1,Column2,...,Column150\n"
                          "             (or in Japanese: 名前,整理券番号,列1,...,列150)\n"
                          "  then       one line per stop, in running order, at most 301 stops:\n"
                          "    Name           the stop name (characters that Shift_JIS can hold)\n"
                          "    TicketNumber   the ticket number (整理券番号) of the stop\n"
                          "    Column1..30    the fares that fare cells 1 to 30 show at this stop\n"
                          "                   (-1 is not doubled by the late-night fare)\n"
                          "    Column31..150  free data (a step-sound choice, an information digit)\n"
                          "Numbers are whole numbers from -32768 to 32767 (full-width digits, \"1,200\",\n"
                          "a leading ¥ and a trailing 円 are taken); empty and missing trailing\n"
                          "fields are 0; blank lines are skipped. Name a route's file after its number:\n"
                          "route 00012 reads 12.hy3 in the fare data folder.\n"
                          "\n"
                          "OUT may be a new file or a file; nothing else is written. A symbolic link is\n"
                          "refused unless --follow-links is given: then the file it leads to is written\n"
                          "(from-gtfs: the same for each of its files). Exit status: 0 done, 1 a file\n"
                          "was refused or could not be read or written, or memory ran out (nothing is\n"
                          "written then), 2 a wrong command line.\n");
}

// Catches only std::bad_alloc; another exception passes through to the caller. The catch stands
// around the whole of runCommand(), so a command needs no handling of its own for memory running
// out.
int run(const QByteArrayList &arguments, QTextStream &out, QTextStream &err)
{
    // A feed or a file may ask for more memory than there is: that is a
    // message and a failure, with nothing written, never an abort.
    try {
        return runCommand(arguments, out, err);
    } catch (const std::bad_alloc &) {
        err << QStringLiteral(
            "hy3tool: out of memory: the input needs more memory than the system gives (nothing was written)")
            << Qt::endl;
        return 1;
    }
}

namespace {

// Each test asks for the exact number of arguments, except those of the two GTFS commands, which
// check their own. A known command with a wrong count therefore matches nothing: "to-csv a b" has
// n = 3 and falls through to the usage error at the end.
int runCommand(const QByteArrayList &arguments, QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty array for an empty list, where arguments[0] would be out of range;
    // no command matches it, so a bare call prints the usage.
    const QByteArray command = arguments.value(0);
    const qsizetype n = arguments.size();
    if (n == 1 && (command == "--help" || command == "-h" || command == "help")) {
        out << helpText();
        return 0;
    }
    if (n == 1 && command == "--version") {
        out << "hy3tool (Mireka) " MIREKA_VERSION "\n";
        return 0;
    }
    if (command == "check" && (n == 2 || n == 3)) {
        return check(CommandLinePath(arguments[1]), n == 3 ? arguments[2] : QByteArrayLiteral("1"), out, err);
    }
    if (command == "to-csv" && n == 2) {
        return toCsv(CommandLinePath(arguments[1]), out, err);
    }
    if (command == "from-csv" && (n == 3 || (n == 4 && arguments[3] == "--follow-links"))) {
        // n == 4 can stand for followLinks because the condition has already compared the fourth
        // argument; any other fourth word falls through to the usage error.
        return fromCsv(CommandLinePath(arguments[1]), CommandLinePath(arguments[2]), n == 4, out, err);
    }
    if (command == "from-gtfs") {
        QStringList rest;
        for (qsizetype i = 1; i < n; ++i) {
            // The list starts after the command word. decodeName() turns the raw bytes, in the
            // system's file name encoding, into the QString these commands take.
            rest << QFile::decodeName(arguments[i]);
        }
        return fromgtfs::run(rest, out, err);
    }
    if (command == "gtfs-routes") {
        QStringList rest;
        for (qsizetype i = 1; i < n; ++i) {
            rest << QFile::decodeName(arguments[i]);
        }
        return gtfsroutes::run(rest, out, err);
    }
    return usageError(err);
}

} // namespace

} // namespace mireka::hy3tool
