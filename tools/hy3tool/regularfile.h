#pragma once

#include <QString>

class QFile;

namespace mireka {

// The tools' side of RegularFile (platform): path opened for reading only
// when it is a regular file (a symbolic link is followed), checked without
// blocking, so a FIFO or a device is refused instead of hanging the tool.
// Empty when file is open; else why not, in the tool's words.
QString openRegularFile(QFile &file, const QString &path);

// The file descriptor of path opened for reading by the same rule, which
// the caller then owns.
struct RegularDescriptor {
    int fd = -1;
    QString error; // why it could not be opened

    bool ok() const { return fd >= 0; }
};
RegularDescriptor openRegularDescriptor(const QString &path);

} // namespace mireka
