#pragma once

#include "csvreader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace mireka {

class GtfsFeed;

// One file of a GTFS feed read row by row: UTF-8 with or without a
// byte-order mark, its columns found by the header's names in any order,
// unknown columns ignored, values with surrounding blanks trimmed. A column
// that holds an id or a name (stop_id, trip_id, stop_name, …) takes at most
// MaxIdBytes in a row, so what the import keeps per trip and stop stays
// small however long a feed's values are. Every message names the file and
// the line. What the rows mean is left to the callers.
class GtfsTable
{
public:
    static constexpr qint64 MaxBytes = qint64(4) << 30;
    // The longest id or name, in UTF-8 bytes: a hundred times a real one.
    static constexpr qsizetype MaxIdBytes = 1024;

    GtfsTable(const GtfsFeed &feed, const QString &name);
    ~GtfsTable();

    // Opens the file and reads its header. False (error set) when the file
    // is missing or unreadable, or lacks one of the required columns.
    bool open(const QStringList &required);
    // The next row; false at the end or on an error (error set).
    bool next();

    // The index of a column, -1 when the file has none of that name.
    int column(const QString &name) const { return m_columns.value(name, -1); }
    // Column c of the row, trimmed (empty for -1 or a missing field).
    QStringView value(int c) const;
    QString text(int c) const { return value(c).toString(); }

    const QString &name() const { return m_name; }
    int line() const;
    // "stops.txt line 12: " + what.
    QString at(const QString &what) const;
    // Empty when column c of the row is no longer than MaxIdBytes; else
    // why not, naming the line and the column. For the columns a caller
    // keeps only from some rows (translation); the id and name columns
    // are checked on every row.
    QString tooLong(int c) const;
    const QString &error() const { return m_error; }

private:
    const GtfsFeed &m_feed;
    QString m_name;
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<CsvReader> m_reader;
    QHash<QString, int> m_columns;
    QStringList m_header;
    std::vector<int> m_idColumns; // the columns checked against MaxIdBytes
    QString m_error;
};

} // namespace mireka
