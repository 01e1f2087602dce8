#pragma once

#include <QStringList>
#include <QTextStream>

namespace mireka::tptool {

// The command-line program tptool for people who write broadcast data:
//   tptool read [--dictionary YOMI] TEXT...   the kana each text is spoken as
//   tptool check FILE [--dictionary YOMI]     the rows of a broadcast file as
//                                             a route setting reads them, with
//                                             their readings
//   tptool say [--dictionary YOMI] TEXT -o FILE.wav
//                                             the announcement as a wave file,
//                                             in the user's voice settings
//   tptool score LIST [--dictionary YOMI]     the names of LIST whose reading
//                                             is not heard as the one given
// Readings go through the program's own converter; check takes the yomi.txt
// beside FILE unless --dictionary names one. Returns the exit code (0 done,
// 1 failed, 2 wrong use); writes results to out, problems to err, and no
// file when it fails.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace mireka::tptool
