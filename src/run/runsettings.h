#pragma once

#include <QString>

namespace mireka {

// The settings the run reads, each at the moment of use (never cached), one
// getter per setting under the setting's name. List settings are 0-based
// list indexes (-1: nothing selected): a cell setting k means cell k + 1, a
// column setting k column k + 1. The options dialog implements it.
class RunSettings
{
public:
    virtual ~RunSettings() = default;

    // Folder of the fare data files (may be empty).
    virtual QString FareDataFolder() const = 0;
    // Folder of the broadcast data files (may be empty).
    virtual QString BroadcastDataFolder() const = 0;
    // Sound played on route setting.
    virtual QString RouteSetSound() const = 0;
    // Option: the same step sound at every step.
    virtual bool StepSoundAlways() const = 0;
    // Option: the step sound chosen by a data column.
    virtual bool StepSoundByColumn() const = 0;
    // The step sound of StepSoundAlways.
    virtual QString StepSound() const = 0;
    // List index of the data column that chooses the step sound.
    virtual int StepSoundColumn() const = 0;
    // Step sound for column value 1.
    virtual QString StepSound1() const = 0;
    // Step sound for column value 2.
    virtual QString StepSound2() const = 0;
    // Step sound for column value 3.
    virtual QString StepSound3() const = 0;
    // Option: the step sound plays synchronously (the display changes after it).
    virtual bool StepSoundSync() const = 0;
    // Information digit: stop order on.
    virtual bool InfoStopOrderOn() const = 0;
    // List index of the stop-order cell.
    virtual int InfoStopOrderCell() const = 0;
    // Stop order counted from 0.
    virtual bool InfoStopOrderFromZero() const = 0;
    // Information digit: ticket number on.
    virtual bool InfoTicketNumberOn() const = 0;
    // List index of the ticket-number cell.
    virtual int InfoTicketNumberCell() const = 0;
    // Information digit: route number on.
    virtual bool InfoRouteNumberOn() const = 0;
    // List index of the route-number cell.
    virtual int InfoRouteNumberCell() const = 0;
    // Information digit: a data column on.
    virtual bool InfoColumnOn() const = 0;
    // List index of the data column shown.
    virtual int InfoColumnIndex() const = 0;
    // List index of the data-column cell.
    virtual int InfoColumnCell() const = 0;
    // Option: the ticket date is the date of each print.
    virtual bool TicketDateEachPrint() const = 0;
    // Option: the ticket date is taken at the route setting.
    virtual bool TicketDateAtRouteSet() const = 0;
    // Option: the ticket date is TicketFixedDate.
    virtual bool TicketDateFixed() const = 0;
    // The fixed ticket date, yyyy/mm/dd.
    virtual QString TicketFixedDate() const = 0;
    // The ticket preview is drawn.
    virtual bool TicketPreviewOn() const = 0;
    // Path of the ticket plug-in (*.4SP).
    virtual QString TicketPluginPath() const = 0;
    // List index of the next-stop prefix mode (-1 nothing selected).
    virtual int NextPrefixMode() const = 0;
};

} // namespace mireka
