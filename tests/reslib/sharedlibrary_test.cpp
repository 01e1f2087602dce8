// Opening an optional library by its file name when first needed: its
// functions found and called, a missing library or function reported, not
// fatal.
#include "reslib/sharedlibrary.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

TEST(SharedLibrary, OpensByFileNameAndFindsItsFunctions)
{
    SharedLibrary library(QStringLiteral("libm.so.6"));
    ASSERT_TRUE(library.open()) << library.errorString().toStdString();
    EXPECT_TRUE(library.open()) << "opened once, the same answer";
    // The lookup goes by name alone, so the pointer's type must match the C declaration of hypot.
    double (*hypotenuse)(double, double) = nullptr;
    ASSERT_TRUE(library.resolve("hypot", hypotenuse));
    EXPECT_DOUBLE_EQ(hypotenuse(3.0, 4.0), 5.0);
    // Still empty after a success, so the text checked further down comes from the failed lookup.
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
    EXPECT_FALSE(library.open());
    EXPECT_TRUE(library.errorString().contains(QLatin1String("libmireka-missing.so.1")))
        << library.errorString().toStdString();
    // The pointer starts as a non-null value that is never called, so the null expected below
    // shows that a failed resolve() clears it.
    void (*fn)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(library.resolve("anything", fn));
    EXPECT_EQ(fn, nullptr);
}

} // namespace
} // namespace mireka
