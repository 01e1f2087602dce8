#pragma once

#include "platform/atomicfilewriter.h"

#include <QByteArray>
#include <QString>

namespace mireka::hy3tool::safeoutput {

// How hy3tool writes an output file: whole or not at all, and only where a
// file belongs, by the program's AtomicFileWriter (a new file or a regular
// file; a symbolic link leading to either only when followLinks, from
// --follow-links, and the link stays). What this adds is hy3tool's wording
// of a refusal or failure. path holds the name's own bytes.
//
// Returns an empty string on success, else why nothing was written, as a
// phrase to follow "cannot write FILE: ".
QString writeFile(const QByteArray &path, const QByteArray &bytes, bool followLinks);

// The phrase for a failure of the writer.
QString whyNotWritten(const AtomicFileWriter::Failure &failure);

} // namespace mireka::hy3tool::safeoutput
