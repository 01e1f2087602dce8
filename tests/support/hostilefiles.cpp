/*
 * Creates, through system calls, the file system entries that a reader of user files must refuse.
 * A test walks over HostileKinds, makes each entry in a temporary folder and uses the kind's name
 * for the file and the trace.
 */
#include "support/hostilefiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka::test {

const char *hostileKindName(HostileKind kind)
{
    switch (kind) {
    case HostileKind::Fifo:
        return "Fifo";
    case HostileKind::Folder:
        return "Folder";
    case HostileKind::LinkLoop:
        return "LinkLoop";
    case HostileKind::Oversize:
        return "Oversize";
    case HostileKind::Empty:
        return "Empty";
    }
    return "?";
}

bool makeHostileFile(const QString &path, HostileKind kind)
{
    // The system calls take the name in the file system's own encoding.
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case HostileKind::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case HostileKind::Folder:
        return QDir().mkdir(path);
    case HostileKind::LinkLoop:
        return ::symlink(name.constData(), name.constData()) == 0;
    case HostileKind::Oversize: {
        // O_EXCL makes an existing path an error instead of cutting that file short.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        // Sets the length without writing data.
        const bool ok = ::ftruncate(fd, OversizeBytes) == 0;
        ::close(fd);
        return ok;
    }
    case HostileKind::Empty: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    }
    return false;
}

} // namespace mireka::test
