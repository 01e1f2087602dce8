#pragma once

#include <QByteArray>
#include <QString>

namespace mireka::hy3tool {

// A file named on hy3tool's command line, kept as the bytes the shell
// passed. Qt's file classes take names as text and encode them as UTF-8, so
// a name whose bytes are not UTF-8 (a file made on a system of another
// encoding) would lead them to another file, or to none. This keeps the
// bytes for system calls, a readable form for messages, and a name by which
// Qt reaches the very same file. Opening and reading are left to its users.
class CommandLinePath
{
public:
    explicit CommandLinePath(const QByteArray &bytes);
    ~CommandLinePath();
    CommandLinePath(const CommandLinePath &) = delete;
    CommandLinePath &operator=(const CommandLinePath &) = delete;

    // The name as given, for system calls.
    const QByteArray &bytes() const { return m_bytes; }
    // The name for messages; bytes that are not UTF-8 show as U+FFFD.
    QString displayName() const;
    // A name QFile and QFileInfo open as this file: the text of the name when
    // it encodes back to the same bytes, else /proc/self/fd/N of a path-only
    // descriptor (it opens nothing for reading, so never blocks) kept while
    // this object lives; empty when nothing can be found by that name.
    const QString &qtName() const { return m_qtName; }

private:
    QByteArray m_bytes;
    QString m_qtName;
    int m_pathFd = -1;
};

} // namespace mireka::hy3tool
