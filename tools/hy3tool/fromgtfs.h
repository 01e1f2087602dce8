#pragma once

#include <QStringList>
#include <QTextStream>

namespace mireka::fromgtfs {

// hy3tool from-gtfs FEED ROUTE_ID OUTDIR [--direction 0|1] [--trip TRIP_ID]
// [--number N]: one route of a GTFS-JP feed (GtfsImport) written as N.hy3,
// Ntp.csv and readings merged into yomi.txt in OUTDIR, all or nothing.
// arguments are those after "from-gtfs". Returns the exit code: 0 written,
// 1 failed (nothing written), 2 wrong arguments.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The usage lines of the command, for hy3tool's help.
extern const char *const Usage;

} // namespace mireka::fromgtfs
