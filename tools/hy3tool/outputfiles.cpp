/*
 * Writes a batch of files in two passes over the list that add() builds. The first pass of
 * commit() finds each real target and its permissions and puts the bytes in a synced temporary
 * file in the same folder; the second renames the temporaries in the order of adding. A failure in
 * the first pass returns before a target is touched, and the temporaries made so far delete
 * themselves. A failed rename leaves the earlier targets replaced, which the error text then says.
 */
#include "outputfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace mireka {

namespace {

QFileDevice::Permissions fromMode(mode_t mode)
{
    QFileDevice::Permissions p;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner}, {S_IXUSR, QFileDevice::ExeOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup}, {S_IXGRP, QFileDevice::ExeGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}, {S_IXOTH, QFileDevice::ExeOther},
    };
    for (const auto &[bit, permission] : bits) {
        if (mode & bit) {
            p |= permission;
            if (permission == QFileDevice::ReadOwner) {
                p |= QFileDevice::ReadUser;
            } else if (permission == QFileDevice::WriteOwner) {
                p |= QFileDevice::WriteUser;
            }
        }
    }
    return p;
}

mode_t currentUmask()
{
    // The mask can only be read by setting another, so 022 stands in until the next line puts the
    // old one back. It belongs to the whole process: a file another thread makes in between gets
    // 022.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

void OutputFiles::add(const QString &path, const QByteArray &bytes)
{
    m_files.push_back({path, bytes});
}

bool OutputFiles::commit()
{
    std::vector<std::unique_ptr<QTemporaryFile>> temporaries;
    std::vector<QString> targets;
    for (const File &f : m_files) {
        // Through a symbolic link to its target.
        QString target = f.path;
        // rename() would replace the link itself, so the path it leads to is used from here on.
        const QFileInfo link(target);
        if (link.isSymLink()) {
            target = link.symLinkTarget();
        }
        struct stat st {};
        const QByteArray native = QFile::encodeName(target);
        // The mode of a new file: a umask of 022 gives 0666 & ~022 = 0644.
        mode_t mode = 0666 & ~currentUmask();
        if (::stat(native.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                m_error = QStringLiteral("cannot write %1: it is not a regular file").arg(f.path);
                return false;
            }
            mode = st.st_mode & 07777;
        } else if (errno != ENOENT) {
            m_error = QStringLiteral("cannot write %1: %2").arg(f.path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // The temporary shares the target's folder because rename() cannot cross file systems.
        const QFileInfo info(target);
        auto temporary = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                                          + QStringLiteral(".XXXXXX"));
        if (!temporary->open() || temporary->write(f.bytes) != f.bytes.size() || !temporary->flush()
            || ::fsync(temporary->handle()) != 0) {
            m_error = QStringLiteral("cannot write %1: %2").arg(f.path, temporary->errorString());
            return false;
        }
        // QTemporaryFile creates its file for the owner alone, so the mode must be set before the
        // rename.
        temporary->setPermissions(fromMode(mode));
        temporary->close();
        temporaries.push_back(std::move(temporary));
        targets.push_back(target);
    }
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        const QByteArray from = QFile::encodeName(temporaries[i]->fileName());
        if (std::rename(from.constData(), QFile::encodeName(targets[i]).constData()) != 0) {
            m_error = QStringLiteral("cannot write %1: %2%3")
                          .arg(m_files[i].path, QString::fromLocal8Bit(std::strerror(errno)),
                               i > 0 ? QStringLiteral(" (the files before it were written)") : QString());
            return false;
        }
        // The temporary name is gone now, so there is nothing left to delete.
        temporaries[i]->setAutoRemove(false);
    }
    return true;
}

} // namespace mireka
