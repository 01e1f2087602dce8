#pragma once

#include <QStringList>

#include <QTextStream>

namespace mireka::hy3tool {

// The command-line program hy3tool for people who author fare data:
//   hy3tool check FILE [START]   loads FILE as a route setting with start
//                                section START (default 1) would
//   hy3tool to-csv FILE          the file as CSV on standard output
//   hy3tool from-csv CSV OUT     the CSV as a fare data file
//   hy3tool from-gtfs FEED ROUTE_ID OUTDIR [...]
//                                a route of a GTFS-JP feed as fare data,
//                                broadcast data and readings (fromgtfs.h)
// Returns the exit code; writes results to out, problems to err.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace mireka::hy3tool
