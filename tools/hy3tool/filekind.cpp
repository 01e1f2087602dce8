/*
 * Turns a path or a file mode into a phrase that says what is wrong with it, an empty string
 * meaning nothing is. readProblem asks stat for the mode, lets describe name the kind, and goes on
 * to a trial open only for a regular file, so that a lack of permission is found as well.
 */
#include "filekind.h"

#include <QStringLiteral>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka::hy3tool::filekind {

QString describe(mode_t mode)
{
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO (named pipe)");
    }
    if (S_ISCHR(mode)) {
        return QStringLiteral("a character device");
    }
    if (S_ISBLK(mode)) {
        return QStringLiteral("a block device");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    return QStringLiteral("not a regular file");
}

QString readProblem(const QByteArray &path)
{
    if (path.isEmpty()) {
        return QStringLiteral("no file name given");
    }
    struct stat st {};
    // stat follows symbolic links, so a link to a folder is reported as a folder and a dangling
    // link as a missing file.
    if (::stat(path.constData(), &st) != 0) {
        return qt_error_string(errno);
    }
    if (const QString kind = describe(st.st_mode); !kind.isEmpty()) {
        return QStringLiteral("it is %1, not a file").arg(kind);
    }
    // A regular file never blocks an open; O_NONBLOCK guards against it
    // having been swapped for a FIFO since the stat.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return qt_error_string(errno);
    }
    ::close(fd);
    return {};
}

} // namespace mireka::hy3tool::filekind
