#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace mireka::test {

// A device that hands its bytes over three at a time (or piece at a time),
// so a reader meets every boundary between the pieces it decodes (used by
// the CSV reader's tests and fuzz target).
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(const QByteArray &bytes, qint64 piece = 3)
        : m_bytes(bytes)
        , m_piece(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = std::min<qint64>({max, m_piece, m_bytes.size() - m_at});
        std::memcpy(data, m_bytes.constData() + m_at, static_cast<size_t>(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_at = 0;
};

} // namespace mireka::test
