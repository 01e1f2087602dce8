#pragma once

#include "settings/settings.h"

#include <QString>
#include <QStringList>

#include <span>

// The binding table of the options dialog frmOption: each setting the dialog
// holds, bound to its control by name, with what that control takes. The
// dialog walks it one way to put stored values into its controls (or into
// the record it holds until they are made) and the other to read them back;
// the table and the rules of the record held need no window.
namespace mireka::optionbindings {

// A check box holds 0, 1 or 2 (grayed, from a stored value only).
inline constexpr qint16 CheckGrayed = 2;
// A text box keeps this many characters of a longer text put in.
inline constexpr int TextBoxMaxLength = 32767;

// How a setting sits in its control.
enum class Held {
    Text, // a text box's text
    Caption, // a label's caption
    Color, // a colour button's BackColor
    Check, // a check box: 0, 1 or 2 (grayed)
    Option, // an option button: -1 selected, 0 not
    List, // a list's index, -1 for none
};

// What follows a row when stored values are put into the controls.
enum class AfterPut {
    Nothing,
    Backlight, // the panel picture of the selected backlight follows page 1
    PreviewColors, // the preview cell takes the digit colours
};

// One setting: its control, how the value sits there and its field in the
// record. The field is reached through functions, made by bind() (in the
// table's file) from the part and the member, so each row names its field
// once. What a control makes of a value is told by its row too, so that the
// record the dialog holds before its controls exist takes the same values,
// refuses the same and reads back the same: a list's items (which also fill
// it) and an option button's exclusive group (which also makes the button
// group).
struct Binding {
    const char *control;
    Held held;
    QString &(*text)(Settings &) = nullptr; // Text, Caption
    ColorRef &(*color)(Settings &) = nullptr; // Color
    qint16 &(*number)(Settings &) = nullptr; // Check, Option, List
    void (*copy)(const Settings &from, Settings &to) = nullptr;
    AfterPut after = AfterPut::Nothing;
    int group = 0; // Option: the rows of one group share it
    const QStringList &(*items)() = nullptr; // List
    int maxLength = 0; // Text
};

// Every setting the dialog holds, in the order stored values are put in
// (the settings file's, but for the option buttons of the step sound).
std::span<const Binding> table();

// Whether a row's control takes the value s holds for it: a check box 0, 1
// or 2, a list -1 (none) or the index of one of its items; the others any.
bool accepts(const Binding &b, Settings &s);

// The row's field of s into the record held, as its control would hold it:
// a text box keeps as much as it can hold; a selected option button reads
// -1 and lets go of the others of its group.
void holdRow(const Binding &b, const Settings &s, Settings &held);

} // namespace mireka::optionbindings
