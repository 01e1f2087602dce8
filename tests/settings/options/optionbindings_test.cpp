// The options dialog's binding table without the dialog: which control each
// setting sits in, in what order stored values are put in, what a control
// refuses and how the record held before the controls exist takes a value.
#include "support/distinctsettings.h"

#include "settings/options/optionbindings.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

namespace mireka {
namespace {

using optionbindings::Binding;
using optionbindings::Held;

// Checks the binding rows as plain data: a row names a control, tells what kind of value it holds
// and carries function pointers to the one Settings field behind it. Most tests look a row up by
// control name or walk the whole table, write a field through the row's accessor, then hand the
// record to copy(), accepts() or holdRow() and look at the result. The Settings records are local
// to each test, so no test depends on another having run. Within the last test the held record is
// carried from step to step, and there the order of the steps matters.
const Binding &row(const char *control)
{
    for (const Binding &b : optionbindings::table()) {
        if (QLatin1String(b.control) == QLatin1String(control)) {
            return b;
        }
    }
    // ADD_FAILURE marks the test failed but does not leave the function, so a reference still has
    // to be returned; front() needs a table with at least one row.
    ADD_FAILURE() << "no row " << control;
    return optionbindings::table().front();
}

// The six parts the dialog holds, as one record.
bool sameDialogParts(const Settings &a, const Settings &b)
{
    // Settings has further parts, so its own == would compare too much here. A part added to the
    // dialog belongs in this list and in the resets of the copy test below.
    return a.Folders == b.Folders && a.Panel == b.Panel && a.Digits == b.Digits && a.StopName == b.StopName
        && a.Sound == b.Sound && a.TicketPreview == b.TicketPreview;
}

TEST(OptionBindingsTest, RowsAreTheControlsInTheOrderStoredValuesArePutIn)
{
    // Order has effects: selecting an option button clears the others of its group, so of two
    // selected buttons the later row wins. When a refused value ends a read, only the rows before
    // it have been put in.
    static const char *const order[] = {
        "Text2(0)",
        "Text2(1)",
        "Check1",
        "Command5(0)",
        "Command5(1)",
        "Command5(2)",
        "Combo2",
        "Check2",
        "Option3(0)",
        "Option3(1)",
        "Option3(7)",
        "Option3(6)",
        "Option3(3)",
        "Option3(2)",
        "Option3(4)",
        "Option3(5)",
        "txtSelectPanel(0)",
        "txtSelectPanel(1)",
        "txtSelectPanel(2)",
        "Command8(0)",
        "Command8(1)",
        "Command8(2)",
        "Check3(0)",
        "Combo4(0)",
        "Check3(4)",
        "Check3(1)",
        "Combo4(1)",
        "Check3(2)",
        "Combo4(2)",
        "Check3(3)",
        "Combo4(4)",
        "Combo4(3)",
        "Command9(0)",
        "Command9(1)",
        "Combo3",
        "Check4",
        "Combo6",
        "Command9(2)",
        "Combo5",
        "Check5",
        "txtSelectSound(0)",
        "txtSelectSound(1)",
        "Option6(0)",
        "Option6(1)",
        "Option2(0)",
        "Option2(1)",
        "txtSelectSound(7)",
        "Combo1",
        "txtSelectSound(8)",
        "txtSelectSound(9)",
        "txtSelectSound(10)",
        "Option7(0)",
        "Option7(1)",
        "Option2(2)",
        "Option2(3)",
        "txtSelectSound(3)",
        "txtSelectSound(4)",
        "txtSelectSound(5)",
        "txtSelectSound(6)",
        "chkUseSeiriPrev",
        "txtSeiriPlgDir",
        "Option4(0)",
        "Option4(1)",
        "Option4(2)",
        "Label10",
    };
    const auto rows = optionbindings::table();
    // Must stop the test on a mismatch: the loop runs to rows.size() and would index past order if
    // the table were longer.
    ASSERT_EQ(rows.size(), std::size(order));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].control, order[i]) << "row " << i;
    }
}

TEST(OptionBindingsTest, EveryFieldOfTheDialogsPartsHasOneRow)
{
    // Unique: a value of its own in every field.
    const Settings distinct = test::distinctSettings(test::DistinctNumbers::Unique);
    Settings copied;
    for (const Binding &b : optionbindings::table()) {
        SCOPED_TRACE(b.control);
        // The row's copy moves its own field: one unlike its default.
        Settings source;
        // The accessor that is not null tells the field's type; number is what remains when text
        // and color are both null.
        if (b.text) {
            b.text(source) = QStringLiteral("x");
        } else if (b.color) {
            b.color(source) = 0x123456;
        } else {
            b.number(source) = 7;
        }
        Settings one;
        b.copy(source, one);
        // If copy moved a field other than the one the accessor names, the 7, the colour or the
        // "x" would be missing from one and the records would differ.
        EXPECT_EQ(one, source);
        b.copy(distinct, copied);
    }
    // copied started from defaults and gathered one field per row, so a field without a row still
    // has its default here and shows up as a difference.
    EXPECT_TRUE(sameDialogParts(copied, distinct));
    Settings untouched = copied;
    untouched.Folders = {};
    untouched.Panel = {};
    untouched.Digits = {};
    untouched.StopName = {};
    untouched.Sound = {};
    untouched.TicketPreview = {};
    EXPECT_EQ(untouched, Settings{}) << "the other parts are not the dialog's";
}

TEST(OptionBindingsTest, EachRowReachesTheFieldOfItsKind)
{
    for (const Binding &b : optionbindings::table()) {
        SCOPED_TRACE(b.control);
        const bool text = b.held == Held::Text || b.held == Held::Caption;
        // Together these three checks make exactly one accessor non-null per row, which the
        // if/else chain in the copy test relies on.
        EXPECT_EQ(b.text != nullptr, text);
        EXPECT_EQ(b.color != nullptr, b.held == Held::Color);
        EXPECT_EQ(b.number != nullptr, !text && b.held != Held::Color);
        EXPECT_EQ(b.items != nullptr, b.held == Held::List);
        // Group 0 means no group; option rows need another number so that holdRow() can find the
        // buttons to clear.
        EXPECT_EQ(b.group != 0, b.held == Held::Option);
        EXPECT_EQ(b.maxLength, b.held == Held::Text ? optionbindings::TextBoxMaxLength : 0);
    }
}

TEST(OptionBindingsTest, ListsHoldTheirItems)
{
    struct Case {
        const char *control;
        qsizetype items;
        const char16_t *first;
    };
    static const Case cases[] = {
        {"Combo4(0)", 30, u"1"},      {"Combo4(4)", 150, u"1"},           {"Combo1", 150, u"1"},
        {"Combo3", 5, u"ゴシック体"}, {"Combo6", 3, u"「次は」表示なし"}, {"Combo5", 4, u"すべてゴシック体"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        const QStringList items = row(c.control).items();
        // Stops on a wrong count, because first() on an empty list is not allowed.
        ASSERT_EQ(items.size(), c.items);
        EXPECT_EQ(items.first(), QString::fromUtf16(c.first));
    }
    EXPECT_FALSE(row("Combo2").items().isEmpty());
}

TEST(OptionBindingsTest, ControlsRefuseWhatTheyCannotHold)
{
    struct Case {
        const char *control;
        qint16 value;
        bool accepted;
    };
    // A list takes -1 for no selection up to its count less one: Combo3 has 5 items, so -1 to 4
    // pass and 5 fails. An option button takes any number, since nonzero just means selected.
    static const Case cases[] = {
        {"Check5", -1, false},    {"Check5", 0, true},   {"Check5", 1, true},    {"Check5", 2, true},
        {"Check5", 3, false},     {"Combo3", -2, false}, {"Combo3", -1, true},   {"Combo3", 4, true},
        {"Combo3", 5, false},     {"Combo1", 149, true}, {"Combo1", 150, false}, {"Option4(2)", 7, true},
        {"Option4(2)", -7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << c.value);
        const Binding &b = row(c.control);
        Settings s;
        b.number(s) = c.value;
        EXPECT_EQ(optionbindings::accepts(b, s), c.accepted);
    }
    Settings s;
    // Overlong text is accepted because holding it cuts it to length instead of refusing it.
    row("Text2(0)").text(s) = QString(100000, QLatin1Char('x'));
    row("Command5(0)").color(s) = 0xFFFFFFFF;
    EXPECT_TRUE(optionbindings::accepts(row("Text2(0)"), s));
    EXPECT_TRUE(optionbindings::accepts(row("Command5(0)"), s));
}

TEST(OptionBindingsTest, HeldRecordTakesValuesAsTheControlsWould)
{
    Settings held;
    Settings s;
    row("Text2(1)").text(s) = QString(optionbindings::TextBoxMaxLength + 5, QLatin1Char('a'));
    optionbindings::holdRow(row("Text2(1)"), s, held);
    EXPECT_EQ(held.Folders.BroadcastDataFolder.size(), optionbindings::TextBoxMaxLength)
        << "a text box keeps what it can";

    // A selected button reads -1 and lets go of the others of its group;
    // a cleared one leaves them.
    held.TicketPreview.TicketDateEachPrint = -1;
    // Any nonzero number selects, and the held value is normalised: 5 goes in and -1 is held.
    s.TicketPreview.TicketDateFixed = 5;
    optionbindings::holdRow(row("Option4(2)"), s, held);
    EXPECT_EQ(held.TicketPreview.TicketDateFixed, -1);
    EXPECT_EQ(held.TicketPreview.TicketDateEachPrint, 0);
    EXPECT_EQ(held.TicketPreview.TicketDateAtRouteSet, 0);
    EXPECT_EQ(held.Sound.StepSoundAsync, Settings{}.Sound.StepSoundAsync) << "another group is left alone";

    // Fixed is still -1 from the step before, so this shows that a zero clears only its own
    // button.
    s.TicketPreview.TicketDateAtRouteSet = 0;
    optionbindings::holdRow(row("Option4(1)"), s, held);
    EXPECT_EQ(held.TicketPreview.TicketDateFixed, -1);
    EXPECT_EQ(held.TicketPreview.TicketDateAtRouteSet, 0);

    // Other kinds are held as given.
    s.StopName.NextPrefixBold = 2;
    optionbindings::holdRow(row("Check5"), s, held);
    EXPECT_EQ(held.StopName.NextPrefixBold, 2);
}

} // namespace
} // namespace mireka
