#pragma once

#include "settings/digitcellproperties.h"
#include "settings/settings.h"
#include "settings/stopnameproperties.h"

#include <array>

namespace mireka {

// The board's cells and stop-name control as the settings reach them: the
// settings file's read and the options dialog's SetProp give them their
// values through the functions below. The host implements it over the board
// window Form1; tests record the calls.
class BoardProperties
{
public:
    virtual ~BoardProperties() = default;

    // Board fare cell Degit(n), n = 1 .. 30.
    virtual DigitCellProperties &fareCell(int n) = 0;
    // Board clock cell TimeDegit(i), i = 0 (hours) or 1 (minutes).
    virtual DigitCellProperties &clockCell(int i) = 0;
    // The board's stop-name control ChimeiCtl.
    virtual StopNameProperties &stopName() = 0;
};

// Every fare cell Degit(1 .. 30), then both clock cells, take the digit
// colours. Given the stored formats (the settings read), each fare cell
// first takes its format and afterwards shows nothing (Value " ").
void applyDigitColors(BoardProperties &board, const DigitSettings &digits,
                      const std::array<CellFormat, FareCellCount> *formats = nullptr);

// The stop-name control takes every stop-name setting as the options
// dialog's controls hold it (SetProp): a bold is on only for a check box
// that is checked (1), not for one that is grayed (2).
void applyStopName(StopNameProperties &stopName, const StopNameSettings &settings);

// The settings read's early step, before any control has taken the stored
// values: the colours and the next-stop prefix straight from the file, the
// prefix bold on for any value but 0. SetProp, the read's last step, applies
// them all again as the controls then hold them (and the name's font mode
// and bold with them); a read that stops on a value a control refuses leaves
// these.
void applyStoredStopName(StopNameProperties &stopName, const StopNameSettings &settings);

} // namespace mireka
