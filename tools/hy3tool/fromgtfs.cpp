#include "fromgtfs.h"

#include "filekind.h"
#include "gtfsimport.h"
#include "readingsfile.h"
#include "safeoutput.h"

#include "reslib/atomicfilewriter.h"
#include "reslib/regularfile.h"
#include "run/farefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace mireka::fromgtfs {

const char *const Usage = "       hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1 | --trip TRIP_ID] [--number N]\n"
                          "                         [--tickets stage|zone|stop] [--from FIRST] [--to LAST] [--keep-pole-numbers]\n"
                          "                         [--follow-links]\n";

namespace {

struct TicketName {
    const char *name;
    GtfsImport::Tickets tickets;
    const char *summary; // after "ticket numbers 1 to N"
};
const TicketName TicketNames[] = {
    {"stage", GtfsImport::Tickets::Stage, "by fare stage"},
    {"zone", GtfsImport::Tickets::Zone, "by fare zone"},
    {"stop", GtfsImport::Tickets::Stop, "one per stop"},
};

// Beside the files, while an import renames them.
const char *const JournalName = ".from-gtfs.journal";

int usage(QTextStream &err, const QString &why)
{
    err << QStringLiteral("hy3tool from-gtfs: %1").arg(why) << Qt::endl
        << QStringLiteral("usage: hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1 | --trip TRIP_ID] [--number N] "
                          "[--tickets stage|zone|stop] [--from FIRST] [--to LAST] [--keep-pole-numbers] [--follow-links]")
        << Qt::endl;
    return 2;
}

// The folders from dir up that do not exist yet, the deepest first.
QStringList missingFolders(const QString &dir)
{
    QStringList missing;
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    while (!QFileInfo::exists(d)) {
        missing << d;
        const QString up = QFileInfo(d).absolutePath();
        if (up == d) {
            break;
        }
        d = up;
    }
    return missing;
}

} // namespace

int finishInterrupted(const QString &outDir)
{
    return AtomicFileWriter::completeJournal(QDir(outDir).filePath(QLatin1String(JournalName)));
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err, const AtomicFileWriter::StepHook &stepHook)
{
    QStringList positional;
    GtfsImport::Options options;
    bool directionGiven = false;
    bool followLinks = false;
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
        if (arg.startsWith(QLatin1String("--follow-links="))) {
            return usage(err, QStringLiteral("--follow-links takes no value"));
        }
        if (arg == QLatin1String("--keep-pole-numbers")) {
            options.keepPoleNumbers = true;
            continue;
        }
        if (arg.startsWith(QLatin1String("--keep-pole-numbers="))) {
            return usage(err, QStringLiteral("--keep-pole-numbers takes no value"));
        }
        QString value;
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
            if (GtfsImport::routeNumber(value).isEmpty()) {
                return usage(err, QStringLiteral("--number is a route number, a whole number of 1 to 5 digits, not \"%1\"").arg(value));
            }
            options.number = value;
        } else {
            return usage(err, QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (positional.size() != 3) {
        return usage(err, QStringLiteral("FEED, ROUTE_ID and OUTDIR are needed"));
    }
    if (directionGiven && !options.tripId.isEmpty()) {
        return usage(err, QStringLiteral("--trip chooses the stop pattern itself: give --direction or --trip, not both"));
    }
    const QString feed = positional[0];
    options.routeId = positional[1];
    const QString outDir = positional[2];
    if (QFileInfo::exists(outDir) && !QFileInfo(outDir).isDir()) {
        err << QStringLiteral("hy3tool: %1 is not a folder").arg(outDir) << Qt::endl;
        return 1;
    }

    // A kill in an earlier import is put right first (its files renamed or
    // its temporary files removed), whatever comes of this one, which then
    // reads yomi.txt as that import left it.
    if (QFileInfo(outDir).isDir()) {
        if (const int completed = finishInterrupted(outDir); completed > 0) {
            err << QStringLiteral("hy3tool: %1: completed an import that was interrupted (renamed %2 of its files)")
                       .arg(outDir)
                       .arg(completed)
                << Qt::endl;
        }
    }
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
    // All three files are written together or none of them: after a kill
    // at any point the journal lets the next run put the folder right.
    AtomicFileWriter files;
    files.setFollowLinks(followLinks);
    files.setJournal(QDir(outDir).filePath(QLatin1String(JournalName)));
    files.setStepHook(stepHook);
    QStringList paths{farePath, broadcastPath};
    files.add(farePath, fare.bytes);
    files.add(broadcastPath, r.broadcast);
    readingsfile::Merged readings;
    if (!r.readings.empty()) {
        QByteArray existing;
        if (QFileInfo::exists(readingsPath)) {
            // Read as the program reads it: a regular file up to its bound.
            const RegularFile::Content content = RegularFile::read(readingsPath, readingsfile::MaxFileBytes);
            if (!content.ok()) {
                const QString problem = content.failure == RegularFile::Failure::TooBig
                    ? QStringLiteral("it is larger than the %1 bytes the program reads, so the program uses none of it: make "
                                     "it smaller, or import into another folder")
                          .arg(readingsfile::MaxFileBytes)
                    : hy3tool::filekind::readProblem(QFile::encodeName(readingsPath));
                err << QStringLiteral("hy3tool: cannot read %1 to add the readings to it: %2")
                           .arg(readingsPath, problem.isEmpty() ? content.description() : problem)
                    << Qt::endl;
                return 1;
            }
            existing = content.bytes;
        }
        if (!readingsfile::isUtf8(existing)) {
            err << QStringLiteral("hy3tool: %1 is not UTF-8 text (Shift_JIS?), and the program reads it as UTF-8: save it as UTF-8 "
                                  "and import again (nothing was written)")
                       .arg(readingsPath)
                << Qt::endl;
            return 1;
        }
        readings = readingsfile::merge(existing, r.readings);
        if (readings.bytes.size() > readingsfile::MaxFileBytes) {
            err << QStringLiteral("hy3tool: the readings would make %1 %2 bytes, more than the %3 bytes the program reads (it "
                                  "would then use none of it): remove entries from it, or import into another folder (nothing "
                                  "was written)")
                       .arg(readingsPath)
                       .arg(readings.bytes.size())
                       .arg(readingsfile::MaxFileBytes)
                << Qt::endl;
            return 1;
        }
        files.add(readingsPath, readings.bytes);
        paths.append(readingsPath);
    }
    const QStringList created = missingFolders(outDir);
    if (!created.isEmpty() && !QDir().mkpath(outDir)) {
        err << QStringLiteral("hy3tool: cannot make the folder %1").arg(outDir) << Qt::endl;
        return 1;
    }
    if (const AtomicFileWriter::Outcome failed = files.commit()) {
        for (const QString &d : created) {
            QDir().rmdir(d);
        }
        err << QStringLiteral("hy3tool: cannot write %1: %2%3")
                   .arg(paths.at(qsizetype(failed->file)),
                        failed->kind == AtomicFileWriter::Failure::Kind::Link ? hy3tool::safeoutput::whyNotWritten(*failed)
                                                                              : failed->reason(),
                        failed->earlierReplaced() ? QStringLiteral(" (the files before it were written)") : QString())
            << Qt::endl;
        return 1;
    }
    for (const QString &w : r.warnings) {
        err << QStringLiteral("hy3tool: %1: warning: %2").arg(feed, w) << Qt::endl;
    }
    out << QStringLiteral("%1: %2").arg(feed, r.summary) << Qt::endl;
    const auto numbering = std::find_if(std::begin(TicketNames), std::end(TicketNames),
                                        [&](const TicketName &t) { return t.tickets == options.tickets; });
    out << QStringLiteral("%1: %2 stops written, %3 %4 (the stops make %5 fare %6)")
               .arg(farePath)
               .arg(r.records.size())
               .arg(r.tickets == 1 ? QStringLiteral("ticket number 1") : QStringLiteral("ticket numbers 1 to %1").arg(r.tickets))
               .arg(QLatin1String(numbering->summary))
               .arg(r.stages)
               .arg(r.stages == 1 ? QStringLiteral("stage") : QStringLiteral("stages"))
        << Qt::endl;
    out << QStringLiteral("%1: %2 announcements written").arg(broadcastPath).arg(r.records.size()) << Qt::endl;
    if (r.readings.empty()) {
        out << QStringLiteral("%1: not changed (translations.txt gives no kana readings of these stops)").arg(readingsPath) << Qt::endl;
    } else {
        out << QStringLiteral("%1: %2 readings added, %3 replaced").arg(readingsPath).arg(readings.added).arg(readings.replaced)
            << Qt::endl;
    }
    return 0;
}

} // namespace mireka::fromgtfs
