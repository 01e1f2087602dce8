#pragma once

#include <QByteArrayList>
#include <QTextStream>

namespace mireka::hy3tool {

// The command-line program hy3tool for people who author fare data:
//   hy3tool check FILE [START]   loads FILE as a route setting with start
//                                section START (default 1) would
//   hy3tool to-csv FILE          the file as CSV on standard output
//   hy3tool from-csv CSV OUT [--follow-links]
//                                the CSV as a fare data file
//   hy3tool from-gtfs FEED ROUTE_ID OUTDIR [...]
//                                a route of a GTFS-JP feed as fare data,
//                                broadcast data and readings (fromgtfs.h)
//   hy3tool from-gtfs FEED --all OUTDIR [...]
//                                every route and direction of it at once
//   hy3tool gtfs-routes FEED     its routes and directions (gtfsroutes.h)
//   hy3tool --help | -h | help, hy3tool --version
// arguments are the command line after the program's name, as the bytes
// the shell passed (file names need not be UTF-8). Returns the exit code:
// 0 done, 1 a file was refused or could not be read or written, or memory
// ran out (nothing is written then), 2 a wrong command line. Results go to
// out, problems to err.
int run(const QByteArrayList &arguments, QTextStream &out, QTextStream &err);

// The text of --help.
QString helpText();

} // namespace mireka::hy3tool
