#include "ticketdateoption.h"

#include "reslib/clock.h"

#include <limits>

namespace mireka {

QString ticketDateText(TicketDateOption option, const Clock &clock, const QString &ticketDate,
                       const QString &fixedDate)
{
    switch (option) {
    case TicketDateOption::EachPrint:
        return currentDateText(clock);
    case TicketDateOption::AtRouteSet:
        return ticketDate;
    case TicketDateOption::Fixed:
        break;
    }
    return fixedDate;
}

QString routeSetTicketDate(TicketDateOption option, const Clock &clock, const QString &fixedDate)
{
    return option == TicketDateOption::Fixed ? fixedDate : currentDateText(clock);
}

QString fixedDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

qint32 ticketRouteNumber(const QString &routeText)
{
    // The leading number of the text, as a numeric conversion reads it:
    // blanks before it are skipped, anything after it ends it.
    const QString t = routeText.trimmed();
    qint64 v = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') {
            break;
        }
        v = v * 10 + (c.unicode() - u'0');
        if (v > std::numeric_limits<qint32>::max()) {
            return std::numeric_limits<qint32>::max();
        }
    }
    return static_cast<qint32>(v);
}

} // namespace mireka
