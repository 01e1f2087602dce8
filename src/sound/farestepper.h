#pragma once

#include "run/direction.h"

namespace mireka {

// The fare display's step, as the announcement buttons invoke it: exactly
// what a click of the data-forward or data-back button does, its step sound and its end-of-route checks included. The
// run implements it.
class FareStepper
{
public:
    virtual ~FareStepper() = default;

    virtual void step(Direction direction) = 0;
};

} // namespace mireka
