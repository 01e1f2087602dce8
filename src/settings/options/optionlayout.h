#pragma once

#include <span>

namespace mireka {

// The options dialog's design: every control with its container, kind,
// caption and place (pixels, relative to the container), in creation order,
// which is also the stacking order (a later control lies on top: the lists
// of page 2 and page 4 sit on the blank runs of the captions beneath them).
enum class OptionControlKind {
    PushOption, // push-style option button
    Frame, // frame (page, group)
    Label, // label
    TransparentLabel, // label showing its container's background
    BandLabel, // yellow label without caption
    DateLabel, // label with border, text right-aligned
    TextBox,
    Button,
    ColorButton,
    CheckBox,
    OptionButton,
    DropDown, // non-editable combo box
    DigitCell, // the preview digit cell
    ListBox,
    NotesBox, // read-only multi-line grey text box with a vertical scroll bar
};

struct OptionControl {
    const char *name; // objectName, with the index in parentheses
    const char *container; // objectName of the container; "" for the dialog itself
    OptionControlKind kind;
    const char *caption; // UTF-8
    int x, y, width, height;
};

std::span<const OptionControl> optionLayout();

} // namespace mireka
