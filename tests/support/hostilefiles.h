#pragma once

#include <QString>

namespace mireka::test {

// Files of the wrong kind or size, as a careless or hostile user could leave
// them where a reader expects its file. Every reader of a user's file is
// tested against each of them: it must answer at once, as for a file it
// cannot use, and never read more than its bound.
enum class HostileKind {
    Fifo, // a named pipe no one writes to: opening it for reading waits for ever
    Folder, // a folder of the file's name
    LinkLoop, // a symbolic link that points to itself
    Oversize, // a sparse file far beyond any bound (2 GiB, no disk space used)
    Empty, // a file of no bytes
};

inline constexpr HostileKind HostileKinds[] = {
    HostileKind::Fifo, HostileKind::Folder, HostileKind::LinkLoop, HostileKind::Oversize, HostileKind::Empty,
};

inline constexpr long long OversizeBytes = 2LL * 1024 * 1024 * 1024;

const char *hostileKindName(HostileKind kind);

// Puts a file of that kind at path (which must not exist yet). False when
// the system refused to make it.
bool makeHostileFile(const QString &path, HostileKind kind);

} // namespace mireka::test
