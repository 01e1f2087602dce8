#pragma once

#include <QString>

class QFile;

namespace mireka {

// The tools' side of RegularFile (reslib): path opened for reading only
// when it is a regular file (a symbolic link is followed), checked without
// blocking, so a FIFO or a device is refused instead of hanging the tool.
// On failure error says why, in the tool's words.
bool openRegularFile(QFile &file, const QString &path, QString *error);

// The file descriptor of path opened for reading, or -1 (error says why),
// by the same rule; the caller owns it.
int openRegularDescriptor(const QString &path, QString *error);

} // namespace mireka
