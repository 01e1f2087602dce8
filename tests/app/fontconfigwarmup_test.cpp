// fontconfig started on a thread of its own: the configuration Qt's font
// database uses stays the one configuration, whether the thread or Qt gets
// there first, and fonts resolve as before while and after it runs.
#include "app/fontconfigwarmup.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace mireka {
namespace {

QString resolvedFamily(const QString &family)
{
    QFont font(family);
    font.setPixelSize(16);
    return QFontInfo(font).family();
}

TEST(FontConfigWarmUpTest, QtAskingFirstKeepsItsConfiguration)
{
    // Qt's font database has started fontconfig here (the test application
    // exists); the warm-up must find that configuration, not make another.
    ASSERT_FALSE(QFontDatabase::families().isEmpty());
    FcConfig *before = FcConfigGetCurrent();
    ASSERT_NE(before, nullptr);
    {
        FontConfigWarmUp warmUp;
        warmUp.finish();
        EXPECT_EQ(FcConfigGetCurrent(), before);
        warmUp.finish(); // a second wait returns at once
    }
    EXPECT_EQ(FcConfigGetCurrent(), before);
}

TEST(FontConfigWarmUpTest, FontsResolveTheSameWhileItRuns)
{
    const QString families[] = {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("DSEG7 Classic"), QStringLiteral("No Such Family 7")};
    QStringList expected;
    for (const QString &family : families) {
        expected << resolvedFamily(family);
    }
    FcConfig *before = FcConfigGetCurrent();
    // The user-interface thread asks for fonts while the thread runs: the
    // same faces come back and the configuration is still the one.
    FontConfigWarmUp warmUp;
    QStringList meanwhile;
    for (const QString &family : families) {
        meanwhile << resolvedFamily(family);
    }
    warmUp.finish();
    EXPECT_EQ(meanwhile, expected);
    EXPECT_EQ(FcConfigGetCurrent(), before);
}

TEST(FontConfigWarmUpTest, StartedWithQtAtTheSameTimeBothGoOnWithOneConfiguration)
{
    // Each test runs in a process of its own: here nothing has started
    // fontconfig yet, and the thread and Qt's font database race for it.
    FontConfigWarmUp warmUp;
    const QStringList families = QFontDatabase::families();
    FcConfig *used = FcConfigGetCurrent();
    warmUp.finish();
    EXPECT_FALSE(families.isEmpty());
    EXPECT_EQ(FcConfigGetCurrent(), used);
    if (families.contains(QStringLiteral("IPAGothic"))) {
        EXPECT_EQ(resolvedFamily(QStringLiteral("IPAGothic")), QStringLiteral("IPAGothic"));
    }
}

TEST(FontConfigWarmUpTest, EndingWithoutWaitingJoinsTheThread)
{
    // Leaving early (a rejected command line) must not end the program with
    // a thread still running: the destructor waits.
    for (int i = 0; i < 3; ++i) {
        FontConfigWarmUp warmUp;
    }
    EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

} // namespace
} // namespace mireka
