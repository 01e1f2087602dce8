#pragma once

namespace mireka {

// The board's clock: the two clock cells TimeDegit(0), TimeDegit(1) and the
// timer Timer1 that fills them, as the display clear drives them. The board
// implements it.
class ClockCells
{
public:
    virtual ~ClockCells() = default;

    // Stops Timer1.
    virtual void stopTimer1() = 0;
    // Sets Value of TimeDegit(0) and TimeDegit(1) to the empty string.
    virtual void clearTimeDigits() = 0;
    // True when the clock cell TimeDegit(0) is visible.
    virtual bool isTimeDegit0Visible() const = 0;
    // Starts Timer1.
    virtual void startTimer1() = 0;
};

} // namespace mireka
