/*
 * Describes every setting the options dialog holds as one row of a constant table, so that code
 * can walk the rows instead of naming settings one by one. Compile-time helpers build each row
 * from a pair of member pointers, giving it an accessor for its field, a copy step and, where
 * needed, a list of items or a group number. The functions at the end work on a row: accepts
 * judges a value without changing anything, and holdRow writes the value into a record in the form
 * a control would give it. holdRow makes no range test itself, so a value that matters has to go
 * through accepts first.
 */
#include "settings/options/optionbindings.h"

#include "board/seirikenstyles.h"

#include <type_traits>
#include <utility>

namespace mireka::optionbindings {

namespace {

// A stored font mode is a position in this array, 0 for the first text and 4 for the last.
// Reordering the texts would change what already stored numbers mean; a new text belongs at the
// end.
const char *const kFontModes[] = {"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
                                  "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝"};
const char *const kTsugiwaModes[] = {"「次は」表示なし", "「次は」を表示（「は」が小さい）",
                                     "「次は」を表示（同じ大きさ）"};
const char *const kTsugiwaFontModes[] = {"すべてゴシック体", "「は」だけ明朝体", "すべて明朝体",
                                         "「は」だけゴシック体"};

// Both member pointers are template arguments, so each setting gets its own plain function whose
// address can be kept in a row. The returned reference serves for reading and writing, which is
// why the record has to be non-const.
template<auto Part, auto Field>
auto &fieldOf(Settings &s)
{
    return (s.*Part).*Field;
}

// H is a template argument rather than a parameter so that the kind can be checked against the
// field's type while compiling: a row that calls a colour a check box does not build.
template<Held H, auto Part, auto Field>
Binding bind(const char *control, AfterPut after = AfterPut::Nothing)
{
    using Value = std::remove_reference_t<decltype(fieldOf<Part, Field>(std::declval<Settings &>()))>;
    Binding b{control, H};
    b.after = after;
    // Part and Field are known at compile time, so the lambda captures nothing. It assigns just
    // this one field and leaves the rest of the target record as it was.
    b.copy = [](const Settings &from, Settings &to) { (to.*Part).*Field = (from.*Part).*Field; };
    if constexpr (H == Held::Text || H == Held::Caption) {
        static_assert(std::is_same_v<Value, QString>);
        b.text = &fieldOf<Part, Field>;
        // A caption gets 0, which is not a limit of zero characters: holdRow looks at maxLength
        // for Text rows only.
        b.maxLength = H == Held::Text ? TextBoxMaxLength : 0;
    } else if constexpr (H == Held::Color) {
        static_assert(std::is_same_v<Value, ColorRef>);
        b.color = &fieldOf<Part, Field>;
    } else {
        static_assert(std::is_same_v<Value, qint16>);
        // Check boxes, lists and option buttons all keep their state in a qint16 and share this
        // accessor; only the row's held kind tells how the number is to be read.
        b.number = &fieldOf<Part, Field>;
    }
    return b;
}

// An option button, one of the exclusive group numbered group.
template<auto Part, auto Field>
Binding option(const char *control, int group)
{
    Binding b = bind<Held::Option, Part, Field>(control);
    // holdRow writes 0 through the number accessor of the other rows with this group, so a group
    // number must be shared by option rows only.
    b.group = group;
    return b;
}

// A drop-down list of items.
template<auto Part, auto Field>
Binding list(const char *control, const QStringList &(*items)(), AfterPut after = AfterPut::Nothing)
{
    Binding b = bind<Held::List, Part, Field>(control, after);
    // The row keeps the function, not the list, so building the table builds no lists; each one is
    // made when its function is first called.
    b.items = items;
    return b;
}

QStringList numberItems(int count)
{
    QStringList items;
    // The texts count from 1 but list positions from 0: a count of 3 gives "1", "2", "3" at
    // indexes 0, 1, 2. A stored 0 therefore shows as 1.
    for (int n = 1; n <= count; ++n) {
        items << QString::number(n);
    }
    return items;
}

// Taking the array by reference lets N follow its length, so a text added to an array lengthens
// the list and, through accepts, the range of values allowed for it.
template<std::size_t N>
QStringList textItems(const char *const (&texts)[N])
{
    QStringList items;
    for (const char *text : texts) {
        items << QString::fromUtf8(text);
    }
    return items;
}

// The lists' items: the fare cells 1 .. 30, the columns and step-sound
// columns 1 .. 150, the ticket-number styles and the stop-name modes.
const QStringList &fareCellItems()
{
    // Built once at the first call and kept until the program ends, so the returned reference
    // stays valid. The other item functions work the same way.
    static const QStringList items = numberItems(FareCellCount);
    return items;
}
const QStringList &columnItems()
{
    static const QStringList items = numberItems(150);
    return items;
}
const QStringList &ticketNumberStyleItems()
{
    static const QStringList items = seirikenStyleListTexts();
    return items;
}
const QStringList &fontModeItems()
{
    static const QStringList items = textItems(kFontModes);
    return items;
}
const QStringList &tsugiwaModeItems()
{
    static const QStringList items = textItems(kTsugiwaModes);
    return items;
}
const QStringList &tsugiwaFontModeItems()
{
    static const QStringList items = textItems(kTsugiwaFontModes);
    return items;
}

// Every setting the dialog holds, in the order stored values are put in
// (the settings file's, but for the option buttons of the step sound). The
// option buttons of one exclusive group share a number, in button order.
const Binding kTable[] = {
    bind<Held::Text, &Settings::Folders, &FolderSettings::FareDataFolder>("Text2(0)"),
    bind<Held::Text, &Settings::Folders, &FolderSettings::BroadcastDataFolder>("Text2(1)"),

    bind<Held::Check, &Settings::Panel, &PanelSettings::TicketNumberAutoDisplay>("Check1"),
    bind<Held::Color, &Settings::Panel, &PanelSettings::TicketNumberColorOff>("Command5(0)"),
    bind<Held::Color, &Settings::Panel, &PanelSettings::TicketNumberColorOn1>("Command5(1)"),
    bind<Held::Color, &Settings::Panel, &PanelSettings::TicketNumberColorOn2>("Command5(2)"),
    list<&Settings::Panel, &PanelSettings::TicketNumberStyle>("Combo2", &ticketNumberStyleItems),
    bind<Held::Check, &Settings::Panel, &PanelSettings::TicketNumberZeroPad>("Check2"),
    option<&Settings::Panel, &PanelSettings::PanelAutoAssign>("Option3(0)", 1),
    option<&Settings::Panel, &PanelSettings::PanelIndividual>("Option3(1)", 1),
    option<&Settings::Panel, &PanelSettings::PanelOffBuiltIn>("Option3(7)", 2),
    option<&Settings::Panel, &PanelSettings::PanelOffUser>("Option3(6)", 2),
    option<&Settings::Panel, &PanelSettings::PanelOn1BuiltIn>("Option3(3)", 3),
    option<&Settings::Panel, &PanelSettings::PanelOn1User>("Option3(2)", 3),
    option<&Settings::Panel, &PanelSettings::PanelOn2BuiltIn>("Option3(4)", 4),
    option<&Settings::Panel, &PanelSettings::PanelOn2User>("Option3(5)", 4),
    bind<Held::Text, &Settings::Panel, &PanelSettings::PanelOffPicture>("txtSelectPanel(0)"),
    bind<Held::Text, &Settings::Panel, &PanelSettings::PanelOn1Picture>("txtSelectPanel(1)"),
    bind<Held::Text, &Settings::Panel, &PanelSettings::PanelOn2Picture>("txtSelectPanel(2)", AfterPut::Backlight),

    bind<Held::Color, &Settings::Digits, &DigitSettings::DigitBackColor>("Command8(0)"),
    bind<Held::Color, &Settings::Digits, &DigitSettings::DigitUnlitColor>("Command8(1)"),
    bind<Held::Color, &Settings::Digits, &DigitSettings::DigitLitColor>("Command8(2)"),
    bind<Held::Check, &Settings::Digits, &DigitSettings::InfoStopOrderOn>("Check3(0)"),
    list<&Settings::Digits, &DigitSettings::InfoStopOrderCell>("Combo4(0)", &fareCellItems),
    bind<Held::Check, &Settings::Digits, &DigitSettings::InfoStopOrderFromZero>("Check3(4)"),
    bind<Held::Check, &Settings::Digits, &DigitSettings::InfoTicketNumberOn>("Check3(1)"),
    list<&Settings::Digits, &DigitSettings::InfoTicketNumberCell>("Combo4(1)", &fareCellItems),
    bind<Held::Check, &Settings::Digits, &DigitSettings::InfoRouteNumberOn>("Check3(2)"),
    list<&Settings::Digits, &DigitSettings::InfoRouteNumberCell>("Combo4(2)", &fareCellItems),
    bind<Held::Check, &Settings::Digits, &DigitSettings::InfoColumnOn>("Check3(3)"),
    list<&Settings::Digits, &DigitSettings::InfoColumnIndex>("Combo4(4)", &columnItems),
    list<&Settings::Digits, &DigitSettings::InfoColumnCell>("Combo4(3)", &fareCellItems, AfterPut::PreviewColors),

    bind<Held::Color, &Settings::StopName, &StopNameSettings::StopNameBackColor>("Command9(0)"),
    bind<Held::Color, &Settings::StopName, &StopNameSettings::StopNameForeColor>("Command9(1)"),
    list<&Settings::StopName, &StopNameSettings::StopNameFontMode>("Combo3", &fontModeItems),
    bind<Held::Check, &Settings::StopName, &StopNameSettings::StopNameBold>("Check4"),
    list<&Settings::StopName, &StopNameSettings::NextPrefixMode>("Combo6", &tsugiwaModeItems),
    bind<Held::Color, &Settings::StopName, &StopNameSettings::NextPrefixColor>("Command9(2)"),
    list<&Settings::StopName, &StopNameSettings::NextPrefixFontMode>("Combo5", &tsugiwaFontModeItems),
    bind<Held::Check, &Settings::StopName, &StopNameSettings::NextPrefixBold>("Check5"),

    bind<Held::Text, &Settings::Sound, &SoundSettings::RouteSetSound>("txtSelectSound(0)"),
    bind<Held::Text, &Settings::Sound, &SoundSettings::ResetSound>("txtSelectSound(1)"),
    option<&Settings::Sound, &SoundSettings::StepSoundSync>("Option6(0)", 5),
    option<&Settings::Sound, &SoundSettings::StepSoundAsync>("Option6(1)", 5),
    option<&Settings::Sound, &SoundSettings::StepSoundAlways>("Option2(0)", 6),
    option<&Settings::Sound, &SoundSettings::StepSoundByColumn>("Option2(1)", 6),
    bind<Held::Text, &Settings::Sound, &SoundSettings::StepSound>("txtSelectSound(7)"),
    list<&Settings::Sound, &SoundSettings::StepSoundColumn>("Combo1", &columnItems),
    bind<Held::Text, &Settings::Sound, &SoundSettings::StepSound1>("txtSelectSound(8)"),
    bind<Held::Text, &Settings::Sound, &SoundSettings::StepSound2>("txtSelectSound(9)"),
    bind<Held::Text, &Settings::Sound, &SoundSettings::StepSound3>("txtSelectSound(10)"),
    option<&Settings::Sound, &SoundSettings::PreBroadcastSoundSync>("Option7(0)", 7),
    option<&Settings::Sound, &SoundSettings::PreBroadcastSoundAsync>("Option7(1)", 7),
    option<&Settings::Sound, &SoundSettings::PreBroadcastSoundAlways>("Option2(2)", 8),
    option<&Settings::Sound, &SoundSettings::PreBroadcastSoundByFlag>("Option2(3)", 8),
    bind<Held::Text, &Settings::Sound, &SoundSettings::PreBroadcastSound>("txtSelectSound(3)"),
    bind<Held::Text, &Settings::Sound, &SoundSettings::PreBroadcastSound1>("txtSelectSound(4)"),
    bind<Held::Text, &Settings::Sound, &SoundSettings::PreBroadcastSound2>("txtSelectSound(5)"),
    bind<Held::Text, &Settings::Sound, &SoundSettings::PreBroadcastSound3>("txtSelectSound(6)"),

    bind<Held::Check, &Settings::TicketPreview, &TicketPreviewSettings::TicketPreviewOn>("chkUseSeiriPrev"),
    bind<Held::Text, &Settings::TicketPreview, &TicketPreviewSettings::TicketPluginPath>("txtSeiriPlgDir"),
    option<&Settings::TicketPreview, &TicketPreviewSettings::TicketDateEachPrint>("Option4(0)", 9),
    option<&Settings::TicketPreview, &TicketPreviewSettings::TicketDateAtRouteSet>("Option4(1)", 9),
    option<&Settings::TicketPreview, &TicketPreviewSettings::TicketDateFixed>("Option4(2)", 9),
    bind<Held::Caption, &Settings::TicketPreview, &TicketPreviewSettings::TicketFixedDate>("Label10"),
};

} // namespace

std::span<const Binding> table()
{
    // The span points at the constant table itself, not a copy. Callers may keep references to its
    // rows, and holdRow depends on getting such a reference. The dialog also keeps its controls by
    // row position, so moving a row moves its control's place too.
    return kTable;
}

// Whether a row's control takes the value s holds for it: a check box 0, 1
// or 2, a list -1 (none) or the index of one of its items; the others any.
bool accepts(const Binding &b, Settings &s)
{
    // Only check boxes and lists can refuse a value. s is non-const merely because the accessors
    // need it; nothing is written here.
    switch (b.held) {
    case Held::Check: {
        const qint16 value = b.number(s);
        return value >= 0 && value <= CheckGrayed;
    }
    case Held::List: {
        const qint16 value = b.number(s);
        // With the five font modes, -1 to 4 pass and 5 is refused. The limit comes from the list
        // itself, so it follows any change to the items.
        return value >= -1 && value < b.items().size();
    }
    // The remaining kinds are named instead of covered by a default, so a compiler can warn when a
    // new kind is added without a decision here.
    case Held::Text:
    case Held::Caption:
    case Held::Color:
    case Held::Option:
        break;
    }
    return true;
}

// The row's field of s into the record held, as its control would hold it:
// a text box keeps as much as it can hold; a selected option button reads
// -1 and lets go of the others of its group.
void holdRow(const Binding &b, const Settings &s, Settings &held)
{
    // The copy comes first because the steps below adjust the value already in held; s is left
    // untouched. Checks, lists, colours and captions need nothing more.
    b.copy(s, held);
    if (b.held == Held::Text) {
        QString &text = b.text(held);
        // The length is counted in UTF-16 units, as QString does. The cut is made on the held copy
        // only, so what is later read back may be shorter than what was put in.
        if (text.size() > b.maxLength) {
            text.truncate(b.maxLength);
        }
        return;
    }
    if (b.held != Held::Option) {
        return;
    }
    qint16 &value = b.number(held);
    // An unselected button clears nobody, so a group whose fields are all 0 stays with none
    // selected.
    if (value == 0) {
        return;
    }
    // Any non-zero value counts as selected and becomes -1; a stored 1, for example, reads back as
    // -1.
    value = -1;
    for (const Binding &other : kTable) {
        // The row is told from its group by address, so b must be a row of the table and not a
        // copy; with a copy, the button just selected would be cleared as well.
        if (other.group == b.group && &other != &b) {
            // When stored values select two buttons of a group, the later row wins. With
            // Option3(0) and Option3(1) both -1, the first row leaves -1 and 0, then the second
            // copies its own -1 and clears the first, ending at 0 and -1.
            other.number(held) = 0;
        }
    }
}

} // namespace mireka::optionbindings
