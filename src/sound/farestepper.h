#pragma once

namespace mireka {

// The fare display's step, as the announcement buttons invoke it: exactly
// what a click of the data-forward (index 1) or data-back (index 0) button
// does, its step sound and its end-of-route checks included. The run
// implements it.
class FareStepper
{
public:
    virtual ~FareStepper() = default;

    virtual void Command2_Click(int index) = 0;
};

} // namespace mireka
