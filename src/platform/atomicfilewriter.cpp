#include "platform/atomicfilewriter.h"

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
Target resolve(const QByteArray &path, bool followLinks)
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
            if (!followLinks) {
                t.refusal = failure(Kind::Link, 0);
                return t;
            }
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

// Makes and locks the new file tempName; -1 with errno EEXIST when the name
// is taken.
int createNamed(const QByteArray &tempName)
{
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return -1;
    }
    // Locked from the start, so that another write does not take it for a
    // leftover; one that did in the moment before is seen here.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, tempName)) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

// Makes and locks a new temporary file beside target.
int createTemporary(const QByteArray &target, QByteArray &tempName)
{
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        tempName = target + '.' + randomSuffix();
        const int fd = createNamed(tempName);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// A name for a temporary file of target that nothing has yet.
QByteArray freeTemporaryName(const QByteArray &target)
{
    QByteArray name;
    struct stat st;
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        name = target + '.' + randomSuffix();
        if (::lstat(name.constData(), &st) != 0 && errno == ENOENT) {
            break;
        }
    }
    return name;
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

// The journal of a commit: its state on the first line, "writing" while
// the temporary files are made (a later run removes them) or "renaming"
// once all are complete (a later run renames those still there); then a
// line for each file, the temporary file, a tab and its target, each
// percent-encoded so that no name can break the line. Only the names a
// journal lists are taken for a commit's own: beside a user's data a name
// of the same shape may be his.
const QByteArray JournalWriting = "writing";
const QByteArray JournalRenaming = "renaming";

QByteArray journalText(const QByteArray &state, const std::vector<Pending> &pending)
{
    QByteArray text = state + '\n';
    for (const Pending &p : pending) {
        text += p.temporary.toPercentEncoding("/") + '\t' + p.target.toPercentEncoding("/") + '\n';
    }
    return text;
}

// Puts the journal in place by a temporary file of its own and closes the
// one it replaces (held); the new one's descriptor, open and locked, is
// held so that no other run completes the commit while this one goes on.
bool writeJournal(const QByteArray &journal, const QByteArray &text, int &held)
{
    QByteArray temporary;
    const int fd = createTemporary(journal, temporary);
    if (fd < 0) {
        return false;
    }
    if (!writeAll(fd, text) || ::fsync(fd) != 0 || ::rename(temporary.constData(), journal.constData()) != 0) {
        ::unlink(temporary.constData());
        ::close(fd);
        return false;
    }
    syncFolder(folderOf(journal));
    if (held >= 0) {
        ::close(held);
    }
    held = fd;
    return true;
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
    case Kind::Link:
        return QStringLiteral("it is a symbolic link");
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

void AtomicFileWriter::setJournal(const QString &path)
{
    m_journal = QFile::encodeName(path);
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
    int journal = -1;
    auto endJournal = [&] {
        if (journal >= 0) {
            ::unlink(m_journal.constData());
            ::close(journal);
            journal = -1;
            syncFolder(folderOf(m_journal));
            step(Step::JournalRemoved, 0);
        }
    };
    auto fail = [&pending, &endJournal](std::size_t index, Failure f) {
        discard(pending, 0);
        endJournal();
        f.file = index;
        return f;
    };
    std::vector<Target> targets;
    for (std::size_t i = 0; i < files.size(); ++i) {
        targets.push_back(resolve(files[i].path, m_followLinks));
        if (targets.back().refusal) {
            return fail(i, *targets.back().refusal);
        }
    }
    // With a journal the temporary files are named in it before they are
    // made, so that whatever a kill leaves is known for the commit's own.
    std::vector<Pending> named;
    if (!m_journal.isEmpty()) {
        for (const Target &target : targets) {
            named.push_back({target.path, freeTemporaryName(target.path), -1});
        }
        if (!writeJournal(m_journal, journalText(JournalWriting, named), journal)) {
            return fail(0, failure(Kind::CannotCreate));
        }
        step(Step::Listed, 0);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Target &target = targets[i];
        if (m_removeLeftovers) {
            removeStaleTemporaries(QFile::decodeName(target.path));
        }
        Pending p{target.path, {}, -1};
        if (named.empty()) {
            p.fd = createTemporary(target.path, p.temporary);
        } else {
            p.temporary = named[i].temporary;
            p.fd = createNamed(p.temporary);
        }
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
        step(Step::Written, i);
    }
    // A target may have become something else while the files were written.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Target again = resolve(files[i].path, m_followLinks);
        if (again.refusal) {
            return fail(i, *again.refusal);
        }
        if (again.path != pending[i].target) {
            return fail(i, failure(Kind::Changed, 0));
        }
    }
    if (journal >= 0) {
        if (!writeJournal(m_journal, journalText(JournalRenaming, pending), journal)) {
            return fail(0, failure(Kind::CannotCreate));
        }
        step(Step::Journaled, 0);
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
            endJournal();
            return f;
        }
        ::close(pending[i].fd);
        folders.insert(folderOf(pending[i].target));
        step(Step::Replaced, i);
    }
    for (const QByteArray &folder : folders) {
        syncFolder(folder);
    }
    endJournal();
    return std::nullopt;
}

void AtomicFileWriter::step(Step step, std::size_t file) const
{
    if (m_stepHook) {
        m_stepHook(step, file);
    }
}

int AtomicFileWriter::completeJournal(const QString &path)
{
    const QByteArray journal = QFile::encodeName(path);
    int renamed = 0;
    const int fd = ::open(journal.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st;
        // A commit still going on holds the journal locked: it ends it.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < (qint64(1) << 20)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, journal)) {
            QFile file;
            QByteArray text;
            if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
                text = file.readAll();
            }
            QList<QByteArray> lines = text.split('\n');
            const QByteArray state = lines.isEmpty() ? QByteArray() : lines.takeFirst();
            const bool renaming = state == JournalRenaming;
            bool whole = renaming || state == JournalWriting;
            for (const QByteArray &line : std::as_const(lines)) {
                const QList<QByteArray> names = line.split('\t');
                if (names.size() != 2 || !whole) {
                    whole = whole && line.isEmpty();
                    continue;
                }
                const QByteArray temporary = QByteArray::fromPercentEncoding(names[0]);
                const QByteArray target = QByteArray::fromPercentEncoding(names[1]);
                // Only a temporary file of the target's own name, and the
                // user's own, is one this writer made.
                if (!isTemporaryOf(QFile::decodeName(temporary), QFile::decodeName(target))) {
                    continue;
                }
                const int leftover = ::open(temporary.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                if (leftover < 0) {
                    continue; // never made, or already renamed
                }
                struct stat t;
                if (::fstat(leftover, &t) == 0 && S_ISREG(t.st_mode) && t.st_uid == ::geteuid()
                    && ::flock(leftover, LOCK_EX | LOCK_NB) == 0 && sameFile(leftover, temporary)) {
                    if (!renaming) {
                        ::unlink(temporary.constData());
                    } else if (::rename(temporary.constData(), target.constData()) == 0) {
                        ++renamed;
                        syncFolder(folderOf(target));
                    } else {
                        whole = false;
                    }
                }
                ::close(leftover);
            }
            // A journal that could not be carried out stays for another try.
            if (whole) {
                ::unlink(journal.constData());
                syncFolder(folderOf(journal));
            }
        }
        ::close(fd);
    }
    removeStaleTemporaries(path);
    return renamed;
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
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, full)
            && ::unlink(full.constData()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

} // namespace mireka
