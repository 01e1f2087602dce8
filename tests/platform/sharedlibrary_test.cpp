// Opening an optional library by its file name when first needed: its
// functions found and called, a missing library or function reported, not
// fatal.
#include "platform/sharedlibrary.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace mireka {
namespace {

TEST(SharedLibrary, OpensByFileNameAndFindsItsFunctions)
{
    // libm.so.6 is the file name of the C math library on Linux with glibc, so the test needs no
    // library of its own.
    SharedLibrary library(QStringLiteral("libm.so.6"));
    ASSERT_TRUE(library.open()) << library.errorString().toStdString();
    EXPECT_TRUE(library.open()) << "opened once, the same answer";
    double (*hypotenuse)(double, double) = nullptr;
    // resolve() fills a pointer whose signature the caller states. Calling it with 3 and 4 and
    // getting 5 shows that the address is really that of hypot.
    ASSERT_TRUE(library.resolve("hypot", hypotenuse));
    EXPECT_DOUBLE_EQ(hypotenuse(3.0, 4.0), 5.0);
    EXPECT_TRUE(library.errorString().isEmpty());

    int (*missing)() = nullptr;
    EXPECT_FALSE(library.resolve("mireka_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(library.errorString().contains(QLatin1String("mireka_no_such_function")))
        << library.errorString().toStdString();
}

TEST(SharedLibrary, AMissingLibraryIsReportedAndHasNoFunctions)
{
    SharedLibrary library(QStringLiteral("libmireka-missing.so.1"));
    EXPECT_FALSE(library.open());
    // A second try after a failure fails again: a repeated open() must not take the earlier
    // attempt for success.
    EXPECT_FALSE(library.open());
    EXPECT_TRUE(library.errorString().contains(QLatin1String("libmireka-missing.so.1")))
        << library.errorString().toStdString();
    // The pointer starts as a non-null dummy, so the check below proves that resolve() clears it
    // on failure instead of leaving it as it was.
    void (*fn)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(library.resolve("anything", fn));
    EXPECT_EQ(fn, nullptr);
}

// Found without opening it: where the loader looks first, or beside the
// libraries already loaded; a missing one is not found anywhere.
TEST(SharedLibrary, LocatesALibraryWithoutOpeningIt)
{
    const QString libm = SharedLibrary::locate(QStringLiteral("libm.so.6"));
    EXPECT_TRUE(libm.endsWith(QLatin1String("/libm.so.6"))) << libm.toStdString();
    EXPECT_TRUE(QFileInfo(libm).isFile());
    EXPECT_TRUE(SharedLibrary::locate(QStringLiteral("libmireka-missing.so.1")).isEmpty());
    EXPECT_EQ(SharedLibrary::locate(libm), libm) << "a path of its own is taken as it is";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = dir.filePath(QStringLiteral("libmireka-located.so.1"));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray saved = qgetenv("LD_LIBRARY_PATH");
    // qgetenv() gives an empty array both for an unset variable and for an empty one, so this flag
    // decides between putting the value back and unsetting it.
    const bool wasSet = qEnvironmentVariableIsSet("LD_LIBRARY_PATH");
    EXPECT_TRUE(SharedLibrary::locate(QStringLiteral("libmireka-located.so.1")).isEmpty());
    // The first entry does not exist, so the search has to go on to the second. The file there is
    // empty and could not be loaded, so it is found by its name alone.
    qputenv("LD_LIBRARY_PATH", (QStringLiteral("/nonexistent:") + dir.path()).toLocal8Bit());
    EXPECT_EQ(SharedLibrary::locate(QStringLiteral("libmireka-located.so.1")), own);
    if (wasSet) {
        qputenv("LD_LIBRARY_PATH", saved);
    } else {
        qunsetenv("LD_LIBRARY_PATH");
    }
}

} // namespace
} // namespace mireka
