#include "settings/atomicfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka {

namespace {

constexpr int SuffixLength = 6;
constexpr int CreateAttempts = 100;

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

QString randomSuffix()
{
    static const char chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString suffix;
    for (int i = 0; i < SuffixLength; ++i) {
        suffix += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof(chars) - 1))]);
    }
    return suffix;
}

// The file a save replaces: path, or the end of its chain of links.
QString finalPathOf(const QString &path)
{
    QFileInfo info(path);
    int depth = 128;
    while (info.isSymLink() && --depth > 0) {
        info.setFile(info.symLinkTarget());
    }
    return depth > 0 ? info.filePath() : path;
}

bool sameFile(int fd, const QByteArray &name)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// Makes and locks a new temporary file beside finalPath, with the
// permissions of the file it will replace (or the usual ones for a new file).
int createTemporary(const QString &finalPath, QByteArray &tempName)
{
    struct stat existing;
    const bool replacing = ::stat(QFile::encodeName(finalPath).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        tempName = QFile::encodeName(finalPath + u'.' + randomSuffix());
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // Locked from the start, so that another save does not take it for a
        // leftover; one that did in the moment before is seen here.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, tempName)) {
            ::close(fd);
            continue;
        }
        if (replacing) {
            ::fchmod(fd, existing.st_mode & 07777);
        }
        return fd;
    }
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
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The rename itself reaches the disk with the folder; a failure here cannot
// bring the old file back, so it is not one.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(DataSync dataSync)
    : m_dataSync(std::move(dataSync))
{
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
        // A save that is still writing holds its lock: that file stays.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && sameFile(fd, full) && ::unlink(full.constData()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

AtomicFileWriter::Result AtomicFileWriter::write(const QString &path, const QByteArray &bytes) const
{
    const QString finalPath = finalPathOf(path);
    const QByteArray finalName = QFile::encodeName(finalPath);
    // A file the user may not write is not replaced behind his back.
    if (::access(finalName.constData(), W_OK) != 0 && errno != ENOENT) {
        return Result::CannotCreate;
    }
    removeStaleTemporaries(finalPath);

    QByteArray tempName;
    const int fd = createTemporary(finalPath, tempName);
    if (fd < 0) {
        return Result::CannotCreate;
    }
    Result result = Result::Written;
    if (!writeAll(fd, bytes)) {
        result = Result::CannotWrite;
    } else if ((m_dataSync ? m_dataSync(fd) : ::fdatasync(fd)) != 0) {
        result = Result::CannotFlush;
    }
    // Renamed while still open and locked, so that no other save takes it
    // for a leftover in between; once flushed, closing can lose nothing.
    if (result == Result::Written && ::rename(tempName.constData(), finalName.constData()) != 0) {
        result = Result::CannotReplace;
    }
    if (result != Result::Written) {
        ::unlink(tempName.constData());
    }
    ::close(fd);
    if (result != Result::Written) {
        return result;
    }
    syncFolder(QFileInfo(finalPath).absolutePath());
    return result;
}

} // namespace mireka
