#pragma once

#include "platform/atomicfilewriter.h"

#include <QStringList>
#include <QTextStream>

namespace mireka::fromgtfs {

// hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1 | --trip TRIP_ID]
// [--number N] [--tickets stage|zone|stop] [--from FIRST] [--to LAST]
// [--follow-links]: one route (or a section of it) of a GTFS-JP feed (GtfsImport)
// written as N.hy3, Ntp.csv and readings merged into yomi.txt in OUTDIR,
// all or nothing (a kill while they are renamed is completed by the next
// run of the command with that OUTDIR, see finishInterrupted, even one that
// then fails). A target that is a symbolic
// link is refused unless --follow-links. arguments are those after
// "from-gtfs"; stepHook, for tests, is called at each step of the writing.
// With --all in place of ROUTE_ID (FEED --all OUTDIR [--tickets …]
// [--follow-links]), every route and direction of the feed, each under a
// number of its own (gtfsroutes::numberImports), all their files and the
// readings of all in one commit. Returns the exit code: 0 written, 1
// failed (nothing written), 2 wrong arguments.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err,
        const AtomicFileWriter::StepHook &stepHook = {});

// Puts right an import into outDir that a kill interrupted, by the journal
// it keeps there: the temporary files it named are removed when the kill
// came before all were complete, else renamed over their targets. Only the
// names a journal lists are touched (a user's "12.hy3.backup" is his own).
// Returns how many files were completed.
int finishInterrupted(const QString &outDir);

// The usage lines of the command, for hy3tool's help.
extern const char *const Usage;

} // namespace mireka::fromgtfs
