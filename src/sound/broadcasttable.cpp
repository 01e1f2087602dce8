#include "sound/broadcasttable.h"

namespace mireka {

void BroadcastTable::setRows(std::vector<BroadcastRow> rows)
{
    m_rows = std::move(rows);
    m_rowCount = qint32(m_rows.size());
}

const BroadcastRow *BroadcastTable::row(qint32 n) const
{
    // The row count may be below the rows held (a failed load sets it to 0
    // and keeps the rows): only rows inside the count exist.
    if (n < 1 || n > m_rowCount || n > qint32(m_rows.size())) {
        return nullptr;
    }
    return &m_rows[size_t(n - 1)];
}

qint16 BroadcastTable::StepFlag(qint32 n) const
{
    const BroadcastRow *r = row(n);
    return r ? r->StepFlag : qint16(0);
}

qint16 BroadcastTable::SoundFlag(qint32 n) const
{
    const BroadcastRow *r = row(n);
    return r ? r->SoundFlag : qint16(0);
}

qint32 BroadcastTable::rowReachingStop(qint32 stop) const
{
    qint32 steps = 0;
    for (qint32 n = 1; n <= m_rowCount; ++n) {
        if (steps >= stop - 1) {
            return n - 1;
        }
        if (StepFlag(n) == 1) {
            ++steps;
        }
    }
    return m_rowCount;
}

} // namespace mireka
