#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace mireka {

// Several output files written together or not at all: each is first
// written in full to a temporary file beside its target, and only when all
// of them are complete are they renamed over their targets. A target must
// be missing or a regular file (a symbolic link is written through); a
// FIFO, a device or a folder is refused before anything is written. A new
// file gets the permissions the user's umask gives, a replaced one keeps
// its own.
class OutputFiles
{
public:
    void add(const QString &path, const QByteArray &bytes);
    // Writes every file; false (error set, nothing replaced) on a failure
    // before the renames.
    bool commit();
    const QString &error() const { return m_error; }

private:
    struct File {
        QString path;
        QByteArray bytes;
    };
    std::vector<File> m_files;
    QString m_error;
};

} // namespace mireka
