#pragma once

#include <QString>

namespace mireka {

// The run's own state between route settings and steps. The application
// owns the one instance and hands it to FareRun; the control panel may read
// it. StopCount belongs to the FareTable.
struct RunState {
    QString RouteText; // route in force as entered (five list digits or the ten-key text)
    qint16 StartSection = 0; // start section of the route in force, 1..300
    qint16 StopIndex = 0; // current stop from 0; the row shown is StopIndex + 1
    QString TicketDate; // ticket date taken at the last route setting
    qint16 SavedTsugiwaMode = 0; // prefix mode saved around a prefix-less display
};

} // namespace mireka
