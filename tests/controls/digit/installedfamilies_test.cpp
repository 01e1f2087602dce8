// The shared answer to "is this family installed": asked once per family,
// the same answer as the font database's, and cells that share it draw what
// cells asking on their own draw.
#include "controls/digit/installedfamilies.h"

#include "controls/digit/vel_degit.h"

#include <QFontDatabase>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace mireka {
namespace {

// Checks a store that remembers which font families are installed and hands out one painter for
// each combination of style, size and boldness. Counting lookups stand in for the font database,
// so the tests see when the store really asks and when it answers from memory. Cells given the
// store are compared with cells working on their own, whose pictures are the reference. Sharing
// must save lookups and painters without changing a pixel.
TEST(InstalledFamiliesTest, AsksEachFamilyOnceAndKeepsBothAnswers)
{
    // Captured by reference in the lookup, so it is declared before the store that calls it.
    QStringList asked;
    const InstalledFamilies families([&asked](const QString &family) {
        asked << family;
        return family == QStringLiteral("DSEG7 Classic");
    });
    const struct {
        const char *family;
        bool installed;
    } cases[] = {
        {"DSEG7 Classic", true}, {"Vel_DegitA", false},   {"DSEG7 Classic", true},
        {"Vel_DegitA", false},   {"DSEG7 Modern", false}, {"DSEG7 Classic", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(families.contains(QString::fromUtf8(c.family)), c.installed) << c.family;
    }
    // Six questions led to three lookups, in the order first asked; a no is remembered just like a
    // yes.
    EXPECT_EQ(asked, (QStringList{"DSEG7 Classic", "Vel_DegitA", "DSEG7 Modern"}));
    // The function handed to the faces answers from the same store.
    EXPECT_TRUE(families.installed()(QStringLiteral("DSEG7 Classic")));
    EXPECT_EQ(asked.size(), 3);
}

TEST(InstalledFamiliesTest, DefaultAnswersAsTheFontDatabase)
{
    const InstalledFamilies families;
    // Compared with the database rather than with fixed answers, so the test holds whichever of
    // these fonts the machine has.
    for (const char *family : {"DSEG7 Classic", "DSEG7 Modern", "Vel_DegitA", "IPAGothic", "No Such Family 7"}) {
        const QString name = QString::fromUtf8(family);
        EXPECT_EQ(families.contains(name), QFontDatabase::hasFamily(name)) << family;
    }
}

TEST(InstalledFamiliesTest, CellsSharingOneAskOnceAndDrawAsACellOnItsOwn)
{
    int asks = 0;
    const InstalledFamilies families([&asks](const QString &family) {
        ++asks;
        return QFontDatabase::hasFamily(family);
    });
    Vel_Degit alone;
    alone.ResetDegit(true);
    Vel_Degit first;
    Vel_Degit second;
    for (Vel_Degit *cell : {&first, &second}) {
        // The store is passed by address; being declared before the cells, it is destroyed after
        // them.
        cell->setInstalledFamilies(&families);
        cell->ResetDegit(true);
        EXPECT_EQ(cell->picture(), alone.picture());
    }
    const int afterFirstFace = asks;
    // Proves the cells went through the store; otherwise the upper bound at the end would hold
    // with no lookups at all.
    EXPECT_GT(afterFirstFace, 0);
    // Another style asks only for what was not asked before, whichever cell asks.
    for (Vel_Degit *cell : {&first, &second}) {
        cell->setDegitStyle(1);
        cell->ResetDegit(true);
    }
    alone.setDegitStyle(1);
    alone.ResetDegit(true);
    EXPECT_EQ(second.picture(), alone.picture());
    // Two cells changed style, yet one new lookup at most is allowed: what the first cell asked
    // has to serve the second.
    EXPECT_LE(asks, afterFirstFace + 1);
}

TEST(InstalledFamiliesTest, MakesEachFaceOnceAsTheFaceItself)
{
    int asks = 0;
    const InstalledFamilies families([&asks](const QString &family) {
        ++asks;
        return QFontDatabase::hasFamily(family);
    });
    struct Case {
        qint16 style, size;
        bool bold;
    };
    // The first and last rows differ only in boldness, so a store that ignored it would hand back
    // the wrong painter.
    static const Case cases[] = {{0, 0, true}, {1, 2, true}, {2, 3, false}, {0, 0, false}};
    for (const Case &c : cases) {
        const DigitFont own(c.style, c.size, c.bold);
        DigitPainter &shared = families.painter(c.style, c.size, c.bold);
        // Counted after the first request, which may look families up; the repeat below must
        // return the same painter and ask nothing.
        const int asked = asks;
        EXPECT_EQ(&families.painter(c.style, c.size, c.bold), &shared) << c.style << "/" << c.size;
        EXPECT_EQ(asks, asked) << c.style << "/" << c.size;
        const DigitFont &font = shared.font();
        EXPECT_EQ(font.font(), own.font()) << c.style << "/" << c.size;
        EXPECT_EQ(font.degitStyle(), c.style);
        EXPECT_EQ(font.degitSize(), c.size);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.baseline(), own.baseline());
        EXPECT_EQ(font.positionWidth(), own.positionWidth());
        EXPECT_EQ(font.glyphOffset(u'.'), own.glyphOffset(u'.'));
    }
}

// Cells sharing painters draw, in any order and with different designs,
// what a cell of its own draws.
TEST(InstalledFamiliesTest, CellsOfDifferentDesignsShareThePainters)
{
    const InstalledFamilies families;
    using Design = std::function<void(Vel_Degit &)>;
    // The last design repeats the first, so its picture is drawn again after others have used the
    // painters with other colours, sizes and position counts.
    const Design designs[] = {
        [](Vel_Degit &c) { c.setValue(qint16(120)); },
        [](Vel_Degit &c) {
            c.setKeta(3);
            c.setValue(qint16(45));
        },
        [](Vel_Degit &c) {
            c.setBackColor(0x00203040);
            c.setDegitForeColor(0x000000FF);
            c.setValue(qint16(9));
        },
        [](Vel_Degit &c) {
            c.setDegitSize(2);
            c.setValue(qint16(380));
        },
        [](Vel_Degit &c) { c.ResetDegit(true); },
        [](Vel_Degit &c) { c.setValue(qint16(120)); },
    };
    // Keeps every cell alive to the end, so painters are shared by living cells; the pointers let
    // the vector grow without moving a widget.
    std::vector<std::unique_ptr<Vel_Degit>> shared;
    for (int round = 0; round < 2; ++round) {
        for (const Design &design : designs) {
            Vel_Degit alone;
            design(alone);
            auto cell = std::make_unique<Vel_Degit>();
            // Set before the design runs, so that whatever the design draws already uses the
            // shared painters.
            cell->setInstalledFamilies(&families);
            design(*cell);
            EXPECT_EQ(cell->picture(), alone.picture()) << "round " << round;
            shared.push_back(std::move(cell));
        }
    }
    // Shown, cells of the same design show the same.
    for (std::size_t i = 0; i < std::size(designs); ++i) {
        // Six designs per round put the second round's cell for design i at i + 6, for example 2
        // against 8.
        EXPECT_EQ(shared[i]->grab().toImage(), shared[i + std::size(designs)]->grab().toImage()) << i;
    }
}

} // namespace
} // namespace mireka
