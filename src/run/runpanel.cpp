/*
 * Maps the run's control identifiers to object names, where an indexed control carries its index
 * in parentheses.
 */
#include "runpanel.h"

namespace mireka {

QString runControlName(RunControl control)
{
    // Without a default case, compilers can warn when a new enumerator has no name here.
    switch (control) {
    case RunControl::Command2_0:
        return QStringLiteral("Command2(0)");
    case RunControl::Command2_1:
        return QStringLiteral("Command2(1)");
    case RunControl::Check1:
        return QStringLiteral("Check1");
    case RunControl::Frame1_0:
        return QStringLiteral("Frame1(0)");
    case RunControl::Frame1_1:
        return QStringLiteral("Frame1(1)");
    case RunControl::grpVel_Tape:
        return QStringLiteral("grpVel_Tape");
    case RunControl::Frame6:
        return QStringLiteral("Frame6");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace mireka
