// hy3tool from-csv's output: written whole or not at all, and only to a new
// file or a regular file, or with --follow-links a symbolic link to one.
#include "hy3bytes.h"
#include "hy3toolprogram.h"

#include "farecsv.h"
#include "safeoutput.h"

#include "run/farefile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace mireka;
using mireka::test::Hy3ToolProgram;
using mireka::test::readAll;
using mireka::test::routeOf;

namespace {

class Hy3ToolOutput : public Hy3ToolProgram
{
protected:
    void SetUp() override
    {
        csv = write(QStringLiteral("route.csv"), farecsv::toCsv(farefile::parse(routeOf(3), 0, 301).records));
        target = dir.filePath(QStringLiteral("out.hy3"));
    }
    Result fromCsv(const QString &out, bool followLinks = false)
    {
        return tool(followLinks ? QStringList{QStringLiteral("from-csv"), csv, out, QStringLiteral("--follow-links")}
                                : QStringList{QStringLiteral("from-csv"), csv, out});
    }
    static QByteArray local(const QString &path) { return QFile::encodeName(path); }
    // lstat looks at the link itself, not at what it leads to, so a link replaced by a file is
    // noticed. A path with nothing there gives 0, which no existing entry has, because its type
    // bits are set.
    static mode_t lmode(const QString &path)
    {
        struct stat st {};
        return ::lstat(local(path).constData(), &st) == 0 ? st.st_mode : 0;
    }
    QString csv;
    QString target;
};

// What stands at the output path, and the words the refusal must hold.
enum class Thing {
    Fifo,
    Folder,
    CharDevice,
    Socket,
    LinkToFifo,
    LinkToFolder,
    LinkLoop
};

struct RefusedCase {
    const char *name;
    Thing thing;
    const char *why;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class Hy3ToolRefusedOutput : public Hy3ToolOutput, public ::testing::WithParamInterface<RefusedCase>
{};

// Puts something other than a regular file at the output path, runs from-csv and compares the
// folder before and after. A program that simply opened the path for writing could wait on the
// FIFO for a reader, or send its bytes into the device.
TEST_P(Hy3ToolRefusedOutput, WritesNothingAndSaysWhy)
{
    const RefusedCase c = GetParam();
    const QByteArray path = local(target);
    const QString other = dir.filePath(QStringLiteral("other"));
    switch (c.thing) {
    case Thing::Fifo:
        ASSERT_EQ(::mkfifo(path.constData(), 0644), 0);
        break;
    case Thing::Folder:
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out.hy3")));
        break;
    case Thing::CharDevice:
        // A node of its own, never a real one: /dev/null is the same device.
        if (::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            GTEST_SKIP() << "device nodes can only be made as root";
        }
        break;
    case Thing::Socket: {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path needs room for a closing zero byte, which the zeroed address supplies; a path
        // as long as the array would leave none.
        if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
            ::close(s);
            GTEST_SKIP() << "the folder's name is too long for a socket";
        }
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        // bind makes the socket's entry in the folder, and closing the descriptor does not remove
        // it.
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(s);
        break;
    }
    case Thing::LinkToFifo:
        ASSERT_EQ(::mkfifo(local(other).constData(), 0644), 0);
        ASSERT_TRUE(QFile::link(other, target));
        break;
    case Thing::LinkToFolder:
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("other")));
        ASSERT_TRUE(QFile::link(QStringLiteral("other"), target));
        break;
    case Thing::LinkLoop:
        ASSERT_TRUE(QFile::link(target, target));
        break;
    }
    // Taken after the setup, so a difference later on is the program's doing.
    const QStringList before = entries();
    const mode_t mode = lmode(target);
    // This is 0 in the cases that make no "other", and must then still be 0 after the run.
    const mode_t otherMode = lmode(other);

    // A link is refused as such without --follow-links; what it leads to
    // is refused with it.
    const bool link = c.thing == Thing::LinkToFifo || c.thing == Thing::LinkToFolder || c.thing == Thing::LinkLoop;
    const Result r = fromCsv(target, link);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith("hy3tool: cannot write " + target.toUtf8() + ": ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.why)) << r.err.toStdString();
    // Nothing replaced, nothing left behind.
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(lmode(target), mode);
    EXPECT_EQ(lmode(other), otherMode);
}

// The first field also becomes the test's name, so it has to be unique and made of letters, digits
// or underscores. The link cases run with --follow-links, so their reasons speak of what the link
// leads to.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hy3ToolRefusedOutput,
    ::testing::Values(RefusedCase{"Fifo", Thing::Fifo,
                                  "it is a FIFO (named pipe), not a file; name a new or regular file"},
                      RefusedCase{"Folder", Thing::Folder, "it is a folder, not a file"},
                      RefusedCase{"CharDevice", Thing::CharDevice, "it is a character device, not a file"},
                      RefusedCase{"Socket", Thing::Socket, "it is a socket, not a file"},
                      RefusedCase{"LinkToFifo", Thing::LinkToFifo, "it leads to a FIFO (named pipe), not a file"},
                      RefusedCase{"LinkToFolder", Thing::LinkToFolder, "it leads to a folder, not a file"},
                      RefusedCase{"LinkLoop", Thing::LinkLoop, "Too many levels of symbolic links"}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST_F(Hy3ToolOutput, WritesANewFileWithTheUsualPermissions)
{
    const Result r = fromCsv(target);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(target), routeOf(3));
    // umask can be read just by setting it, so it is set to 0 and put back at once. The program
    // runs under the same mask: with 022, for example, the new file must get 0666 without those
    // bits, which is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(lmode(target) & 07777, 0666 & ~mask);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("out.hy3"), QStringLiteral("route.csv")}));
}

TEST_F(Hy3ToolOutput, ReplacesARegularFileKeepingItsPermissions)
{
    write(QStringLiteral("out.hy3"), "old");
    // 0640 differs from the 0644 that a new file gets under the common mask 022, so the
    // permissions have to be carried over from the old file.
    ASSERT_EQ(::chmod(local(target).constData(), 0640), 0);
    const Result r = fromCsv(target);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(target), routeOf(3));
    EXPECT_EQ(lmode(target), S_IFREG | 0640);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("out.hy3"), QStringLiteral("route.csv")}));
}

TEST_F(Hy3ToolOutput, WritesThroughASymbolicLink)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data")));
    const QString real = dir.filePath(QStringLiteral("data/12.hy3"));
    write(QStringLiteral("data/12.hy3"), "old");
    // The link's target is relative and counts from the folder the link is in, not from where the
    // program runs.
    ASSERT_TRUE(QFile::link(QStringLiteral("data/12.hy3"), target));
    // The link has to stay a link while the file behind it changes. Its folder is then listed with
    // hidden entries, so a temporary file left there would show.
    Result r = fromCsv(target, true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(S_ISLNK(lmode(target)));
    EXPECT_EQ(readAll(real), routeOf(3));
    EXPECT_EQ(
        QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("12.hy3")});

    // A link to a file not there yet makes that file.
    const QString dangling = dir.filePath(QStringLiteral("new.hy3"));
    ASSERT_TRUE(QFile::link(QStringLiteral("data/305.hy3"), dangling));
    r = fromCsv(dangling, true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(S_ISLNK(lmode(dangling)));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("data/305.hy3"))), routeOf(3));
}

// A link planted where the output goes is not followed out of the folder
// unless --follow-links says so: nothing is written, beside the file it
// leads to neither.
TEST_F(Hy3ToolOutput, RefusesASymbolicLinkWithoutFollowLinks)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString real = dir.filePath(QStringLiteral("elsewhere/12.hy3"));
    write(QStringLiteral("elsewhere/12.hy3"), "old");
    ASSERT_TRUE(QFile::link(real, target));
    const QStringList before = entries();
    // The same link is named in two ways; both must be refused, and the message repeats the path
    // as it was given.
    for (const QString &out : {target, dir.filePath(QStringLiteral("./out.hy3"))}) {
        const Result r = fromCsv(out);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  "hy3tool: cannot write " + out.toUtf8()
                      + ": it is a symbolic link, which is not followed: remove the link, or give --follow-links to "
                        "write the file it leads to\n");
        EXPECT_EQ(readAll(real), "old");
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("elsewhere")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("12.hy3")});
    }
}

// A write that fails half-way (here: the file size limit of the process)
// keeps the old file and leaves no temporary file.
TEST_F(Hy3ToolOutput, AFailedWriteKeepsTheOldFile)
{
    write(QStringLiteral("out.hy3"), "old");
    const QStringList before = entries();
    // With ulimit -f 0 writing even one byte to a file fails. By default that sends SIGXFSZ, which
    // ends the process, so the shell ignores the signal first. An ignored signal stays ignored
    // through exec, and the write then returns an error that the program can report.
    const Result r =
        shell(QStringLiteral("trap '' XFSZ; ulimit -f 0; exec \"$0\" from-csv \"$1\" \"$2\""), {csv, target});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "hy3tool: cannot write " + target.toUtf8() + ": File too large\n");
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(entries(), before);
}

TEST_F(Hy3ToolOutput, RefusesAFileOrFolderItMayNotWrite)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write anything";
    }
    write(QStringLiteral("out.hy3"), "old");
    // The folder is still writable, so the system would let a new file be renamed over this one;
    // the file's own permission has to be respected all the same.
    ASSERT_EQ(::chmod(local(target).constData(), 0444), 0);
    Result r = fromCsv(target);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "hy3tool: cannot write " + target.toUtf8() + ": Permission denied\n");
    EXPECT_EQ(readAll(target), "old");

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    // Here the folder takes no new entries, so not even a temporary file can be made in it.
    ASSERT_EQ(::chmod(local(dir.filePath(QStringLiteral("locked"))).constData(), 0555), 0);
    r = fromCsv(dir.filePath(QStringLiteral("locked/out.hy3")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith(": cannot make a file in its folder: Permission denied\n")) << r.err.toStdString();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("locked"))).isEmpty());
}

// The writer from-csv and other commands share, called directly.
TEST(SafeOutput, WritesBytesOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.bin")));
    // An empty string means success. The second call writes no bytes over a file that held "one",
    // which must end up empty but still be there.
    EXPECT_EQ(hy3tool::safeoutput::writeFile(path, "one", false), QString());
    EXPECT_EQ(hy3tool::safeoutput::writeFile(path, QByteArray(), false), QString());
    EXPECT_TRUE(readAll(QFile::decodeName(path)).isEmpty());
    EXPECT_TRUE(QFileInfo(QFile::decodeName(path)).isFile());
    EXPECT_EQ(hy3tool::safeoutput::writeFile(QByteArray(), "x", false), QStringLiteral("no file name given"));
    EXPECT_EQ(hy3tool::safeoutput::writeFile(QFile::encodeName(dir.filePath(QStringLiteral("none/a.bin"))), "x", false),
              QStringLiteral("cannot make a file in its folder: No such file or directory"));
}

} // namespace
