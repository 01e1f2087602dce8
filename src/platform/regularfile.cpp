#include "platform/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka {

namespace {

RegularFile::Failure failureOfOpen(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularFile::Failure::Missing : RegularFile::Failure::Unreadable;
}

} // namespace

RegularFile::RegularFile(const QString &path)
{
    if (path.isEmpty()) {
        fail(Failure::Missing, ENOENT);
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    // The kind is looked at before the open, so that a device is never
    // opened at all, and again on the open descriptor, so that a file put in
    // its place meanwhile cannot slip through.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        fail(failureOfOpen(errno), errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        fail(Failure::NotRegular, 0);
        return;
    }
    // O_NONBLOCK: a named pipe put there since the test opens at once
    // instead of waiting for a writer.
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        fail(failureOfOpen(errno), errno);
        return;
    }
    if (::fstat(m_fd, &info) != 0) {
        fail(Failure::Unreadable, errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        fail(Failure::NotRegular, 0);
        return;
    }
    // A regular file: reads may block as usual again (libraries handed the
    // descriptor expect that).
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    m_size = qint64(info.st_size);
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int RegularFile::takeHandle()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void RegularFile::fail(Failure failure, int errorNumber)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_failure = failure;
    m_errno = errorNumber;
}

QByteArray RegularFile::readAll(qint64 maxBytes)
{
    if (m_fd < 0) {
        return {};
    }
    maxBytes = std::max<qint64>(maxBytes, 0);
    if (m_size > maxBytes) {
        fail(Failure::TooBig, 0);
        return {};
    }
    // Room for what the size says plus one byte, to see a file that grew;
    // more only as it keeps coming, never beyond maxBytes + 1.
    QByteArray bytes;
    qint64 room = std::min(m_size, maxBytes) + 1;
    bytes.resize(room);
    qint64 total = 0;
    for (;;) {
        if (total == room) {
            if (room > maxBytes) {
                fail(Failure::TooBig, 0);
                return {};
            }
            room = std::min(room * 2, maxBytes + 1);
            bytes.resize(room);
        }
        const ssize_t got = ::read(m_fd, bytes.data() + total, size_t(room - total));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(Failure::ReadError, errno);
            return {};
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    if (total > maxBytes) {
        fail(Failure::TooBig, 0);
        return {};
    }
    bytes.resize(total);
    return bytes;
}

RegularFile::Content RegularFile::read(const QString &path, qint64 maxBytes)
{
    Content content;
    content.maxBytes = maxBytes;
    RegularFile file(path);
    if (file.isOpen()) {
        content.bytes = file.readAll(maxBytes);
    }
    content.failure = file.failure();
    content.errorNumber = file.errorNumber();
    return content;
}

QString RegularFile::describe(Failure failure, int errorNumber, qint64 maxBytes)
{
    const QString system = errorNumber != 0 ? QStringLiteral("(%1)").arg(qt_error_string(errorNumber)) : QString();
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::Missing:
        return QStringLiteral("ファイルがありません。") + system;
    case Failure::NotRegular:
        return QStringLiteral("通常のファイルではありません（フォルダー、名前付きパイプ、デバイスなど）。");
    case Failure::Unreadable:
        return QStringLiteral("ファイルを開けません。") + system;
    case Failure::TooBig:
        return maxBytes > 0 ? QStringLiteral("ファイルが大きすぎます（上限は %1 バイトです）。").arg(maxBytes)
                            : QStringLiteral("ファイルが大きすぎます。");
    case Failure::ReadError:
        return QStringLiteral("ファイルを読み込めません。") + system;
    }
    return {};
}

} // namespace mireka
