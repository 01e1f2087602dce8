/*
 * Opens a shared library on first use and looks functions up in it by name, keeping the text of
 * the first error.
 */
#include "reslib/sharedlibrary.h"

#include <dlfcn.h>

namespace mireka {

SharedLibrary::SharedLibrary(const QString &fileName)
    : m_fileName(fileName.toLocal8Bit())
{
}

bool SharedLibrary::open()
{
    if (!m_tried) {
        // Set before the attempt, so a failed load is not tried again: later calls return false
        // and the first error stands.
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
    // An earlier error is not overwritten by a missing function.
    if (!address && m_error.isEmpty()) {
        m_error = QStringLiteral("%1 has no function %2")
                      .arg(QString::fromLocal8Bit(m_fileName), QString::fromLatin1(name));
    }
    return address;
}

} // namespace mireka
