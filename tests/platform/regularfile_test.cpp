/*
 * Checks that RegularFile hands out the bytes of an ordinary file up to a given bound and names a
 * Failure for anything else. Most tests put something in the fixture's temporary folder, or take a
 * path under /proc or /dev, and look at the Content that read returns. One test works on an open
 * RegularFile instead and takes its descriptor away. A refused read carries no bytes, so a caller
 * cannot mistake part of a file for the whole.
 */
#include "platform/regularfile.h"

#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace mireka;
using mireka::test::HostileKind;

namespace {

using Failure = RegularFile::Failure;

class RegularFileTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes) { return test::writeTestFile(dir, name, bytes); }

    QTemporaryDir dir;
};

struct HostileCase {
    HostileKind kind;
    Failure failure;
};

// A link loop counts as Unreadable and not as Missing, since something is there. Empty is in the
// table as the row that must succeed.
const HostileCase kHostileCases[] = {
    {HostileKind::Fifo, Failure::NotRegular},     {HostileKind::Folder, Failure::NotRegular},
    {HostileKind::LinkLoop, Failure::Unreadable}, {HostileKind::Oversize, Failure::TooBig},
    {HostileKind::Empty, Failure::None},
};

} // namespace

// Opening a fifo for reading normally blocks until someone writes to it, so a reader without care
// would hang here instead of failing.
TEST_F(RegularFileTest, HostileFilesAreRefusedWithoutWaiting)
{
    for (const HostileCase &c : kHostileCases) {
        SCOPED_TRACE(test::hostileKindName(c.kind));
        const QString path = dir.filePath(QString::fromLatin1(test::hostileKindName(c.kind)));
        ASSERT_TRUE(test::makeHostileFile(path, c.kind));
        const RegularFile::Content content = RegularFile::read(path, 1024 * 1024);
        EXPECT_EQ(content.failure, c.failure);
        // Holds for the Empty row too, where no bytes is the right content; ok() on the next line
        // tells the two apart.
        EXPECT_TRUE(content.bytes.isEmpty());
        EXPECT_EQ(content.ok(), c.failure == Failure::None);
        EXPECT_EQ(content.description().isEmpty(), c.failure == Failure::None);
    }
}

TEST_F(RegularFileTest, MissingFileAndMissingFolder)
{
    EXPECT_EQ(RegularFile::read(dir.filePath(QStringLiteral("none")), 10).failure, Failure::Missing);
    EXPECT_EQ(RegularFile::read(dir.filePath(QStringLiteral("no/such/file")), 10).failure, Failure::Missing);
    EXPECT_EQ(RegularFile::read(QString(), 10).failure, Failure::Missing);
    // A file where a folder should be.
    const QString file = write(QStringLiteral("plain"), "x");
    // The system reports this with another error than for a missing name, ENOTDIR and not ENOENT,
    // yet both count as Missing.
    EXPECT_EQ(RegularFile::read(file + QStringLiteral("/inside"), 10).failure, Failure::Missing);
}

TEST_F(RegularFileTest, ReadsUpToItsBoundAndRefusesOneByteMore)
{
    const QString path = write(QStringLiteral("ten"), "0123456789");
    // The bound is inclusive: ten bytes pass with 10 and are refused with 9.
    const RegularFile::Content exact = RegularFile::read(path, 10);
    EXPECT_TRUE(exact.ok());
    EXPECT_EQ(exact.bytes, QByteArray("0123456789"));
    const RegularFile::Content over = RegularFile::read(path, 9);
    EXPECT_EQ(over.failure, Failure::TooBig);
    EXPECT_TRUE(over.bytes.isEmpty());
    EXPECT_TRUE(over.description().contains(QStringLiteral("9 バイト")));
}

TEST_F(RegularFileTest, FollowsALinkToARegularFile)
{
    const QString target = write(QStringLiteral("target"), "abc");
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_EQ(RegularFile::read(link, 10).bytes, QByteArray("abc"));
    // A link to a folder is a folder.
    const QString toFolder = dir.filePath(QStringLiteral("toFolder"));
    ASSERT_EQ(::symlink(QFile::encodeName(dir.path()).constData(), QFile::encodeName(toFolder).constData()), 0);
    EXPECT_EQ(RegularFile::read(toFolder, 10).failure, Failure::NotRegular);
}

TEST_F(RegularFileTest, AFileLongerThanItsSizeSaysStopsAtTheBound)
{
    // The system's own files report size 0 and still hold text.
    const RegularFile::Content small = RegularFile::read(QStringLiteral("/proc/self/maps"), 16);
    EXPECT_EQ(small.failure, Failure::TooBig);
    const RegularFile::Content whole = RegularFile::read(QStringLiteral("/proc/self/maps"), 16 * 1024 * 1024);
    EXPECT_TRUE(whole.ok());
    EXPECT_GT(whole.bytes.size(), 16);
}

TEST_F(RegularFileTest, DeviceIsNotOpened)
{
    EXPECT_EQ(RegularFile::read(QStringLiteral("/dev/zero"), 10).failure, Failure::NotRegular);
    EXPECT_EQ(RegularFile::read(QStringLiteral("/dev/null"), 10).failure, Failure::NotRegular);
}

TEST_F(RegularFileTest, HandleCanBeTakenOver)
{
    const QString path = write(QStringLiteral("f"), "xyz");
    RegularFile file(path);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 3);
    // From here on the descriptor belongs to the caller, who has to close it, and the object no
    // longer counts as open.
    const int fd = file.takeHandle();
    EXPECT_FALSE(file.isOpen());
    char buffer[4] = {};
    // Asking for 4 bytes and getting 3 shows that the descriptor still stands at the start of the
    // file.
    EXPECT_EQ(::read(fd, buffer, 4), 3);
    ::close(fd);
}

TEST_F(RegularFileTest, UnreadableFileSaysWhy)
{
    const QString path = write(QStringLiteral("secret"), "x");
    // An empty set takes away every permission, the owner's too.
    QFile::setPermissions(path, QFileDevice::Permissions());
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root from reading";
    }
    const RegularFile::Content content = RegularFile::read(path, 10);
    EXPECT_EQ(content.failure, Failure::Unreadable);
    EXPECT_NE(content.errorNumber, 0);
}
