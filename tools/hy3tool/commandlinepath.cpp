/*
 * Gives Qt a name for a file whose bytes may not survive conversion to text: the constructor picks
 * the name, and the destructor closes the descriptor it may rest on.
 */
#include "commandlinepath.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace mireka::hy3tool {

CommandLinePath::CommandLinePath(const QByteArray &bytes)
    : m_bytes(bytes)
{
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) == bytes) {
        m_qtName = text;
        return;
    }
    // O_PATH follows symbolic links as an open would, but reads nothing.
    m_pathFd = ::open(bytes.constData(), O_PATH | O_CLOEXEC);
    // When the open fails, m_qtName stays empty.
    if (m_pathFd >= 0) {
        m_qtName = QStringLiteral("/proc/self/fd/%1").arg(m_pathFd);
    }
}

CommandLinePath::~CommandLinePath()
{
    if (m_pathFd >= 0) {
        ::close(m_pathFd);
    }
}

QString CommandLinePath::displayName() const
{
    return QString::fromUtf8(m_bytes);
}

} // namespace mireka::hy3tool
