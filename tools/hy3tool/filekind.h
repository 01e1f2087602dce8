#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace mireka::hy3tool::filekind {

// What hy3tool tells its user about a path that is not a plain file: the
// kind of thing found there and why it cannot be read. Only stat and a
// non-blocking open are used, so a FIFO or a device never holds the tool.

// "a folder", "a FIFO (named pipe)", ... for a file mode that is not a
// regular file; empty for a regular file.
QString describe(mode_t mode);

// Why the file at path (the name's own bytes) cannot be read as a regular
// file, as a short phrase ("No such file or directory", "it is a folder"),
// or empty when it can.
QString readProblem(const QByteArray &path);

} // namespace mireka::hy3tool::filekind
