#pragma once

#include "run/stoprecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace mireka {

// The fare data file format (*.hy3) as bytes, apart from any file I/O, so
// the loader, the fuzz target and hy3tool share one reader and one writer.
// Layout, little-endian, nothing between fields or records:
//   count N (int16), then N records of
//   name length L (int16), L name bytes (code page 932, no terminator),
//   ticket number (int16), columns 1..150 (150 x int16).
namespace farefile {

enum class Fault {
    None,
    NoData, // N is 0 (an empty file reads as N = 0 too)
    SectionBeyondData, // N - 1 is less than the start section (also N negative)
    TooManyRecords, // N is above the capacity
    Truncated, // the bytes end before the N records are complete
    BadNameLength, // a record's name length is negative
};

struct ParseResult {
    Fault fault = Fault::None;
    // For TooManyRecords, Truncated and BadNameLength: what went wrong, in
    // the program's language (shown to the operator as is).
    QString description;
    qint16 count = 0; // N as read (also on failure, when it could be read)
    std::vector<StopRecord> records;

    bool ok() const { return fault == Fault::None; }
};

// Whether the records' names are decoded. A name always decodes (bytes
// that are not code page 932 become U+FFFD), so a reader that only asks
// whether the file loads can leave them.
enum class Names {
    Decoded,
    Left
};

// Checks in the order the loader makes them: N = 0, N - 1 < startSection,
// N > capacity, then reads the N records. Bytes after the last record are
// ignored. Pass startSection 0 to accept any positive N. With Names::Left
// every record's name is empty.
ParseResult parse(QByteArrayView bytes, int startSection, int capacity, Names names = Names::Decoded);

struct WriteResult {
    QByteArray bytes;
    QString error; // empty on success

    bool ok() const { return error.isEmpty(); }
};

// The file for records. Fails (error set) when there are more than 32767
// records or a name's code page 932 form is longer than 32767 bytes. Names
// are encoded with code page 932; callers that must refuse unmappable
// characters check with cp932::canEncode first.
WriteResult write(const std::vector<StopRecord> &records);
// The same with each name already in code page 932: cp932Names[i] is the
// form of records[i].Name (one per record).
WriteResult write(const std::vector<StopRecord> &records, const std::vector<QByteArray> &cp932Names);

// Size in bytes of one record on disk with a name of nameBytes bytes.
constexpr int recordSize(int nameBytes)
{
    return 2 + nameBytes + 2 + 2 * StopRecord::ColumnCount;
}

} // namespace farefile
} // namespace mireka
