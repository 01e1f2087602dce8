#pragma once

#include <QString>

#include <vector>

namespace mireka {

// One announcement of a broadcast data file.
struct BroadcastRow {
    QString Text; // the words to be spoken
    qint16 StepFlag = 0; // 1: announcing the row also steps the fare display
    qint16 SoundFlag = 0; // 1, 2, 3: the pre-broadcast sound to play first
};

// The broadcast data of the route last set, rows numbered from 1, with the
// cursor on the row last announced (0 before the first). It only holds the
// data; reading the file and moving the cursor belong to BroadcastFile and
// Announcements.
class BroadcastTable
{
public:
    qint32 RowCount() const { return m_rowCount; }
    void setRowCount(qint32 count) { m_rowCount = count; }

    qint32 BroadcastCursor() const { return m_cursor; }
    void setBroadcastCursor(qint32 cursor) { m_cursor = cursor; }

    // Replaces the rows; the row count follows them.
    void setRows(std::vector<BroadcastRow> rows);

    // Row n (1..RowCount()); nullptr outside.
    const BroadcastRow *row(qint32 n) const;
    // The flags of row n; 0 for a number outside 1..RowCount().
    qint16 StepFlag(qint32 n) const;
    qint16 SoundFlag(qint32 n) const;
    // The row whose announcement steps the fare display on to stop (from
    // 1), counting the rows with StepFlag 1: 0 for the first stop, the row
    // count where fewer rows step. The announcements of a route set from a
    // later section start after it.
    qint32 rowReachingStop(qint32 stop) const;

private:
    std::vector<BroadcastRow> m_rows;
    qint32 m_rowCount = 0;
    qint32 m_cursor = 0;
};

} // namespace mireka
