#pragma once

#include "settings/settings.h"

namespace mireka::test {

// What the check boxes, option buttons and lists of a distinct record hold.
enum class DistinctNumbers {
    // Values their controls on the options dialog accept and give back: a
    // check box 0 or 1, one selected button in every pair, list indexes in
    // range. For tests that put the record through the dialog.
    ControlsHold,
    // A number unlike its neighbours in every such field, whether a control
    // could hold it or not. For the byte form, where a field written in the
    // place of another must not go unnoticed.
    Unique,
};

// A settings record with a value of its own in every field of every part,
// none of them the default, so that a field lost, swapped or left at its
// default on the way shows.
Settings distinctSettings(DistinctNumbers numbers = DistinctNumbers::ControlsHold);

} // namespace mireka::test
