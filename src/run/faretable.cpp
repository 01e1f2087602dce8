/*
 * Clears and fills the fixed grid of stop rows. Both setters share one range check of row and
 * item, and the text setter passes its parsed number to the integer one, so the 16-bit limit is
 * applied in a single place. A call that returns false has changed nothing.
 */
#include "faretable.h"

#include <limits>

namespace mireka {

void FareTable::ClearFareTable()
{
    m_rows.fill(StopRecord{});
}

StopRecord *FareTable::rowFor(int row, int item)
{
    if (!hasRow(row) || item < 1 || item > ItemCount) {
        return nullptr;
    }
    return &m_rows[static_cast<std::size_t>(row - 1)];
}

bool FareTable::SetFareTableItem(int row, int item, qint32 value)
{
    StopRecord *record = rowFor(row, item);
    if (!record) {
        return false;
    }
    if (item == 1) {
        record->Name = QString::number(value);
        return true;
    }
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) {
        return false;
    }
    const auto v = static_cast<qint16>(value);
    if (item == 2) {
        record->TicketNumber = v;
    } else {
        // Items 1 and 2 precede the columns, so item 3 lands in Columns[0] and item 152 in
        // Columns[149].
        record->Columns[static_cast<std::size_t>(item - 3)] = v;
    }
    return true;
}

bool FareTable::SetFareTableItem(int row, int item, const QString &value)
{
    StopRecord *record = rowFor(row, item);
    if (!record) {
        return false;
    }
    if (item == 1) {
        record->Name = value;
        return true;
    }
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (!ok) {
        return false;
    }
    return SetFareTableItem(row, item, number);
}

} // namespace mireka
