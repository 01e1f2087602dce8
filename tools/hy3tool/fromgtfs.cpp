/*
 * Turns routes of a GTFS feed into files in an output folder: a fare file and an announcement CSV
 * per route number, with kana readings merged into one yomi.txt. run() parses the command line and
 * handles one route itself or hands the whole feed to runAll(). Both first let prepareFolder()
 * finish an interrupted import, then build the contents in memory, join the readings to the file
 * on disk with mergeReadings(), and write the set through commitFiles(). Import warnings and
 * summaries are printed after that commit. The exit code is 2 for a wrong command line, 1 for a
 * failed import, 0 for success.
 */
#include "fromgtfs.h"

#include "filekind.h"
#include "gtfsfeed.h"
#include "gtfsimport.h"
#include "gtfsroutes.h"
#include "readingsfile.h"
#include "safeoutput.h"

#include "platform/atomicfilewriter.h"
#include "platform/regularfile.h"
#include "run/farefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace mireka::fromgtfs {

// The options are spelled out again in usage() below, so one added to run() has to be added to
// both texts.
const char *const Usage =
    "       hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1 | --trip TRIP_ID] [--number N]\n"
    "                         [--tickets stage|zone|stop] [--from FIRST] [--to LAST] [--keep-pole-numbers]\n"
    "                         [--follow-links]\n"
    "       hy3tool from-gtfs FEED --all OUTDIR [--tickets stage|zone|stop] [--keep-pole-numbers] [--follow-links]\n";

namespace {

// Read in both directions: run() goes from the name given to --tickets to the import's value,
// ticketSummary() from the value to the phrase it prints.
struct TicketName {
    const char *name;
    GtfsImport::Tickets tickets;
    const char *summary; // after "ticket numbers 1 to N"
};
// Each Tickets value in use needs a row here, because ticketSummary() relies on finding one.
const TicketName TicketNames[] = {
    {"stage", GtfsImport::Tickets::Stage, "by fare stage"},
    {"zone", GtfsImport::Tickets::Zone, "by fare zone"},
    {"stop", GtfsImport::Tickets::Stop, "one per stop"},
};

// Beside the files, while an import renames them.
const char *const JournalName = ".from-gtfs.journal";

// Hands back the exit code for a wrong command line, so that run() can tell the reason and leave
// in a single return statement.
int usage(QTextStream &err, const QString &why)
{
    err << QStringLiteral("hy3tool from-gtfs: %1").arg(why) << Qt::endl
        << QStringLiteral(
               "usage: hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1 | --trip TRIP_ID] [--number N] "
               "[--tickets stage|zone|stop] [--from FIRST] [--to LAST] [--keep-pole-numbers] [--follow-links]")
        << Qt::endl
        << QStringLiteral("       hy3tool from-gtfs FEED --all OUTDIR [--tickets stage|zone|stop] "
                          "[--keep-pole-numbers] [--follow-links]")
        << Qt::endl;
    return 2;
}

// The folders from dir up that do not exist yet, the deepest first.
QStringList missingFolders(const QString &dir)
{
    QStringList missing;
    // Made absolute and cleaned first, so that climbing from parent to parent works for a relative
    // path too. With only /data present, /data/a/b gives /data/a/b and then /data/a.
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    while (!QFileInfo::exists(d)) {
        missing << d;
        const QString up = QFileInfo(d).absolutePath();
        // The root is its own parent; without this test the loop would not end if even the root
        // were reported missing.
        if (up == d) {
            break;
        }
        d = up;
    }
    return missing;
}

using Files = std::vector<std::pair<QString, QByteArray>>;

// entries merged into the readings file at readingsPath as it stands;
// false, with the message told, when it cannot take them.
bool mergeReadings(const QString &readingsPath, const std::vector<std::pair<QString, QString>> &entries,
                   QTextStream &err, readingsfile::Merged &readings)
{
    QByteArray existing;
    if (QFileInfo::exists(readingsPath)) {
        // Read as the program reads it: a regular file up to its bound.
        const RegularFile::Content content = RegularFile::read(readingsPath, readingsfile::MaxFileBytes);
        if (!content.ok()) {
            // A file over the bound gets its own wording because the cure differs. For other
            // failures readProblem() looks at the path again for a plain reason, and
            // content.description() steps in when it finds none, so the message does not end
            // blank.
            const QString problem = content.failure == RegularFile::Failure::TooBig
                ? QStringLiteral(
                      "it is larger than the %1 bytes the program reads, so the program uses none of it: make "
                      "it smaller, or import into another folder")
                      .arg(readingsfile::MaxFileBytes)
                : hy3tool::filekind::readProblem(QFile::encodeName(readingsPath));
            err << QStringLiteral("hy3tool: cannot read %1 to add the readings to it: %2")
                       .arg(readingsPath, problem.isEmpty() ? content.description() : problem)
                << Qt::endl;
            return false;
        }
        existing = content.bytes;
    }
    // Refused before the merge, because adding UTF-8 entries to bytes in another encoding would
    // leave a file that mixes the two.
    if (!readingsfile::isUtf8(existing)) {
        err << QStringLiteral(
                   "hy3tool: %1 is not UTF-8 text (Shift_JIS?), and the program reads it as UTF-8: save it as UTF-8 "
                   "and import again (nothing was written)")
                   .arg(readingsPath)
            << Qt::endl;
        return false;
    }
    readings = readingsfile::merge(existing, entries);
    // The file was within the bound when it was read, but the new entries can push it over, so the
    // merged size is measured again before anything is committed.
    if (readings.bytes.size() > readingsfile::MaxFileBytes) {
        err << QStringLiteral(
                   "hy3tool: the readings would make %1 %2 bytes, more than the %3 bytes the program reads (it "
                   "would then use none of it): remove entries from it, or import into another folder (nothing "
                   "was written)")
                   .arg(readingsPath)
                   .arg(readings.bytes.size())
                   .arg(readingsfile::MaxFileBytes)
            << Qt::endl;
        return false;
    }
    return true;
}

// The writer holds every temporary file open until all are renamed, so a
// whole feed needs a descriptor per file: the soft limit is raised to what
// the set needs where the hard limit allows. False when it does not.
bool enoughDescriptors(std::size_t files, QTextStream &err)
{
    // For example, 480 imports with readings make 480 * 2 + 1 = 961 files and need 1025
    // descriptors, one more than a soft limit of 1024 allows.
    const rlim_t needed = static_cast<rlim_t>(files) + 64; // the feed, the journal, the folder, the standard streams
    struct rlimit limit;
    // A limit that cannot be read does not stop the import; the commit then meets any shortage
    // itself.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) {
        return true;
    }
    // Only the soft limit is changed, and only up to the number needed; a process may raise it as
    // far as its hard limit without privileges. If setrlimit() refuses, control falls through to
    // the message.
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= needed) {
        limit.rlim_cur = needed;
        if (::setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            return true;
        }
    }
    err << QStringLiteral(
               "hy3tool: the %1 files are written together, which needs %2 open files, and the system allows %3: "
               "raise the limit (ulimit -n) or import the routes one by one (nothing was written)")
               .arg(files)
               .arg(needed)
               .arg(limit.rlim_max)
        << Qt::endl;
    return false;
}

// Writes all the files into outDir in one commit, all or none: after a
// kill at any point the journal lets the next run put the folder right.
// False, with the message told, when nothing was written.
bool commitFiles(const QString &outDir, const Files &targets, bool followLinks,
                 const AtomicFileWriter::StepHook &stepHook, QTextStream &err)
{
    // Asked first, so that a refusal for lack of descriptors leaves no new folder behind.
    if (!enoughDescriptors(targets.size(), err)) {
        return false;
    }
    AtomicFileWriter files;
    files.setFollowLinks(followLinks);
    files.setJournal(QDir(outDir).filePath(QLatin1String(JournalName)));
    files.setStepHook(stepHook);
    // Files are added in the order of targets, because a failed commit names its file by an index
    // that is looked up in targets below.
    for (const auto &[path, bytes] : targets) {
        files.add(path, bytes);
    }
    // Listed before mkpath() makes them, since afterwards none would be missing. The folder has to
    // exist by the time of commit(), as the journal and the files go into it.
    const QStringList created = missingFolders(outDir);
    if (!created.isEmpty() && !QDir().mkpath(outDir)) {
        err << QStringLiteral("hy3tool: cannot make the folder %1").arg(outDir) << Qt::endl;
        return false;
    }
    if (const AtomicFileWriter::Outcome failed = files.commit()) {
        // Takes back the folders made above. rmdir() removes only an empty folder, so the deepest
        // has to go first, and one that still holds a file stays.
        for (const QString &d : created) {
            QDir().rmdir(d);
        }
        err << QStringLiteral("hy3tool: cannot write %1: %2%3")
                   .arg(targets.at(failed->file).first,
                        failed->kind == AtomicFileWriter::Failure::Kind::Link
                            ? hy3tool::safeoutput::whyNotWritten(*failed)
                            : failed->reason(),
                        failed->earlierReplaced() ? QStringLiteral(" (the files before it were written)") : QString())
            << Qt::endl;
        return false;
    }
    return true;
}

// Tickets and fare stages are counted apart because the numbering decides whether they agree: 12
// stops in 5 stages, numbered by stop, read as "ticket numbers 1 to 12 one per stop (the stops
// make 5 fare stages)".
QString ticketSummary(const GtfsImport::Result &r, GtfsImport::Tickets tickets)
{
    const auto numbering = std::find_if(std::begin(TicketNames), std::end(TicketNames),
                                        [&](const TicketName &t) { return t.tickets == tickets; });
    return QStringLiteral("%1 stops written, %2 %3 (the stops make %4 fare %5)")
        .arg(r.records.size())
        .arg(r.tickets == 1 ? QStringLiteral("ticket number 1")
                            : QStringLiteral("ticket numbers 1 to %1").arg(r.tickets))
        .arg(QLatin1String(numbering->summary))
        .arg(r.stages)
        .arg(r.stages == 1 ? QStringLiteral("stage") : QStringLiteral("stages"));
}

// Refuses an OUTDIR that is not a folder; puts right first a kill in an
// earlier import (its files renamed or its temporary files removed),
// whatever comes of this one, which then reads yomi.txt as that import
// left it.
bool prepareFolder(const QString &outDir, QTextStream &err)
{
    // A folder that does not exist yet passes; commitFiles() makes it once there is something to
    // write.
    if (QFileInfo::exists(outDir) && !QFileInfo(outDir).isDir()) {
        err << QStringLiteral("hy3tool: %1 is not a folder").arg(outDir) << Qt::endl;
        return false;
    }
    if (QFileInfo(outDir).isDir()) {
        if (const int completed = finishInterrupted(outDir); completed > 0) {
            err << QStringLiteral("hy3tool: %1: completed an import that was interrupted (renamed %2 of its files)")
                       .arg(outDir)
                       .arg(completed)
                << Qt::endl;
        }
    }
    return true;
}

// from-gtfs --all: every route and direction of the feed, each under its
// own number, in one commit with the readings of all merged once.
int runAll(const QString &feedPath, const QString &outDir, GtfsImport::Tickets tickets, bool keepPoleNumbers,
           bool followLinks, QTextStream &out, QTextStream &err, const AtomicFileWriter::StepHook &stepHook)
{
    if (!prepareFolder(outDir, err)) {
        return 1;
    }
    const GtfsFeed::Opened opened = GtfsFeed::open(feedPath);
    if (!opened.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(feedPath, opened.error) << Qt::endl;
        return 1;
    }
    const gtfsroutes::Routes routes = gtfsroutes::read(*opened.feed);
    if (!routes.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(feedPath, routes.error) << Qt::endl;
        return 1;
    }
    // all_of() is true for an empty list, so a feed without routes ends here too. Past this point
    // at least one import is due, which is why an empty list from numberImports() can be reported
    // as a lack of numbers.
    if (std::all_of(routes.routes.begin(), routes.routes.end(), [](const auto &r) { return r.directions.empty(); })) {
        err << QStringLiteral(
                   "hy3tool: %1: no route has a trip with stop times, so there is nothing to import (nothing was "
                   "written)")
                   .arg(feedPath)
            << Qt::endl;
        return 1;
    }
    const std::vector<gtfsroutes::Import> imports = gtfsroutes::numberImports(routes.routes);
    if (imports.empty()) {
        err << QStringLiteral(
                   "hy3tool: %1: the feed has more routes and directions than there are route numbers of %2 digits "
                   "(nothing was written)")
                   .arg(feedPath)
                   .arg(GtfsImport::MaxNumberDigits)
            << Qt::endl;
        return 1;
    }
    // Keeps each result for the report after the commit. The pointer leads into imports, which
    // must stay unchanged for as long as these are in use.
    struct Written {
        const gtfsroutes::Import *import;
        GtfsImport::Result result;
    };
    std::vector<Written> written;
    Files files;
    std::vector<std::pair<QString, QString>> entries;
    for (const gtfsroutes::Import &import : imports) {
        GtfsImport::Options options;
        options.routeId = routes.routes[import.route].id;
        options.number = import.number;
        // A negative direction marks an import without a chosen one: options.direction is then
        // held at 0 and directionGiven is false. Direction 1 gives 1 and true.
        options.direction = std::max(import.direction, 0);
        options.directionGiven = import.direction >= 0;
        options.tickets = tickets;
        options.keepPoleNumbers = keepPoleNumbers;
        GtfsImport::Result r = GtfsImport::run(*opened.feed, options);
        if (!r.ok()) {
            err << QStringLiteral("hy3tool: %1: route %2: %3 (nothing was written)")
                       .arg(feedPath, options.routeId, r.error)
                << Qt::endl;
            return 1;
        }
        const farefile::WriteResult fare = farefile::write(r.records);
        if (!fare.ok()) {
            err << QStringLiteral("hy3tool: %1: route %2: %3 (nothing was written)")
                       .arg(feedPath, options.routeId, fare.error)
                << Qt::endl;
            return 1;
        }
        // The names follow the number the import returns, not the one asked for: a result of 12
        // gives 12.hy3 and 12tp.csv.
        const QString prefix = QDir(outDir).filePath(r.number);
        files.emplace_back(prefix + QStringLiteral(".hy3"), fare.bytes);
        files.emplace_back(prefix + QStringLiteral("tp.csv"), r.broadcast);
        entries.insert(entries.end(), r.readings.begin(), r.readings.end());
        // Moved last, after the records, the broadcast and the readings have been used; a
        // moved-from result could no longer supply them.
        written.push_back({&import, std::move(r)});
    }
    const QString readingsPath = QDir(outDir).filePath(QStringLiteral("yomi.txt"));
    readingsfile::Merged readings;
    // The readings of all routes are merged in one go because a merge starts from the file on
    // disk: one merge per route would lose the readings of the routes before it.
    if (!entries.empty()) {
        if (!mergeReadings(readingsPath, entries, err, readings)) {
            return 1;
        }
        files.emplace_back(readingsPath, readings.bytes);
    }
    if (!commitFiles(outDir, files, followLinks, stepHook, err)) {
        return 1;
    }
    int assigned = 0;
    // Held back until the commit has succeeded, so that a failed run does not warn about files it
    // never wrote.
    for (const Written &w : written) {
        const QString where = w.import->direction >= 0
            ? QStringLiteral("route %1 direction %2").arg(routes.routes[w.import->route].id).arg(w.import->direction)
            : QStringLiteral("route %1").arg(routes.routes[w.import->route].id);
        for (const QString &warning : w.result.warnings) {
            err << QStringLiteral("hy3tool: %1: %2: warning: %3").arg(feedPath, where, warning) << Qt::endl;
        }
    }
    // An empty assignedWhy means the number came from route_short_name. Otherwise it holds the
    // reason, which is printed, and the import is counted for the closing line.
    for (const Written &w : written) {
        QString number;
        if (w.import->assignedWhy.isEmpty()) {
            number = QStringLiteral("number from route_short_name");
        } else {
            number = QStringLiteral("number assigned: %1").arg(w.import->assignedWhy);
            ++assigned;
        }
        out << QStringLiteral("%1: %2: %3; %4")
                   .arg(QDir(outDir).filePath(w.result.number + QStringLiteral(".hy3")), w.result.summary,
                        ticketSummary(w.result, tickets), number)
            << Qt::endl;
    }
    // Names the routes that gave no import. The check near the top ends the run only when all
    // routes are like this, so a few can remain here.
    for (const gtfsroutes::Route &route : routes.routes) {
        if (route.directions.empty()) {
            out << QStringLiteral("%1: route %2 not imported: none of its trips has stop times").arg(feedPath, route.id)
                << Qt::endl;
        }
    }
    if (entries.empty()) {
        out << QStringLiteral("%1: not changed (translations.txt gives no kana readings of these stops)")
                   .arg(readingsPath)
            << Qt::endl;
    } else {
        out << QStringLiteral("%1: %2 readings added, %3 replaced")
                   .arg(readingsPath)
                   .arg(readings.added)
                   .arg(readings.replaced)
            << Qt::endl;
    }
    out << QStringLiteral("%1: %2 routes and directions written, %3 of them under an assigned number")
               .arg(outDir)
               .arg(written.size())
               .arg(assigned)
        << Qt::endl;
    return 0;
}

} // namespace

// Must use the same journal name as commitFiles(), or an interrupted commit would not be found.
// prepareFolder() reports a positive result as the number of files renamed.
int finishInterrupted(const QString &outDir)
{
    return AtomicFileWriter::completeJournal(QDir(outDir).filePath(QLatin1String(JournalName)));
}

// Sorts the arguments into options and positional ones first and checks their combination after
// the loop, so options may stand before, between or after FEED, ROUTE_ID and OUTDIR.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err, const AtomicFileWriter::StepHook &stepHook)
{
    QStringList positional;
    GtfsImport::Options options;
    bool directionGiven = false;
    bool followLinks = false;
    bool all = false;
    bool picked = false; // an option that picks within one route
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        if (arg == QLatin1String("--follow-links")) {
            followLinks = true;
            continue;
        }
        if (arg == QLatin1String("--all")) {
            all = true;
            continue;
        }
        // Without this test a flag with a value would run on to the valued options and be called
        // unknown. The message is cut at the equals sign, so --all=1 is told as --all.
        if (arg.startsWith(QLatin1String("--follow-links=")) || arg.startsWith(QLatin1String("--all="))) {
            return usage(err, QStringLiteral("%1 takes no value").arg(arg.left(arg.indexOf(QLatin1Char('=')))));
        }
        if (arg == QLatin1String("--keep-pole-numbers")) {
            options.keepPoleNumbers = true;
            continue;
        }
        if (arg.startsWith(QLatin1String("--keep-pole-numbers="))) {
            return usage(err, QStringLiteral("--keep-pole-numbers takes no value"));
        }
        QString value;
        // A value follows the first equals sign or is the next argument: --trip=a=b gives a=b, and
        // a next argument is taken even when it begins with two dashes. Afterwards arg holds the
        // bare option name for the comparisons below.
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return usage(err, QStringLiteral("%1 needs a value").arg(arg));
        }
        if (arg == QLatin1String("--direction")) {
            if (value != QLatin1String("0") && value != QLatin1String("1")) {
                return usage(err, QStringLiteral("--direction is 0 or 1, not \"%1\"").arg(value));
            }
            options.direction = value.toInt();
            options.directionGiven = directionGiven = true;
        } else if (arg == QLatin1String("--tickets")) {
            const auto it = std::find_if(std::begin(TicketNames), std::end(TicketNames),
                                         [&](const TicketName &t) { return value == QLatin1String(t.name); });
            if (it == std::end(TicketNames)) {
                return usage(err, QStringLiteral("--tickets is stage, zone or stop, not \"%1\"").arg(value));
            }
            options.tickets = it->tickets;
        } else if (arg == QLatin1String("--from") || arg == QLatin1String("--to")) {
            if (value.isEmpty()) {
                return usage(err, QStringLiteral("%1 needs a stop_id or a stop_name").arg(arg));
            }
            (arg == QLatin1String("--from") ? options.fromStop : options.toStop) = value;
        } else if (arg == QLatin1String("--trip")) {
            options.tripId = value;
        } else if (arg == QLatin1String("--number")) {
            // routeNumber() serves as the test here, an empty result meaning refused. The value is
            // stored as typed, and the output files are named from the import's result.
            if (GtfsImport::routeNumber(value).isEmpty()) {
                return usage(err,
                             QStringLiteral("--number is a route number, a whole number of 1 to 5 digits, not \"%1\"")
                                 .arg(value));
            }
            options.number = value;
        } else {
            return usage(err, QStringLiteral("unknown option %1").arg(arg));
        }
        // The flags have already moved on to the next argument, so only accepted options with a
        // value get here. Those other than --tickets choose something within one route and rule
        // out --all, which is checked after the loop because the two may come in either order.
        picked = picked || arg != QLatin1String("--tickets");
    }
    if (all) {
        if (picked) {
            return usage(
                err,
                QStringLiteral("--all imports every route and direction as it is: --direction, --trip, --number, "
                               "--from and --to are for one route"));
        }
        if (positional.size() != 2) {
            return usage(err, QStringLiteral("with --all, FEED and OUTDIR are needed (no ROUTE_ID)"));
        }
        return runAll(positional[0], positional[1], options.tickets, options.keepPoleNumbers, followLinks, out, err,
                      stepHook);
    }
    if (positional.size() != 3) {
        return usage(err, QStringLiteral("FEED, ROUTE_ID and OUTDIR are needed"));
    }
    if (directionGiven && !options.tripId.isEmpty()) {
        return usage(err,
                     QStringLiteral("--trip chooses the stop pattern itself: give --direction or --trip, not both"));
    }
    const QString feed = positional[0];
    options.routeId = positional[1];
    const QString outDir = positional[2];
    if (!prepareFolder(outDir, err)) {
        return 1;
    }
    // Takes the feed by its path, where runAll() opens the feed once and passes it to each import.
    const GtfsImport::Result r = GtfsImport::run(feed, options);
    if (!r.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(feed, r.error) << Qt::endl;
        return 1;
    }
    const farefile::WriteResult fare = farefile::write(r.records);
    if (!fare.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(feed, fare.error) << Qt::endl;
        return 1;
    }
    const QString prefix = QDir(outDir).filePath(r.number);
    const QString farePath = prefix + QStringLiteral(".hy3");
    const QString broadcastPath = prefix + QStringLiteral("tp.csv");
    const QString readingsPath = QDir(outDir).filePath(QStringLiteral("yomi.txt"));
    Files files{{farePath, fare.bytes}, {broadcastPath, r.broadcast}};
    readingsfile::Merged readings;
    // Without new readings yomi.txt is neither read nor written, so an existing one that is too
    // large or not UTF-8 does not stop the import.
    if (!r.readings.empty()) {
        if (!mergeReadings(readingsPath, r.readings, err, readings)) {
            return 1;
        }
        files.emplace_back(readingsPath, readings.bytes);
    }
    if (!commitFiles(outDir, files, followLinks, stepHook, err)) {
        return 1;
    }
    // From here on the files are in place and the exit code is settled: warnings go to err and the
    // results to out.
    for (const QString &w : r.warnings) {
        err << QStringLiteral("hy3tool: %1: warning: %2").arg(feed, w) << Qt::endl;
    }
    out << QStringLiteral("%1: %2").arg(feed, r.summary) << Qt::endl;
    out << QStringLiteral("%1: %2").arg(farePath, ticketSummary(r, options.tickets)) << Qt::endl;
    out << QStringLiteral("%1: %2 announcements written").arg(broadcastPath).arg(r.records.size()) << Qt::endl;
    if (r.readings.empty()) {
        out << QStringLiteral("%1: not changed (translations.txt gives no kana readings of these stops)")
                   .arg(readingsPath)
            << Qt::endl;
    } else {
        out << QStringLiteral("%1: %2 readings added, %3 replaced")
                   .arg(readingsPath)
                   .arg(readings.added)
                   .arg(readings.replaced)
            << Qt::endl;
    }
    return 0;
}

} // namespace mireka::fromgtfs
