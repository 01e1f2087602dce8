#include "legacyrendering.h"

#include <QOperatingSystemVersion>

namespace mireka {

LegacyRendering legacyRenderingFor(const OsVersionInfo &os)
{
    if (os.platformId == OsVersionInfo::Windows9x || os.majorVersion == 4) {
        return {1, false};
    }
    return {0, true};
}

OsVersionInfo currentOsVersionInfo()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    if (current.type() == QOperatingSystemVersion::Windows) {
        return {OsVersionInfo::WindowsNT, current.majorVersion()};
    }
    // Another system's own version numbers mean nothing to the rule (a
    // kernel 4.x must not count as Windows NT 4.0).
    return {OsVersionInfo::NotWindows, 0};
}

} // namespace mireka
