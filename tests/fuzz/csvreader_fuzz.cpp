// Fuzzes the CSV reader of GTFS feeds and of from-csv: any bytes, in either
// set of encodings and with any delimiter, must read without a fault of
// memory or arithmetic; records read in one piece and byte by byte are the
// same; line numbers never fall; and the fare CSV reader on the same bytes
// either fails with a message or gives 1 to 301 stops.
#include "../tools/hy3tool/trickledevice.h"
#include "csvreader.h"
#include "farecsv.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace mireka;

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

struct Read {
    std::vector<std::vector<QString>> records;
    QString error;
};

Read readAll(QIODevice &device, const CsvReader::Options &options)
{
    CsvReader reader(device, options);
    Read out;
    qint64 line = 0;
    while (reader.next()) {
        require(reader.line() >= line);
        line = reader.line();
        require(reader.fieldCount() >= 1);
        std::vector<QString> fields;
        for (qsizetype i = 0; i < reader.fieldCount(); ++i) {
            fields.push_back(reader.field(i).toString());
        }
        require(reader.field(reader.fieldCount()).isEmpty());
        out.records.push_back(std::move(fields));
    }
    out.error = reader.error();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the encodings and the delimiter.
    const uint8_t mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    CsvReader::Options options;
    options.encodings = mode & 1 ? TextInput::Encodings::Spreadsheet : TextInput::Encodings::Utf8;
    static const char delimiters[] = {0, ',', '\t', ';'};
    options.delimiter = delimiters[(mode >> 1) & 3] ? QChar(QLatin1Char(delimiters[(mode >> 1) & 3])) : QChar();

    QBuffer whole;
    whole.setData(bytes);
    whole.open(QIODevice::ReadOnly);
    const Read a = readAll(whole, options);
    // A long input in 64 pieces: the reader scans a record again from its
    // start whenever a piece comes, which three bytes at a time makes
    // quadratic in the fuzz target (the tools read 64 KiB at a time).
    test::TrickleDevice trickle(bytes, bytes.size() <= 16 * 1024 ? 3 : bytes.size() / 64);
    const Read b = readAll(trickle, options);
    require(a.records == b.records);
    require(a.error == b.error);

    const farecsv::ParseResult fare = farecsv::fromCsv(bytes);
    require(fare.ok() ? !fare.records.empty() && fare.records.size() <= 301 : !fare.error.isEmpty());
    return 0;
}
