#pragma once

#include "run/stoprecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace mireka::farecsv {

// The CSV form of a fare data file, for editing fare data in a spreadsheet:
// UTF-8, comma-separated, standard quoting (a field holding a comma, a quote
// or a line break is enclosed in double quotes, a quote inside doubled).
// Line 1 is the header "Name,TicketNumber,Column1,...,Column150"; then one
// line per stop in running order: name, ticket number, the 150 columns.

// Header field names, in order (152 of them).
const std::vector<QString> &headerFields();

// The CSV text (lines ended by LF) of records.
QByteArray toCsv(const std::vector<StopRecord> &records);

struct ParseResult {
    std::vector<StopRecord> records;
    QString error;    // empty on success; names line and column
    QString warning;  // a file that loads but can never be set, etc.
    bool ok() const { return error.isEmpty(); }
};

// Reads CSV text (UTF-8, an optional byte-order mark, LF or CR LF line
// ends). Empty fields and missing trailing fields read as 0; blank lines are
// skipped. Refuses, naming line and column, any value that does not fit its
// field (a whole number from -32768 to 32767), any name that code page 932
// cannot hold or that is longer than 32767 bytes in it, and more stops than
// the fare table holds (301).
ParseResult fromCsv(const QByteArray &utf8);

} // namespace mireka::farecsv
