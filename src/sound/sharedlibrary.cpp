/*
 * Wraps dlopen and dlsym, reporting failure as null.
 */
#include "sharedlibrary.h"

#include <dlfcn.h>

namespace mireka {

SharedLibrary::SharedLibrary(const char *soname)
    : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
}

void *SharedLibrary::symbol(const char *name) const
{
    // To glibc's dlsym, a null handle means the default search.
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

} // namespace mireka
