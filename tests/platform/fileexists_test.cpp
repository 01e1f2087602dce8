/*
 * Pins down what FileExists counts as a file by making one entry of each sort in a temporary
 * folder and asking about every path.
 */
#include "platform/fileexists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mireka {
namespace {

TEST(FileExists, IsTrueOnlyForAnOrdinaryVisibleFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("chime.wav"));
    const QString hidden = dir.filePath(QStringLiteral(".chime.wav"));
    const QString folder = dir.filePath(QStringLiteral("folder.wav"));
    const QString fileLink = dir.filePath(QStringLiteral("link.wav"));
    const QString folderLink = dir.filePath(QStringLiteral("folderlink.wav"));
    const QString dangling = dir.filePath(QStringLiteral("dangling.wav"));
    // Both files stay empty, so size plays no part and only the leading dot sets the hidden one
    // apart.
    for (const QString &path : {file, hidden}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(file, fileLink));
    ASSERT_TRUE(QFile::link(folder, folderLink));
    // gone.wav is never made, so this link leads nowhere.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.wav")), dangling));

    EXPECT_TRUE(FileExists(file));
    // A link is judged by what it leads to: true here, false below for the folder and for the
    // missing target.
    EXPECT_TRUE(FileExists(fileLink));
    EXPECT_FALSE(FileExists(hidden));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folderLink));
    EXPECT_FALSE(FileExists(dangling));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_FALSE(FileExists(QString()));
}

} // namespace
} // namespace mireka
