// Fuzzes the fare data file reader: any bytes must parse without a fault of
// memory or arithmetic, and what parses must obey the format's invariants
// and survive a write and a second read unchanged (names aside, as bytes
// that are not code page 932 do not come back).
#include "run/farefileparser.h"
#include "run/faretable.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

using namespace mireka;

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkOne(QByteArrayView bytes, int startSection, int capacity)
{
    const farefile::ParseResult r = farefile::parse(bytes, startSection, capacity);
    if (!r.ok()) {
        require(r.records.empty());
        return;
    }
    require(static_cast<int>(r.records.size()) == r.count);
    require(r.count >= 1 && r.count <= capacity && r.count - 1 >= startSection);

    const farefile::WriteResult w = farefile::write(r.records);
    require(w.error.isEmpty());
    const farefile::ParseResult again = farefile::parse(w.bytes, startSection, capacity);
    require(again.ok() && again.records.size() == r.records.size());
    for (std::size_t i = 0; i < r.records.size(); ++i) {
        require(again.records[i].TicketNumber == r.records[i].TicketNumber);
        require(again.records[i].Columns == r.records[i].Columns);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkOne(bytes, 1, FareTable::RowCount);
    checkOne(bytes, 300, FareTable::RowCount);
    checkOne(bytes, 0, 32767);
    return 0;
}
