#pragma once

#include <QDate>
#include <QString>

namespace mireka {

class Clock;

// The date a ticket gets, chosen on the options dialog by Option4(0..2):
// TicketDateEachPrint, TicketDateAtRouteSet, TicketDateFixed.
enum class TicketDateOption { EachPrint = 0, AtRouteSet = 1, Fixed = 2 };

// The date text handed to the plug-in at a stop: the current date
// (mm-dd-yyyy), the date taken at the route setting, or the fixed date
// (yyyy/mm/dd), by the option.
QString ticketDateText(TicketDateOption option, const Clock &clock, const QString &ticketDate,
                       const QString &fixedDate);
// What the route setting keeps as TicketDate: the current date for both
// system-date options, the fixed date otherwise.
QString routeSetTicketDate(TicketDateOption option, const Clock &clock, const QString &fixedDate);
// A fixed date as Label10 shows it: yyyy/mm/dd.
QString fixedDateText(const QDate &date);
// The route number the drawing gets: the numeric value of the route text
// ("00123" gives 123, empty gives 0), as a 32-bit integer.
qint32 ticketRouteNumber(const QString &routeText);

} // namespace mireka
