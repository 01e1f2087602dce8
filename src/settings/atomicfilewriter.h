#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace mireka {

// Replaces a file only by a complete new one: the bytes go to a temporary
// file beside it ("<name>.XXXXXX", locked while it is written), are flushed
// to the disk and then renamed over the file, so that a full disk, a failed
// flush or a kill leaves the old file whole. Temporary files of the same name
// that an earlier save left behind (killed before its rename) are removed
// first; one that a save still holds locked is left alone. A symbolic link is
// followed: its target is replaced. Knows nothing of settings or messages:
// the caller words the failure.
class AtomicFileWriter
{
public:
    // The flush of a written file's data to the disk (fdatasync); tests pass
    // one that fails.
    using DataSync = std::function<int(int fd)>;

    enum class Result {
        Written,
        CannotCreate,  // the temporary file cannot be made, or the file may not be written
        CannotWrite,   // the bytes did not all go out (a full disk)
        CannotFlush,   // the flush to the disk failed
        CannotReplace, // the rename over the file failed
    };

    explicit AtomicFileWriter(DataSync dataSync = {});

    Result write(const QString &path, const QByteArray &bytes) const;

    // Removes the leftover temporary files of path ("<name>.XXXXXX", six
    // letters or digits) that no save holds locked; returns how many went.
    static int removeStaleTemporaries(const QString &path);

private:
    DataSync m_dataSync;
};

} // namespace mireka
