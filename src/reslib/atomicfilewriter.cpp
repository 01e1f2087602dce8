#include "reslib/atomicfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka {

namespace {

using Failure = AtomicFileWriter::Failure;
using Outcome = AtomicFileWriter::Outcome;
using Kind = Failure::Kind;

constexpr int SuffixLength = 6;
constexpr int CreateAttempts = 100;
// Links followed before the target counts as a loop, as the system does.
constexpr int MaxLinks = 40;

bool isSuffixChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// "<name>.XXXXXX": what this writer (and Qt's QSaveFile before it) names
// the temporary file of name.
bool isTemporaryOf(const QString &candidate, const QString &name)
{
    if (candidate.size() != name.size() + 1 + SuffixLength || !candidate.startsWith(name + u'.')) {
        return false;
    }
    for (const QChar c : candidate.right(SuffixLength)) {
        if (!isSuffixChar(c)) {
            return false;
        }
    }
    return true;
}

QByteArray randomSuffix()
{
    static const char chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray suffix;
    for (int i = 0; i < SuffixLength; ++i) {
        suffix += chars[QRandomGenerator::global()->bounded(int(sizeof(chars) - 1))];
    }
    return suffix;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArrayLiteral(".");
    }
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

bool sameFile(int fd, const QByteArray &name)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// The file a write replaces: the name with every link followed.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat st {};
    Outcome refusal;
};

Failure failure(Kind kind, int errorNumber = errno)
{
    Failure f;
    f.kind = kind;
    f.errorNumber = errorNumber;
    return f;
}

// Follows the links at path by lstat and readlink alone: nothing is opened,
// so a FIFO or a device at the end cannot block.
Target resolve(const QByteArray &path)
{
    Target t;
    t.path = path;
    if (path.isEmpty()) {
        t.refusal = failure(Kind::NoName, 0);
        return t;
    }
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        if (::lstat(t.path.constData(), &t.st) != 0) {
            if (errno != ENOENT) {
                t.refusal = failure(Kind::Unreachable);
            }
            return t; // a new file; a missing folder shows when it is made
        }
        if (S_ISLNK(t.st.st_mode)) {
            char buffer[PATH_MAX];
            const ssize_t n = ::readlink(t.path.constData(), buffer, sizeof buffer);
            if (n < 0) {
                t.refusal = failure(Kind::Unreachable);
                return t;
            }
            if (n >= static_cast<ssize_t>(sizeof buffer)) {
                t.refusal = failure(Kind::LinkTooLong, 0);
                return t;
            }
            const QByteArray link(buffer, n);
            t.path = link.startsWith('/') ? link : folderOf(t.path) + '/' + link;
            continue;
        }
        t.exists = true;
        if (!S_ISREG(t.st.st_mode)) {
            Failure f = failure(Kind::NotRegular, 0);
            f.fileType = t.st.st_mode;
            f.throughLink = t.path != path;
            t.refusal = f;
        } else if (::access(t.path.constData(), W_OK) != 0) {
            // A file the user may not write is not replaced behind his back.
            t.refusal = failure(Kind::NotWritable);
        }
        return t;
    }
    t.refusal = failure(Kind::Unreachable, ELOOP);
    return t;
}

// Makes and locks a new temporary file beside target.
int createTemporary(const QByteArray &target, QByteArray &tempName)
{
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        tempName = target + '.' + randomSuffix();
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // Locked from the start, so that another write does not take it for
        // a leftover; one that did in the moment before is seen here.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, tempName)) {
            ::close(fd);
            continue;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The rename itself reaches the disk with the folder; a failure here cannot
// bring the old file back, so it is not one.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A written temporary file, open and locked until it is renamed or removed.
struct Pending {
    QByteArray target;
    QByteArray temporary;
    int fd = -1;
};

void discard(std::vector<Pending> &pending, std::size_t from)
{
    for (std::size_t i = from; i < pending.size(); ++i) {
        ::unlink(pending[i].temporary.constData());
        ::close(pending[i].fd);
    }
}

} // namespace

QString AtomicFileWriter::Failure::reason() const
{
    switch (kind) {
    case Kind::NoName:
        return QStringLiteral("no file name given");
    case Kind::LinkTooLong:
        return QStringLiteral("the symbolic link is too long");
    case Kind::NotRegular:
        return QStringLiteral("it is not a regular file");
    case Kind::Changed:
        return QStringLiteral("it changed while it was written");
    case Kind::Unreachable:
    case Kind::NotWritable:
    case Kind::CannotCreate:
    case Kind::CannotWrite:
    case Kind::CannotFlush:
    case Kind::CannotReplace:
        break;
    }
    return qt_error_string(errorNumber);
}

AtomicFileWriter::AtomicFileWriter(DataSync dataSync)
    : m_dataSync(std::move(dataSync))
{
}

void AtomicFileWriter::add(const QString &path, const QByteArray &bytes)
{
    addNative(QFile::encodeName(path), bytes);
}

void AtomicFileWriter::addNative(const QByteArray &path, const QByteArray &bytes)
{
    m_files.push_back({path, bytes});
}

AtomicFileWriter::Outcome AtomicFileWriter::write(const QString &path, const QByteArray &bytes) const
{
    return commitFiles({{QFile::encodeName(path), bytes}});
}

AtomicFileWriter::Outcome AtomicFileWriter::commit() const
{
    return commitFiles(m_files);
}

AtomicFileWriter::Outcome AtomicFileWriter::commitFiles(const std::vector<File> &files) const
{
    std::vector<Pending> pending;
    auto fail = [&pending](std::size_t index, Failure f) {
        discard(pending, 0);
        f.file = index;
        return f;
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Target target = resolve(files[i].path);
        if (target.refusal) {
            return fail(i, *target.refusal);
        }
        if (m_removeLeftovers) {
            removeStaleTemporaries(QFile::decodeName(target.path));
        }
        Pending p{target.path, {}, -1};
        p.fd = createTemporary(target.path, p.temporary);
        if (p.fd < 0) {
            return fail(i, failure(Kind::CannotCreate));
        }
        pending.push_back(p);
        if (target.exists) {
            // The owner first, since changing it may clear the mode's set-id
            // bits. Only root may give a file away; anyone else's
            // replacement becomes his own, as any new file would (a failure
            // here is no failure of the write).
            if (::fchown(p.fd, target.st.st_uid, target.st.st_gid) != 0) {
                // kept as this process's own
            }
            if (::fchmod(p.fd, target.st.st_mode & 07777) != 0) {
                return fail(i, failure(Kind::CannotWrite));
            }
        }
        if (!writeAll(p.fd, files[i].bytes)) {
            return fail(i, failure(Kind::CannotWrite));
        }
        if ((m_dataSync ? m_dataSync(p.fd) : ::fsync(p.fd)) != 0) {
            return fail(i, failure(Kind::CannotFlush));
        }
    }
    // A target may have become something else while the files were written.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Target again = resolve(files[i].path);
        if (again.refusal) {
            return fail(i, *again.refusal);
        }
        if (again.path != pending[i].target) {
            return fail(i, failure(Kind::Changed, 0));
        }
    }
    // Renamed while still open and locked, so that no other write takes them
    // for leftovers in between; once flushed, closing can lose nothing.
    std::set<QByteArray> folders;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (::rename(pending[i].temporary.constData(), pending[i].target.constData()) != 0) {
            Failure f = failure(Kind::CannotReplace);
            f.file = i;
            discard(pending, i);
            for (const QByteArray &folder : folders) {
                syncFolder(folder);
            }
            return f;
        }
        ::close(pending[i].fd);
        folders.insert(folderOf(pending[i].target));
    }
    for (const QByteArray &folder : folders) {
        syncFolder(folder);
    }
    return std::nullopt;
}

int AtomicFileWriter::removeStaleTemporaries(const QString &path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    int removed = 0;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!isTemporaryOf(name, file.fileName())) {
            continue;
        }
        const QByteArray full = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(full.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st;
        // A write that is still going on holds its lock: that file stays.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && sameFile(fd, full) && ::unlink(full.constData()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

} // namespace mireka
