#pragma once

#include <QString>

namespace mireka {

// True when an ordinary file is at path: it exists, is a regular file (a
// link is followed) and is not hidden; a folder, a missing or an empty path
// gives false. The test the backlight makes before it loads a user picture,
// so that a picture deleted meanwhile is skipped silently.
bool FileExists(const QString &path);

} // namespace mireka
