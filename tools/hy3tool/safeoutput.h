#pragma once

#include <QByteArray>
#include <QString>

namespace mireka::hy3tool::safeoutput {

// How hy3tool writes an output file: whole or not at all, and only where a
// file belongs. The target (path holds the name's own bytes) may be a new
// file, a regular file, or a symbolic link leading to either (the link
// stays, the file it leads to is written). Anything else there (a folder, a
// FIFO, a device node, a socket, a loop of links) is refused without being
// opened, and so is a regular file that may not be written. The bytes go to
// a temporary file beside the target, are flushed to disk, and replace the
// target by a rename, keeping an existing file's permissions; on any failure
// the target is as it was and the temporary file is gone.
//
// Returns an empty string on success, else why nothing was written, as a
// phrase to follow "cannot write FILE: ".
QString writeFile(const QByteArray &path, const QByteArray &bytes);

} // namespace mireka::hy3tool::safeoutput
