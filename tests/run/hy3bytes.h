#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace mireka::test {

// Builds fare data file bytes field by field, independently of the writer
// under test, so tests can also make damaged files.
class Hy3Bytes
{
public:
    Hy3Bytes &count(int n) { return int16(n); }
    Hy3Bytes &int16(int v)
    {
        const auto u = static_cast<quint16>(static_cast<qint16>(v));
        m_bytes.append(static_cast<char>(u & 0xFF));
        m_bytes.append(static_cast<char>(u >> 8));
        return *this;
    }
    Hy3Bytes &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // One complete record: name as code page 932 bytes, ticket, columns
    // (missing columns are 0).
    Hy3Bytes &record(const QByteArray &name, int ticket, const std::vector<int> &columns = {})
    {
        int16(static_cast<int>(name.size()));
        raw(name);
        int16(ticket);
        for (int k = 0; k < 150; ++k) {
            int16(k < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(k)] : 0);
        }
        return *this;
    }

    QByteArray bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// A file of n records; record r (1-based) is named "S<r>" and has ticket r
// and column k = 100 * r + k (so every value tells where it came from).
inline QByteArray routeOf(int n, int valueBase = 0)
{
    Hy3Bytes b;
    b.count(n);
    for (int r = 1; r <= n; ++r) {
        std::vector<int> cols(150);
        for (int k = 1; k <= 150; ++k) {
            cols[static_cast<std::size_t>(k - 1)] = valueBase + 100 * r + k;
        }
        b.record("S" + QByteArray::number(r), r, cols);
    }
    return b.bytes();
}

} // namespace mireka::test
