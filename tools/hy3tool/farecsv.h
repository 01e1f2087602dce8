#pragma once

#include "run/stoprecord.h"

#include <QByteArray>
#include <QString>

class QIODevice;

#include <vector>

namespace mireka::farecsv {

// The CSV form of a fare data file, for editing fare data in a spreadsheet.
// Written as UTF-8, comma-separated, standard quoting (a field holding a
// comma, a quote or a line break is enclosed in double quotes, a quote
// inside doubled). Line 1 is the header "Name,TicketNumber,Column1,...,
// Column150"; then one line per stop in running order: name, ticket number,
// the 150 columns. Read also as spreadsheets save it (see fromCsv).

// Header field names, in order (152 of them).
const std::vector<QString> &headerFields();

// The CSV text (lines ended by LF) of records.
QByteArray toCsv(const std::vector<StopRecord> &records);

struct ParseResult {
    std::vector<StopRecord> records;
    // Each record's name in code page 932, as the fare file holds it.
    std::vector<QByteArray> cp932Names;
    QString error; // empty on success; names line and column
    QString warning; // a file that loads but can never be set, etc.
    bool ok() const { return error.isEmpty(); }
};

// The Japanese header a sheet may have instead: 名前,整理券番号,列1,...,列150.
const std::vector<QString> &japaneseHeaderFields();

// The largest CSV read: far more than 301 stops of the longest names.
constexpr qint64 MaxBytes = 64 * 1024 * 1024;

// Reads CSV text as spreadsheets save it: UTF-8 with or without a
// byte-order mark, code page 932, UTF-16 with a byte-order mark; comma, tab
// or semicolon separated; LF, CR LF or CR line ends. The first line is the
// header (its first field "Name" or "名前"). Numbers may have full-width
// digits, thousands separators ("1,200"), a leading ¥ or a trailing 円.
// Empty fields and missing trailing fields read as 0; blank lines (also
// lines of empty fields) are skipped. Refuses, naming line and column, any
// value that does not fit its field (a whole number from -32768 to 32767),
// any name that code page 932 cannot hold or that is longer than 32767
// bytes in it, and more stops than the fare table holds (301): reading stops
// at the first stop too many.
ParseResult fromCsv(QIODevice &device);
ParseResult fromCsv(const QByteArray &bytes);

} // namespace mireka::farecsv
