/*
 * Turns the bytes of a fare file into stop records and back, with no file access of its own.
 * Reading goes through a bounds-checked cursor: the count is read and checked before storage is
 * sized from it, then the records are read in order, and a failure part way discards those already
 * read. Writing encodes the names first, then emits the same field order, so that output can be
 * read back by the parser.
 */
#include "farefileparser.h"

#include "reslib/cp932.h"

#include <QtEndian>

#include <limits>

namespace mireka::farefile {

namespace {

// A forward reader over the bytes that never reads past their end.
class Cursor
{
public:
    explicit Cursor(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    qsizetype left() const { return m_bytes.size() - m_pos; }

    // On failure neither value nor the position changes, so the caller can still report the field
    // that was missing.
    bool readInt16(qint16 &value)
    {
        if (left() < 2) {
            return false;
        }
        // A name of odd length leaves the following fields at odd offsets, so the value is
        // assembled from bytes rather than read through a qint16 pointer.
        value = qFromLittleEndian<qint16>(m_bytes.data() + m_pos);
        m_pos += 2;
        return true;
    }

    // n must not be negative: the length test would let it through, which is why parse rejects
    // negative name lengths first. out is a view into the caller's bytes, not a copy.
    bool readBytes(qsizetype n, QByteArrayView &out)
    {
        if (left() < n) {
            return false;
        }
        out = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return true;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

QString truncatedText(int record, int count, const QString &field)
{
    return QStringLiteral("ファイルが途中で終わっています。第%1レコード（全%2件）の%3が欠けています。")
        .arg(record)
        .arg(count)
        .arg(field);
}

} // namespace

ParseResult parse(QByteArrayView bytes, int startSection, int capacity, Names names)
{
    ParseResult result;
    Cursor in(bytes);
    if (bytes.isEmpty()) {
        // An empty file holds no record: it reads as a count of 0.
        result.fault = Fault::NoData;
        return result;
    }
    qint16 n = 0;
    if (!in.readInt16(n)) {
        result.fault = Fault::Truncated;
        result.description = QStringLiteral("ファイルが途中で終わっています。データの数が欠けています。");
        return result;
    }
    result.count = n;
    if (n == 0) {
        result.fault = Fault::NoData;
        return result;
    }
    // With 10 records, start section 9 passes (9 < 9 is false) and 10 is refused. The second test
    // catches a negative count even when startSection is negative too, so the resize below gets a
    // positive size.
    if (n - 1 < startSection || n < 1) {
        result.fault = Fault::SectionBeyondData;
        return result;
    }
    if (n > capacity) {
        result.fault = Fault::TooManyRecords;
        result.description =
            QStringLiteral("インデックスが有効範囲にありません。データの数 %1 は上限の %2 を超えています。")
                .arg(n)
                .arg(capacity);
        return result;
    }

    result.records.resize(static_cast<std::size_t>(n));
    for (int r = 1; r <= n; ++r) {
        StopRecord &record = result.records[static_cast<std::size_t>(r - 1)];
        qint16 nameLength = 0;
        if (!in.readInt16(nameLength)) {
            // A non-empty description marks truncation; the test after the loop turns it into the
            // fault.
            result.description = truncatedText(r, n, QStringLiteral("停留所名の長さ"));
            break;
        }
        if (nameLength < 0) {
            result.fault = Fault::BadNameLength;
            result.description = QStringLiteral("第%1レコード（全%2件）の停留所名の長さ（%3）が負の値です。")
                                     .arg(r)
                                     .arg(n)
                                     .arg(nameLength);
            result.records.clear();
            return result;
        }
        QByteArrayView name;
        if (!in.readBytes(nameLength, name)) {
            result.description = truncatedText(r, n, QStringLiteral("停留所名"));
            break;
        }
        if (!in.readInt16(record.TicketNumber)) {
            result.description = truncatedText(r, n, QStringLiteral("整理券番号"));
            break;
        }
        // One check covers all the columns, so the results of the reads below can be ignored.
        if (in.left() < 2 * StopRecord::ColumnCount) {
            result.description = truncatedText(r, n, QStringLiteral("データ列"));
            break;
        }
        for (qint16 &column : record.Columns) {
            in.readInt16(column);
        }
        if (names == Names::Decoded && !name.isEmpty()) {
            record.Name = cp932::toUnicode(name);
        }
    }
    if (!result.description.isEmpty()) {
        result.fault = Fault::Truncated;
        // Records filled before the break are dropped, so a caller gets a complete route or none.
        result.records.clear();
    }
    return result;
}

WriteResult write(const std::vector<StopRecord> &records)
{
    std::vector<QByteArray> names;
    names.reserve(records.size());
    for (const StopRecord &record : records) {
        names.push_back(cp932::fromUnicode(record.Name));
    }
    return write(records, names);
}

// cp932Names is indexed by record position without a check, so it needs at least as many entries
// as records.
WriteResult write(const std::vector<StopRecord> &records, const std::vector<QByteArray> &cp932Names)
{
    constexpr auto maxInt16 = std::numeric_limits<qint16>::max();
    WriteResult result;
    if (records.size() > static_cast<std::size_t>(maxInt16)) {
        result.error = QStringLiteral("停留所の数 %1 は %2 を超えています。").arg(records.size()).arg(maxInt16);
        return result;
    }
    QByteArray &out = result.bytes;
    auto putInt16 = [&out](qint16 v) {
        char b[2];
        qToLittleEndian<qint16>(v, b);
        out.append(b, 2);
    };
    qsizetype size = 2;
    for (const QByteArray &name : cp932Names) {
        // The 4 is the name length plus the ticket number, two bytes each; with 150 columns a
        // 6-byte name adds 4 + 6 + 300 = 310.
        size += 4 + name.size() + 2 * StopRecord::ColumnCount;
    }
    out.reserve(size);
    putInt16(static_cast<qint16>(records.size()));
    int r = 0;
    for (const StopRecord &record : records) {
        ++r;
        const QByteArray &name = cp932Names[static_cast<std::size_t>(r - 1)];
        if (name.size() > maxInt16) {
            result.error = QStringLiteral("第%1レコードの停留所名が %2 バイトを超えています。").arg(r).arg(maxInt16);
            // Earlier records are already in the buffer, so it is emptied to avoid handing back a
            // partial file.
            result.bytes.clear();
            return result;
        }
        putInt16(static_cast<qint16>(name.size()));
        out.append(name);
        putInt16(record.TicketNumber);
        for (qint16 column : record.Columns) {
            putInt16(column);
        }
    }
    return result;
}

} // namespace mireka::farefile
