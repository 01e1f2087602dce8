#include "run/panel/frmctllayout.h"

namespace mireka::frmctllayout {

namespace {

// Sizes the designer left to the controls' own content (labels, the
// announcement buttons, the backlight buttons) are chosen to fit their
// captions inside their frames without touching their neighbours.
const Place kPlaces[] = {
    // Frame1(0): digit-list input.
    {u"Frame1(0)", 2, -4, 133, 175},
    {u"Label5", 15, 17, 103, 20},
    {u"Label6", 16, 47, 40, 13},
    {u"Label7", 95, 47, 30, 13},
    {u"List2(0)", 6, 61, 31, 21},
    {u"List2(1)", 19, 61, 31, 21},
    {u"List2(2)", 32, 61, 31, 21},
    {u"List2(3)", 45, 61, 31, 21},
    {u"List2(4)", 58, 61, 31, 21},
    {u"Picture1", 71, 55, 11, 31},
    {u"List3(0)", 82, 61, 15, 21},
    {u"List3(1)", 98, 61, 15, 21},
    {u"List3(2)", 114, 61, 15, 21},
    {u"Command1(0)", 7, 97, 123, 21},
    // Frame1(1): ten-key input.
    {u"Frame1(1)", 2, -4, 133, 175},
    {u"Label9", 17, 11, 103, 22},
    {u"Label2(0)", 15, 12, 54, 21},
    {u"Label2(1)", 75, 12, 10, 10},
    {u"Label2(2)", 86, 12, 31, 18},
    {u"CommandButton1(7)", 22, 38, 30, 26},
    {u"CommandButton1(8)", 54, 38, 30, 26},
    {u"CommandButton1(9)", 86, 38, 30, 26},
    {u"CommandButton1(4)", 22, 65, 30, 26},
    {u"CommandButton1(5)", 54, 65, 30, 26},
    {u"CommandButton1(6)", 86, 65, 30, 26},
    {u"CommandButton1(1)", 22, 93, 30, 26},
    {u"CommandButton1(2)", 54, 93, 30, 26},
    {u"CommandButton1(3)", 86, 93, 30, 26},
    {u"CommandButton1(0)", 22, 121, 30, 27},
    {u"CommandButton1(10)", 54, 121, 30, 26},
    {u"CommandButton1(11)", 86, 121, 30, 26},
    {u"Command1(1)", 22, 150, 92, 21},
    // The run's buttons.
    {u"Check1", 142, 5, 85, 25},
    {u"Command2(0)", 138, 33, 43, 50},
    {u"Command2(1)", 182, 33, 46, 50},
    // Announcements.
    {u"grpVel_Tape", 139, 84, 86, 85},
    {u"cmdTapeBack", 5, 17, 37, 31},
    {u"cmdTapeNext", 44, 17, 37, 31},
    {u"cmdTapeStop", 5, 50, 37, 30},
    {u"cmdTapeSet", 44, 50, 37, 30},
    // Backlight; the buttons stay below Check4, which overlaps the frame.
    {u"Frame2", 231, 4, 113, 48},
    {u"Option4(0)", 7, 19, 32, 24},
    {u"Option4(1)", 40, 19, 32, 24},
    {u"Option4(2)", 73, 19, 32, 24},
    // Stop-name scroll and the late-night fare.
    {u"Frame6", 230, 52, 115, 94},
    {u"Label3(0)", 4, 10, 64, 13},
    {u"HScroll1(0)", 8, 27, 96, 12},
    {u"Label1(0)", 70, 9, 40, 13},
    {u"Label3(1)", 4, 43, 64, 13},
    {u"HScroll1(1)", 9, 60, 94, 12},
    {u"Label1(1)", 70, 41, 40, 13},
    {u"Check2", 7, 75, 80, 16},
    {u"cmdStopRequest", 87, 73, 24, 19},
    // Options, version, preview switch.
    {u"Command4", 230, 150, 56, 20},
    {u"Command8", 286, 150, 58, 20},
    {u"Check4", 329, 3, 22, 20},
};

} // namespace

QRect placeOf(QStringView name)
{
    for (const Place &p : kPlaces) {
        if (name == QStringView(p.name)) {
            return {p.x, p.y, p.width, p.height};
        }
    }
    return {};
}

} // namespace mireka::frmctllayout
