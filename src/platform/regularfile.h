#pragma once

#include <QByteArray>
#include <QString>

namespace mireka {

// Opens a file the user names (fare data, broadcast data, reading
// dictionary, sounds, panel pictures, plug-ins, settings) so that no such
// file can stall or swamp the program: only a regular file is opened (a link
// is followed; a loop of links fails), the open never waits (a named pipe, a
// device or a folder is refused before anything could block on it), and a
// read takes at most a bound that the caller sets from its file format.
// What a failure means to the operator is left to each reader.
class RegularFile
{
public:
    enum class Failure {
        None,
        Missing, // nothing at the path (or a folder on the way is missing)
        NotRegular, // a folder, a named pipe, a device, a socket
        Unreadable, // cannot be opened: no permission, a loop of links …
        TooBig, // larger than the bound
        ReadError, // reading failed part way
    };

    // Opens path for reading. Check failure() before using handle().
    explicit RegularFile(const QString &path);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    Failure failure() const { return m_failure; }
    // The system's error number behind Missing, Unreadable and ReadError.
    int errorNumber() const { return m_errno; }
    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    // The open descriptor (blocking reads), or -1; still owned by this.
    int handle() const { return m_fd; }
    // Hands the descriptor over to the caller, who closes it.
    int takeHandle();

    // The whole content, when it is no larger than maxBytes: never more than
    // maxBytes + 1 bytes are read (a file whose size already says it is too
    // big is not read at all). On failure the bytes are empty.
    QByteArray readAll(qint64 maxBytes);

    struct Content {
        Failure failure = Failure::None;
        int errorNumber = 0;
        qint64 maxBytes = 0; // the bound it was read with
        QByteArray bytes;

        bool ok() const { return failure == Failure::None; }
        // The failure in words, as describe() gives it.
        QString description() const { return describe(failure, errorNumber, maxBytes); }
    };
    // Opens and reads path in one go, as above.
    static Content read(const QString &path, qint64 maxBytes);

    // Why the failure happened, in words, for a message: the system's text
    // for errorNumber when there is one, the bound for TooBig.
    static QString describe(Failure failure, int errorNumber, qint64 maxBytes = 0);

private:
    void fail(Failure failure, int errorNumber);

    int m_fd = -1;
    Failure m_failure = Failure::None;
    int m_errno = 0;
    qint64 m_size = 0;
};

} // namespace mireka
