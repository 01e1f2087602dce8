#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace mireka {

// Replaces files only by complete new ones: one file, or several that are
// committed together. A target may be a new file, a regular file or a
// symbolic link leading to either (the link stays, the file it leads to is
// replaced; unless links are not to be followed); anything else there (a
// folder, a FIFO, a device, a socket, a loop of links) is refused without
// being opened, and so is a file the user may not write. Each file's bytes go to a temporary file beside its target
// ("<name>.XXXXXX", locked while it is written) that takes the permissions
// and, where the system allows, the owner of the file it replaces (a new
// file gets what the umask leaves of 0666), and are flushed to the disk.
// Only when every file is complete are they renamed over their targets, so
// a full disk, a failed flush or a kill leaves every old file whole and, but
// for a kill, no temporary file behind; a kill among the renames of several
// files leaves them mixed unless a journal lets a later run complete them
// (setJournal). Knows nothing of what the files hold: the caller words the
// failure.
class AtomicFileWriter
{
public:
    // The flush of a written file to the disk (fsync); tests pass one that
    // fails.
    using DataSync = std::function<int(int fd)>;

    // The points of a commit where a kill leaves something to clean up or
    // complete, for tests that stop a commit there.
    enum class Step {
        Listed, // the journal names the temporary files to be made
        Written, // a temporary file is complete (file: which)
        Journaled, // the journal says every temporary file is complete
        Replaced, // a target is replaced (file: which)
        JournalRemoved, // the commit is over
    };
    using StepHook = std::function<void(Step step, std::size_t file)>;

    struct Failure {
        enum class Kind {
            NoName, // an empty file name
            Unreachable, // the name cannot be looked up (errorNumber), a loop of links among others
            LinkTooLong, // a symbolic link on the way is longer than a path may be
            NotRegular, // something other than a regular file stands there (fileType)
            NotWritable, // a regular file the user may not write (errorNumber)
            CannotCreate, // the temporary file cannot be made beside it (errorNumber)
            CannotWrite, // the bytes did not all go out (errorNumber): a full disk, the file size limit
            CannotFlush, // the flush to the disk failed (errorNumber)
            Changed, // the target became another file while it was written
            CannotReplace, // the rename over the target failed (errorNumber)
            Link, // the name is a symbolic link, and links are not followed
        };
        Kind kind = Kind::CannotWrite;
        std::size_t file = 0; // which file, counted from 0 in the order added
        int errorNumber = 0; // the system's, where there is one
        mode_t fileType = 0; // NotRegular: the mode of what stands there
        bool throughLink = false; // NotRegular: reached through a symbolic link

        // Only a failed rename comes after other files were replaced.
        bool earlierReplaced() const { return kind == Kind::CannotReplace && file > 0; }
        // A short phrase for a tool's "cannot write FILE: ...": the system's
        // text where there is one.
        QString reason() const;

        bool operator==(const Failure &) const = default;
    };
    // Empty when every file was written.
    using Outcome = std::optional<Failure>;

    explicit AtomicFileWriter(DataSync dataSync = {});

    // A file to commit; path as the user named it.
    void add(const QString &path, const QByteArray &bytes);
    // The same, with the name's own bytes (a command line's name that the
    // locale cannot decode).
    void addNative(const QByteArray &path, const QByteArray &bytes);

    // Before writing, remove each target's leftover temporary files (see
    // removeStaleTemporaries). Only for a file whose folder holds nothing
    // else that looks like one, as the program's own settings file.
    void setRemoveLeftovers(bool remove) { m_removeLeftovers = remove; }

    // Whether a target named by a symbolic link is written through it (the
    // default) or refused (Kind::Link): a tool writing into a folder others
    // can write to does not replace a file elsewhere that a planted link
    // leads to.
    void setFollowLinks(bool follow) { m_followLinks = follow; }

    // A journal for a commit of several files, so that a kill at any point
    // is put right later (completeJournal): the journal (path) names the
    // temporary files with their targets before they are made, says so
    // once all are complete, and goes once all are renamed. A later run
    // removes the temporary files of a commit killed before they were
    // complete, and renames those of one killed among the renames.
    void setJournal(const QString &path);
    // Called at each step of a commit; a test stops the process there.
    void setStepHook(StepHook hook) { m_stepHook = std::move(hook); }

    // Writes every file added; on a failure before the renames nothing is
    // replaced. The files stay added.
    Outcome commit() const;

    // Puts right the commit that a journal at path tells of, when none
    // holds it any more: the temporary files it names that are still there
    // are removed (killed while they were written) or renamed over their
    // targets (killed among the renames), and the journal removed (its own
    // leftover temporaries too). Returns how many files were renamed; 0
    // also when there is no journal.
    static int completeJournal(const QString &path);

    // One file, as commit.
    Outcome write(const QString &path, const QByteArray &bytes) const;

    // Removes the leftover temporary files of path ("<name>.XXXXXX", six
    // letters or digits) that no write holds locked; returns how many went.
    static int removeStaleTemporaries(const QString &path);

private:
    struct File {
        QByteArray path;
        QByteArray bytes;
    };
    Outcome commitFiles(const std::vector<File> &files) const;
    void step(Step step, std::size_t file) const;

    DataSync m_dataSync;
    StepHook m_stepHook;
    QByteArray m_journal;
    bool m_removeLeftovers = false;
    bool m_followLinks = true;
    std::vector<File> m_files;
};

} // namespace mireka
