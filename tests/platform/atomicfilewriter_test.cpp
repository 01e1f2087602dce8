// The one writer of whole files: several files together or none, only where
// a file belongs, keeping what the replaced file had.
#include "platform/atomicfilewriter.h"

#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka {
namespace {

using Kind = AtomicFileWriter::Failure::Kind;

// Opening with WriteOnly empties a file that is already there, so this also serves to overwrite.
// Empty bytes pass, since 0 bytes written equals size 0, and leave an empty file.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class AtomicFileWriterTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // ASSERT_TRUE returns from the function it stands in, which must return void. Here it ends put
    // alone: the failure is recorded, but the test that called it goes on.
    void put(const char *name, const QByteArray &bytes) const { ASSERT_TRUE(writeBytes(path(name), bytes)); }
    // A file that cannot be opened and an empty one both give an empty array. A test that must
    // tell them apart has to look at the file itself, as WritesEveryFileTogether does for c.txt.
    QByteArray bytesOf(const char *name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden and System bring in dot files, fifos and links that lead nowhere, so a leftover of
    // such a sort shows up too. Sorting by name lets a test compare the whole list with a literal
    // one.
    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
    QStringList entries() const { return entries(dir.path()); }
    // Uses lstat, so a link gives its own mode and not that of its target. The result holds both
    // the type and the permission bits, or 0 if there is nothing at the path.
    static mode_t lmode(const QString &p)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode : 0;
    }

    // The test framework builds a new fixture for each test, so no test sees files of another, and
    // the folder goes when the fixture is destroyed.
    QTemporaryDir dir;
};

// One commit covers the three cases of a target: a new file, one that replaces an old file, and
// one with no bytes at all, which must still be made.
TEST_F(AtomicFileWriterTest, WritesEveryFileTogether)
{
    put("b.csv", "old");
    AtomicFileWriter writer;
    writer.add(path("a.hy3"), "fares");
    writer.add(path("b.csv"), "rows");
    writer.add(path("c.txt"), QByteArray());
    EXPECT_EQ(writer.commit(), std::nullopt);
    EXPECT_EQ(bytesOf("a.hy3"), "fares");
    EXPECT_EQ(bytesOf("b.csv"), "rows");
    EXPECT_TRUE(QFileInfo(path("c.txt")).isFile());
    EXPECT_EQ(bytesOf("c.txt"), QByteArray());
    // The full list also proves that no temporary file is left beside the targets.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("a.hy3"), QStringLiteral("b.csv"), QStringLiteral("c.txt")}));
}

// What stands at the second of two targets: the first is then not written
// either, and nothing is left behind.
TEST_F(AtomicFileWriterTest, RefusesAPlaceThatIsNoFileAndWritesNothing)
{
    // Each make function sets up the obstacle at target and may use other as a second place. A
    // refusal because of the type found carries errorNumber 0 and that type, seen through a link
    // if there is one. A refusal by the system carries its errno and no type: a link that names
    // itself gives ELOOP.
    static const struct Case {
        const char *name;
        void (*make)(const QString &target, const QString &other);
        Kind kind;
        int errorNumber;
        mode_t fileType;
        bool throughLink;
    } cases[] = {
        {"folder", [](const QString &t, const QString &) { QDir().mkdir(t); }, Kind::NotRegular, 0, S_IFDIR, false},
        {"fifo", [](const QString &t, const QString &) { ::mkfifo(QFile::encodeName(t).constData(), 0644); },
         Kind::NotRegular, 0, S_IFIFO, false},
        {"link to a folder",
         [](const QString &t, const QString &o) {
             QDir().mkdir(o);
             // The link holds the bare name "other", which the system resolves from the folder of
             // the link, so "second" leads to the folder beside it.
             QFile::link(QFileInfo(o).fileName(), t);
         },
         Kind::NotRegular, 0, S_IFDIR, true},
        {"loop of links", [](const QString &t, const QString &) { QFile::link(t, t); }, Kind::Unreachable, ELOOP, 0,
         false},
        {"missing folder", [](const QString &, const QString &) {}, Kind::CannotCreate, ENOENT, 0, false},
    };
    for (const Case &c : cases) {
        // A folder of its own for each case, so that the obstacle of one case cannot stand in the
        // way of the next.
        QTemporaryDir cell;
        const QString first = cell.filePath(QStringLiteral("first"));
        ASSERT_TRUE(writeBytes(first, "old"));
        // Only the CannotCreate case aims into a folder "none" that nobody makes, which is where
        // its ENOENT comes from. Its make function can therefore be empty.
        const QString target = c.kind == Kind::CannotCreate ? cell.filePath(QStringLiteral("none/second"))
                                                            : cell.filePath(QStringLiteral("second"));
        c.make(target, cell.filePath(QStringLiteral("other")));
        // Taken after make has run, so the obstacle counts as part of the state that the failed
        // commit must leave as it was.
        const QStringList before = entries(cell.path());

        AtomicFileWriter writer;
        writer.add(first, "new");
        writer.add(target, "new");
        const AtomicFileWriter::Outcome failed = writer.commit();
        ASSERT_TRUE(failed) << c.name;
        EXPECT_EQ(failed->kind, c.kind) << c.name;
        // The index follows the order of the add calls from 0, so the second target is 1.
        EXPECT_EQ(failed->file, 1u) << c.name;
        EXPECT_EQ(failed->errorNumber, c.errorNumber) << c.name;
        // The mask strips the permission bits and leaves the type, for example S_IFIFO from a fifo
        // made with 0644. It stays 0 in the two cases where nothing could be looked at.
        EXPECT_EQ(failed->fileType & S_IFMT, c.fileType) << c.name;
        EXPECT_EQ(failed->throughLink, c.throughLink) << c.name;
        EXPECT_FALSE(failed->earlierReplaced()) << c.name;
        QFile again(first);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), "old") << c.name;
        EXPECT_EQ(entries(cell.path()), before) << c.name;
    }
}

TEST_F(AtomicFileWriterTest, ReasonsForTheToolsMessages)
{
    // A kind without an errno has a fixed phrase of its own. With one, the reason is the system's
    // text for that number, so EACCES reads "Permission denied".
    static const struct {
        Kind kind;
        int errorNumber;
        const char *reason;
    } cases[] = {
        {Kind::NoName, 0, "no file name given"},           {Kind::LinkTooLong, 0, "the symbolic link is too long"},
        {Kind::NotRegular, 0, "it is not a regular file"}, {Kind::Changed, 0, "it changed while it was written"},
        {Kind::NotWritable, EACCES, "Permission denied"},  {Kind::CannotWrite, EFBIG, "File too large"},
    };
    for (const auto &c : cases) {
        AtomicFileWriter::Failure f;
        f.kind = c.kind;
        f.errorNumber = c.errorNumber;
        EXPECT_EQ(f.reason(), QString::fromLatin1(c.reason));
    }
    // The arrow reads the failure out of the outcome, so this line relies on write refusing an
    // empty name.
    EXPECT_EQ(AtomicFileWriter().write(QString(), "x")->kind, Kind::NoName);
}

// Writing through a link must replace the file it leads to and not the link. The new file takes
// over the permissions of the old one; without an old one the usual rule for new files holds.
TEST_F(AtomicFileWriterTest, ReplacesAFileKeepingItsPermissionsAndLinks)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data")));
    put("data/12.hy3", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path("data/12.hy3")).constData(), 0640), 0);
    // The link text is relative, so it has to be resolved from the folder the link is in and not
    // from the working directory of the test.
    ASSERT_TRUE(QFile::link(QStringLiteral("data/12.hy3"), path("link.hy3")));
    EXPECT_EQ(AtomicFileWriter().write(path("link.hy3"), "new"), std::nullopt);
    EXPECT_TRUE(S_ISLNK(lmode(path("link.hy3"))));
    // 0640 differs from what the common umask 022 would give a new file, 0644, so the match shows
    // that the mode was carried over.
    EXPECT_EQ(lmode(path("data/12.hy3")), S_IFREG | 0640);
    EXPECT_EQ(bytesOf("data/12.hy3"), "new");
    // Looks in the folder of the real file, because a temporary file is made beside the target and
    // not beside the link.
    EXPECT_EQ(entries(path("data")), QStringList{QStringLiteral("12.hy3")});

    // A new file: what the umask leaves; through a dangling link, its target.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Nothing is at data/305.hy3 yet. The write has to make it there and keep dangling.hy3 as the
    // way to it.
    ASSERT_TRUE(QFile::link(QStringLiteral("data/305.hy3"), path("dangling.hy3")));
    EXPECT_EQ(AtomicFileWriter().write(path("dangling.hy3"), "made"), std::nullopt);
    EXPECT_EQ(bytesOf("data/305.hy3"), "made");
    // With a umask of 022 this is 0644. A temporary file made readable by its owner alone would
    // show here if its mode were not set before the rename.
    EXPECT_EQ(lmode(path("data/305.hy3")), S_IFREG | (0666 & ~mask));
}

TEST_F(AtomicFileWriterTest, RefusesAFileItMayNotWrite)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write anything";
    }
    put("a.hy3", "old");
    // The folder stays writable, and a rename needs no more than that, so the system itself would
    // let the file be replaced. The refusal must come from a check of the target.
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.hy3")).constData(), 0444), 0);
    const AtomicFileWriter::Outcome failed = AtomicFileWriter().write(path("a.hy3"), "new");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, Kind::NotWritable);
    EXPECT_EQ(failed->errorNumber, EACCES);
    EXPECT_EQ(bytesOf("a.hy3"), "old");
}

// The disk fills up part way (the file size limit holds for root too).
TEST_F(AtomicFileWriterTest, AFailedWriteKeepsEveryOldFile)
{
    put("a.hy3", "old a");
    put("b.csv", "old b");
    const QStringList before = entries();
    AtomicFileWriter writer;
    writer.add(path("a.hy3"), "short");
    // "short" has 5 bytes and fits under the limit of 100, while these 200 do not. The first file
    // is thus fully written when the second fails, and must still not replace its old one.
    writer.add(path("b.csv"), QByteArray(200, 'x'));
    // Declared outside the block so that the outcome outlives the limit object, and the checks
    // below run after that object is gone.
    AtomicFileWriter::Outcome failed;
    {
        const test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.isSet());
        failed = writer.commit();
    }

    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, Kind::CannotWrite);
    EXPECT_EQ(failed->file, 1u);
    EXPECT_EQ(failed->errorNumber, EFBIG);
    EXPECT_EQ(bytesOf("a.hy3"), "old a");
    EXPECT_EQ(bytesOf("b.csv"), "old b");
    EXPECT_EQ(entries(), before);
}

// Every file reaches the disk before any replaces its old one.
TEST_F(AtomicFileWriterTest, AFailedFlushKeepsEveryOldFile)
{
    put("a.hy3", "old a");
    const QStringList before = entries();
    // The function given to the writer stands in for the flush to disk: it returns 0 for success,
    // or -1 with errno set. Letting the first call pass and failing the second puts the fault on
    // file 1.
    int flushes = 0;
    AtomicFileWriter writer([&flushes](int) {
        if (++flushes < 2) {
            return 0;
        }
        errno = EIO;
        return -1;
    });
    writer.add(path("a.hy3"), "new a");
    writer.add(path("b.csv"), "new b");
    const AtomicFileWriter::Outcome failed = writer.commit();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, Kind::CannotFlush);
    EXPECT_EQ(failed->file, 1u);
    EXPECT_EQ(failed->errorNumber, EIO);
    // One flush for each file, and none after the one that failed.
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(bytesOf("a.hy3"), "old a");
    // b.csv did not exist before, so this also shows that it was not made.
    EXPECT_EQ(entries(), before);
}

// A target that another program swaps while the files are written is not
// replaced, and neither is any other.
TEST_F(AtomicFileWriterTest, ATargetChangedWhileWritingKeepsEveryOldFile)
{
    // The swap runs in the middle of the commit. A link in place of the file counts as Changed,
    // even though a link present from the start would be followed. A folder is reported as
    // NotRegular.
    static const struct Case {
        const char *name;
        void (*swap)(const QString &target, const QString &other);
        Kind kind;
    } cases[] = {
        {"became a link",
         [](const QString &t, const QString &o) {
             QFile::remove(t);
             QFile::link(o, t);
         },
         Kind::Changed},
        {"became a folder",
         [](const QString &t, const QString &) {
             QFile::remove(t);
             QDir().mkdir(t);
         },
         Kind::NotRegular},
    };
    for (const Case &c : cases) {
        QTemporaryDir cell;
        const QString first = cell.filePath(QStringLiteral("first"));
        const QString other = cell.filePath(QStringLiteral("other"));
        ASSERT_TRUE(writeBytes(first, QByteArray()));
        int flushes = 0;
        AtomicFileWriter writer([&](int) {
            // By the second flush both temporary files are written and neither has been renamed,
            // so the swap falls between the first look at the target and its replacement.
            if (++flushes == 2) {
                c.swap(first, other);
            }
            return 0;
        });
        writer.add(first, "new");
        writer.add(cell.filePath(QStringLiteral("second")), "new");
        const AtomicFileWriter::Outcome failed = writer.commit();
        ASSERT_TRUE(failed) << c.name;
        EXPECT_EQ(failed->kind, c.kind) << c.name;
        // The fault belongs to the first target, although it came about while the second file was
        // being flushed.
        EXPECT_EQ(failed->file, 0u) << c.name;
        EXPECT_FALSE(QFileInfo::exists(cell.filePath(QStringLiteral("second")))) << c.name;
        // In the link case other is where the new link leads. A writer that followed it at the
        // last moment would have made a file there.
        EXPECT_FALSE(QFileInfo(other).isFile()) << c.name;
        // The one entry is first itself, now a link or a folder. "second" and both temporary files
        // would each add to the count.
        EXPECT_EQ(entries(cell.path()).size(), 1) << c.name << " nothing left behind";
    }
}

// Leftovers are removed only when asked (the settings file asks): beside a
// user's data a name like "12.hy3.backup" looks like one but is his own.
TEST_F(AtomicFileWriterTest, LeavesLookAlikesUnlessAskedToRemoveLeftovers)
{
    // "backup" has six letters, just like the ending "Ab3dE9" of the next file, so the name alone
    // cannot tell the user's copy from a leftover.
    put("12.hy3.backup", "mine");
    put("12.hy3.Ab3dE9", "left");
    AtomicFileWriter writer;
    EXPECT_EQ(writer.write(path("12.hy3"), "new"), std::nullopt);
    EXPECT_EQ(
        entries(),
        (QStringList{QStringLiteral("12.hy3"), QStringLiteral("12.hy3.Ab3dE9"), QStringLiteral("12.hy3.backup")}));
    writer.setRemoveLeftovers(true);
    EXPECT_EQ(writer.write(path("12.hy3"), "new"), std::nullopt);
    // Once asked, the writer removes whatever has the shape of a leftover, and the user's backup
    // goes too. This is why the setting is off unless a caller turns it on.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("12.hy3")}));
}

// A writer told not to follow links refuses a target that is one, before
// anything is made, and leaves both the link and what it leads to.
TEST_F(AtomicFileWriterTest, RefusesALinkWhenTold)
{
    put("real", "old");
    ASSERT_TRUE(QFile::link(path("real"), path("link")));
    AtomicFileWriter writer;
    writer.setFollowLinks(false);
    // A harmless target comes first, so the final listing shows that the link at index 1 stopped
    // this one from being made as well.
    writer.add(path("new"), "new");
    writer.add(path("link"), "new");
    const AtomicFileWriter::Outcome failed = writer.commit();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, Kind::Link);
    EXPECT_EQ(failed->file, 1u);
    EXPECT_EQ(failed->reason(), QStringLiteral("it is a symbolic link"));
    EXPECT_EQ(bytesOf("real"), "old");
    EXPECT_TRUE(S_ISLNK(lmode(path("link"))));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("link"), QStringLiteral("real")}));
}

// A journal is carried out for the names it lists alone, and not while the
// commit that wrote it holds it.
TEST_F(AtomicFileWriterTest, AJournalTouchesOnlyTheFilesItNames)
{
    put("a.hy3", "old");
    put("a.hy3.Ab12Cd", "new"); // listed: renamed
    put("b.hy3.Xy34Zw", "kept"); // a look-alike no journal lists
    put("c.txt", "kept"); // listed, but no temporary name of its target
    // Tab and newline separate the parts of a journal, so the names in it are percent-encoded,
    // which keeps such characters out of them. The slash is left as it is.
    const QByteArray d = QFile::encodeName(dir.path()).toPercentEncoding("/");
    // The first line is the state, and each further line holds a temporary name, a tab and its
    // target. Carrying out the second pair would put "kept" over a.hy3, so the content checked
    // below shows that it was passed over.
    const QByteArray renaming = "renaming\n" + d + "/a.hy3.Ab12Cd\t" + d + "/a.hy3\n" + d + "/c.txt\t" + d + "/a.hy3\n";
    put("journal", renaming);
    {
        // Held, as by a commit still going on: left alone.
        const int held = ::open(QFile::encodeName(path("journal")).constData(), O_RDONLY | O_CLOEXEC);
        // A flock belongs to the opened file and not to the process. A second open of the journal
        // in this same process therefore meets the lock, just as another program would.
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        EXPECT_EQ(AtomicFileWriter::completeJournal(path("journal")), 0);
        ::close(held);
    }
    EXPECT_EQ(bytesOf("journal"), renaming);
    // The result counts the files put in place: a.hy3 is renamed and the c.txt pair is not, which
    // makes 1.
    EXPECT_EQ(AtomicFileWriter::completeJournal(path("journal")), 1);
    EXPECT_EQ(bytesOf("a.hy3"), "new");
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("a.hy3"), QStringLiteral("b.hy3.Xy34Zw"), QStringLiteral("c.txt")}));

    // Killed while writing: the listed temporary files go, the targets stay.
    put("a.hy3.Qw56Er", "half");
    // In the state "writing" the new contents may be incomplete, so nothing is renamed. Xy34Zx is
    // listed but was never made, which must do no harm, and it differs by one letter from Xy34Zw,
    // which has to stay.
    put("journal", "writing\n" + d + "/a.hy3.Qw56Er\t" + d + "/a.hy3\n" + d + "/b.hy3.Xy34Zx\t" + d + "/b.hy3\n");
    // Removing a temporary file does not count, so the result is 0 although one was deleted.
    EXPECT_EQ(AtomicFileWriter::completeJournal(path("journal")), 0);
    EXPECT_EQ(bytesOf("a.hy3"), "new");
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("a.hy3"), QStringLiteral("b.hy3.Xy34Zw"), QStringLiteral("c.txt")}));
    EXPECT_EQ(AtomicFileWriter::completeJournal(path("journal")), 0); // none left
}

// A commit with a journal names its temporary files there before making
// them, and leaves no journal once it is over.
TEST_F(AtomicFileWriterTest, AJournalNamesTheTemporaryFilesBeforeTheyAreMade)
{
    using Step = AtomicFileWriter::Step;
    put("a", "old");
    AtomicFileWriter writer;
    writer.setJournal(path("journal"));
    QStringList seen;
    // The hook runs inside commit, so it sees the folder as a crash at that step would leave it.
    writer.setStepHook([&](Step step, std::size_t file) {
        const QByteArray journal = bytesOf("journal");
        // Each entry is step, file, first line of the journal and number of files. Starting from a
        // alone, the journal makes 2 and the temporary files 3 and 4. Renaming over a leaves 3,
        // renaming to the new name b keeps 3, and removing the journal leaves 2.
        seen << QStringLiteral("%1:%2:%3:%4")
                    .arg(int(step))
                    .arg(file)
                    .arg(QString::fromLatin1(journal.left(journal.indexOf('\n'))))
                    .arg(entries().size());
    });
    writer.add(path("a"), "new a");
    writer.add(path("b"), "new b");
    EXPECT_EQ(writer.commit(), std::nullopt);
    // Listed (the journal beside a), each written (and its temporary file
    // there), renaming, each renamed (a temporary file fewer), the journal
    // gone.
    EXPECT_EQ(
        seen,
        (QStringList{QStringLiteral("0:0:writing:2"), QStringLiteral("1:0:writing:3"), QStringLiteral("1:1:writing:4"),
                     QStringLiteral("2:0:renaming:4"), QStringLiteral("3:0:renaming:3"),
                     QStringLiteral("3:1:renaming:3"), QStringLiteral("4:0::2")}));
    EXPECT_EQ(bytesOf("a"), "new a");
    EXPECT_EQ(bytesOf("b"), "new b");
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

} // namespace
} // namespace mireka
