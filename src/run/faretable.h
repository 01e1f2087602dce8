#pragma once

#include "run/stoprecord.h"

#include <QString>

#include <array>

namespace mireka {

// The in-memory fare data of the route in force: 301 rows numbered 1 to 301
// and StopCount, the number of rows of that route (rows above it hold cleared
// values). The application owns the one instance and hands it to the run and
// to the control panel; only a successful LoadFareFile replaces its content.
class FareTable
{
public:
    static constexpr int RowCount = 301;
    // Item numbering of SetFareTableItem: 1 Name, 2 TicketNumber, 3..152
    // Columns 1..150 (item k is column k - 2).
    static constexpr int ItemCount = StopRecord::ColumnCount + 2;

    FareTable() = default;

    // Sets all 301 rows to their cleared values (StopCount is not touched).
    void ClearFareTable();

    // Stores value in row (1..301) as item (1..152), converted to the
    // field's type. Returns false, storing nothing, for a row or item out of
    // range or a value that does not fit the field (a text that is not a
    // number, or a number outside 16 bits, for items 2..152).
    [[nodiscard]] bool SetFareTableItem(int row, int item, const QString &value);
    [[nodiscard]] bool SetFareTableItem(int row, int item, qint32 value);

    // Row n, 1 to 301 (n outside that range is a programming error).
    const StopRecord &Row(int n) const { return m_rows[static_cast<std::size_t>(n - 1)]; }
    static constexpr bool hasRow(int n) { return n >= 1 && n <= RowCount; }

    qint16 StopCount() const { return m_stopCount; }
    void setStopCount(qint16 count) { m_stopCount = count; }

private:
    StopRecord *rowFor(int row, int item);

    std::array<StopRecord, RowCount> m_rows{};
    qint16 m_stopCount = 0;
};

} // namespace mireka
