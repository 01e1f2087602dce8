#pragma once

#include <QString>

#include <array>

namespace mireka {

// One stop of a route as the fare table holds it: the stop's name, the
// ticket number (整理券番号) that belongs to it and its 150 data columns.
// Columns 1 to 30 are the fares the 30 fare cells show while the stop is
// current; the others are free data (step sound choice, information digit).
struct StopRecord {
    static constexpr int ColumnCount = 150;

    QString Name;
    qint16 TicketNumber = 0;
    std::array<qint16, ColumnCount> Columns{}; // Columns[0] is column 1

    // Column k, 1 to ColumnCount.
    qint16 Column(int k) const { return Columns[static_cast<std::size_t>(k - 1)]; }
    static constexpr bool hasColumn(int k) { return k >= 1 && k <= ColumnCount; }

    bool operator==(const StopRecord &other) const = default;
};

} // namespace mireka
