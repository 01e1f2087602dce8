#pragma once

#include <QString>

namespace mireka {

// True when an ordinary file is at path: it exists, is a regular file (a
// link is followed) and is not hidden (its name does not start with a dot);
// a folder, a missing file, an empty path or a failing test give false.
// Every sound and backlight picture is tested with it before it is opened.
bool FileExists(const QString &path);

} // namespace mireka
