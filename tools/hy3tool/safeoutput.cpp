#include "safeoutput.h"

#include "filekind.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka::hy3tool::safeoutput {

namespace {

// Links followed before the target counts as a loop, as the system does.
constexpr int MaxLinks = 40;

struct Target {
    QByteArray path; // the file to write: the name with every link followed
    bool exists = false;
    struct stat st {};
    QString refusal; // why not to write there; empty when it may be written
};

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArrayLiteral(".");
    }
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QString errnoText()
{
    return qt_error_string(errno);
}

// Follows the links at path by lstat and readlink alone: nothing is opened,
// so a FIFO or a device at the end cannot block.
Target resolve(const QByteArray &path)
{
    Target t;
    t.path = path;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        if (::lstat(t.path.constData(), &t.st) != 0) {
            if (errno == ENOENT) {
                return t; // a new file; a missing folder shows when it is made
            }
            t.refusal = errnoText();
            return t;
        }
        if (S_ISLNK(t.st.st_mode)) {
            char buffer[PATH_MAX];
            const ssize_t n = ::readlink(t.path.constData(), buffer, sizeof buffer);
            if (n < 0 || n >= static_cast<ssize_t>(sizeof buffer)) {
                t.refusal = n < 0 ? errnoText() : QStringLiteral("the symbolic link is too long");
                return t;
            }
            const QByteArray link(buffer, n);
            t.path = link.startsWith('/') ? link : folderOf(t.path) + '/' + link;
            continue;
        }
        t.exists = true;
        if (const QString kind = filekind::describe(t.st.st_mode); !kind.isEmpty()) {
            t.refusal = (t.path == path ? QStringLiteral("it is %1") : QStringLiteral("it leads to %1"))
                            .arg(kind)
                + QStringLiteral(", not a file; name a new or regular file");
        } else if (::access(t.path.constData(), W_OK) != 0) {
            t.refusal = errnoText();
        }
        return t;
    }
    t.refusal = qt_error_string(ELOOP);
    return t;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString writeFile(const QByteArray &path, const QByteArray &bytes)
{
    if (path.isEmpty()) {
        return QStringLiteral("no file name given");
    }
    const Target target = resolve(path);
    if (!target.refusal.isEmpty()) {
        return target.refusal;
    }
    QByteArray temporary = folderOf(target.path) + "/.hy3tool.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return QStringLiteral("cannot make a file in its folder: %1").arg(errnoText());
    }
    auto fail = [&](const QString &why) {
        ::unlink(temporary.constData());
        return why;
    };
    const mode_t mode = target.exists ? (target.st.st_mode & 07777) : newFileMode();
    bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0;
    if (ok && target.exists) {
        // Keep the owner where the system lets us (as root); else the file
        // becomes ours, as any replacement would.
        (void)::fchown(fd, target.st.st_uid, target.st.st_gid);
    }
    ok = ok && ::fsync(fd) == 0;
    const QString writeError = ok ? QString() : errnoText();
    if (::close(fd) != 0 && ok) {
        return fail(errnoText());
    }
    if (!ok) {
        return fail(writeError);
    }
    // The target may have changed kind while we wrote; look once more.
    const Target again = resolve(path);
    if (!again.refusal.isEmpty() || again.path != target.path) {
        return fail(again.refusal.isEmpty() ? QStringLiteral("it changed while it was written") : again.refusal);
    }
    if (::rename(temporary.constData(), target.path.constData()) != 0) {
        return fail(errnoText());
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(folderOf(target.path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace mireka::hy3tool::safeoutput
