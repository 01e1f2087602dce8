/*
 * Reads the arguments of from-gtfs, has GtfsImport build the route in memory, and writes the fare
 * file, the broadcast file and, when there are readings, the merged yomi.txt. Bad arguments, a bad
 * feed and an unreadable yomi.txt are found before anything on disk changes. Only then is OUTDIR
 * made and the set of files committed; if the commit fails, the folders made for it are removed
 * again.
 */
#include "fromgtfs.h"

#include "gtfsimport.h"
#include "readingsfile.h"
#include "regularfile.h"

#include "reslib/atomicfilewriter.h"
#include "run/farefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mireka::fromgtfs {

const char *const Usage = "       hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1] [--trip TRIP_ID] [--number N]\n";

namespace {

// Gives back the exit code for wrong arguments, so that a check in run can report and leave in one
// statement.
int usage(QTextStream &err, const QString &why)
{
    err << QStringLiteral("hy3tool from-gtfs: %1").arg(why) << Qt::endl
        << QStringLiteral("usage: hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1] [--trip TRIP_ID] [--number N]") << Qt::endl;
    return 2;
}

// The folders from dir up that do not exist yet, the deepest first.
QStringList missingFolders(const QString &dir)
{
    // With /a there and dir /a/b/c, the result is /a/b/c, /a/b. That order lets run remove them
    // one by one, each being empty once the one below it is gone.
    QStringList missing;
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    while (!QFileInfo::exists(d)) {
        missing << d;
        const QString up = QFileInfo(d).absolutePath();
        // The root is its own parent; without this stop a root that does not exist would keep the
        // loop going for ever.
        if (up == d) {
            break;
        }
        d = up;
    }
    return missing;
}

} // namespace

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList positional;
    GtfsImport::Options options;
    bool directionGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        QString value;
        // An option takes its value after the first equals sign or from the next argument:
        // --trip=A=B gives the value A=B, the same as --trip A=B.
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
            directionGiven = true;
        } else if (arg == QLatin1String("--trip")) {
            options.tripId = value;
        } else if (arg == QLatin1String("--number")) {
            // Only checked here: the text is kept as typed, and the importer puts it through
            // routeNumber again to get the number it uses.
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
    // directionGiven notes that the option was there whatever its value, so that --direction 0 is
    // refused beside --trip just as --direction 1 is.
    if (directionGiven && !options.tripId.isEmpty()) {
        return usage(err, QStringLiteral("--trip chooses the stop pattern itself: give --direction or --trip, not both"));
    }
    const QString feed = positional[0];
    options.routeId = positional[1];
    const QString outDir = positional[2];
    // A folder that does not exist yet is accepted here and made just before the commit.
    if (QFileInfo::exists(outDir) && !QFileInfo(outDir).isDir()) {
        err << QStringLiteral("hy3tool: %1 is not a folder").arg(outDir) << Qt::endl;
        return 1;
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
    // Route number 12 gives 12.hy3 and 12tp.csv in OUTDIR, while yomi.txt has no number because
    // the routes in a folder share it.
    const QString prefix = QDir(outDir).filePath(r.number);
    const QString farePath = prefix + QStringLiteral(".hy3");
    const QString broadcastPath = prefix + QStringLiteral("tp.csv");
    const QString readingsPath = QDir(outDir).filePath(QStringLiteral("yomi.txt"));
    // All three files are written together or none of them.
    AtomicFileWriter files;
    // Kept in the same order as the calls of files.add, because a failed commit names its file by
    // index into this list.
    QStringList paths{farePath, broadcastPath};
    files.add(farePath, fare.bytes);
    files.add(broadcastPath, r.broadcast);
    readingsfile::Merged readings;
    // Without readings yomi.txt is neither read nor added to the commit. With readings and no such
    // file yet, existing stays empty and the merge starts from nothing.
    if (!r.readings.empty()) {
        QByteArray existing;
        if (QFileInfo::exists(readingsPath)) {
            QFile file;
            if (const QString why = openRegularFile(file, readingsPath); !why.isEmpty()) {
                err << QStringLiteral("hy3tool: cannot read %1 to add the readings to it: %2").arg(readingsPath, why) << Qt::endl;
                return 1;
            }
            existing = file.readAll();
        }
        readings = readingsfile::merge(existing, r.readings);
        files.add(readingsPath, readings.bytes);
        paths.append(readingsPath);
    }
    // Must be asked before mkpath, after which none of these folders would be missing and a failed
    // commit could not tell which ones to remove.
    const QStringList created = missingFolders(outDir);
    if (!created.isEmpty() && !QDir().mkpath(outDir)) {
        err << QStringLiteral("hy3tool: cannot make the folder %1").arg(outDir) << Qt::endl;
        return 1;
    }
    if (const AtomicFileWriter::Outcome failed = files.commit()) {
        // rmdir removes only an empty folder, so one that has something in it stays. The deepest
        // comes first, since a parent is not empty before its child is gone.
        for (const QString &d : created) {
            QDir().rmdir(d);
        }
        err << QStringLiteral("hy3tool: cannot write %1: %2%3")
                   .arg(paths.at(qsizetype(failed->file)), failed->reason(),
                        failed->earlierReplaced() ? QStringLiteral(" (the files before it were written)") : QString())
            << Qt::endl;
        return 1;
    }
    // Warnings come after the commit, so they speak of files that have been written; a failed run
    // shows its error alone.
    for (const QString &w : r.warnings) {
        err << QStringLiteral("hy3tool: %1: warning: %2").arg(feed, w) << Qt::endl;
    }
    out << QStringLiteral("%1: %2").arg(feed, r.summary) << Qt::endl;
    out << QStringLiteral("%1: %2 stops written, ticket numbers 1 to %3").arg(farePath).arg(r.records.size()).arg(r.tickets)
        << Qt::endl;
    // The stop count is also the announcement count: the greeting stands in for the first stop and
    // each later stop has one line, so 12 stops give 1 + 11 = 12.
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
