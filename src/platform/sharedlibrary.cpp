/*
 * Wraps dlopen and dlsym so that the library is opened on first need and the outcome is
 * remembered. A symbol lookup goes through open() itself, so callers need not open first. The
 * first error recorded is the one kept, whether the opening failed or a function was missing.
 * Finding a file by name uses none of this state and only looks at the file system.
 */
#include "platform/sharedlibrary.h"

#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>
#include <link.h>

namespace mireka {

SharedLibrary::SharedLibrary(const QString &fileName)
    : m_fileName(fileName.toLocal8Bit())
{
}

namespace {

// Called once per loaded object; returning 0 keeps the iteration going. Names without a leading
// slash, such as the main program's empty one, give no folder.
int addFolderOf(dl_phdr_info *info, size_t, void *data)
{
    auto *folders = static_cast<QStringList *>(data);
    if (info->dlpi_name && info->dlpi_name[0] == '/') {
        const QString folder = QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).absolutePath();
        if (!folders->contains(folder)) {
            folders->append(folder);
        }
    }
    return 0;
}

} // namespace

QString SharedLibrary::locate(const QString &fileName)
{
    if (fileName.contains(QLatin1Char('/'))) {
        return QFileInfo(fileName).isFile() ? fileName : QString();
    }
    QStringList folders =
        QString::fromLocal8Bit(qgetenv("LD_LIBRARY_PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dl_iterate_phdr(addFolderOf, &folders);
    folders << QStringLiteral("/usr/local/lib") << QStringLiteral("/usr/lib") << QStringLiteral("/lib");
    // The order of the list decides: the first folder holding the file wins.
    for (const QString &folder : std::as_const(folders)) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return QString();
}

bool SharedLibrary::open()
{
    if (!m_tried) {
        // Set before the attempt, so a failed opening is not repeated either.
        m_tried = true;
        // Lazy binding: only the functions called are ever looked up.
        m_handle = dlopen(m_fileName.constData(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        if (!m_handle) {
            const char *why = dlerror();
            m_error = why ? QString::fromLocal8Bit(why) : QString::fromLocal8Bit(m_fileName);
        }
    }
    return m_handle != nullptr;
}

void *SharedLibrary::resolveAddress(const char *name)
{
    if (!open()) {
        return nullptr;
    }
    void *address = dlsym(m_handle, name);
    if (!address && m_error.isEmpty()) {
        m_error =
            QStringLiteral("%1 has no function %2").arg(QString::fromLocal8Bit(m_fileName), QString::fromLatin1(name));
    }
    return address;
}

} // namespace mireka
