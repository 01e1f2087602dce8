#pragma once

#include "textinput.h"

#include <QString>
#include <QStringView>

#include <vector>

class QIODevice;

namespace mireka {

// Reads comma-separated text record by record, as spreadsheets and GTFS
// feeds write it (RFC 4180): a field may be enclosed in double quotes, and
// inside them a delimiter, a line break and a doubled quote belong to the
// field; a quote inside an unquoted field is an ordinary character, text
// after a closing quote is kept. Lines end in CR LF, LF or CR; empty lines
// are skipped. The delimiter is comma, tab or semicolon, found from the
// first line when not given (an Excel "sep=;" first line names it and is
// skipped). Records are read one at a time from TextInput, so a reader can
// stop after as many records as it wants and never holds the whole file.
// What the fields mean is left to the callers (FareCsv, GtfsTable).
class CsvReader
{
public:
    struct Options {
        TextInput::Encodings encodings = TextInput::Encodings::Utf8;
        QChar delimiter = QChar(); // null: found from the first line
        qint64 maxBytes = qint64(1) << 32;
        qsizetype maxRecordChars = 1 << 20;
    };

    CsvReader(QIODevice &device, const Options &options);

    // Reads the next record. False at the end of the text and on an error
    // (error() is then set).
    bool next();

    qsizetype fieldCount() const { return static_cast<qsizetype>(m_fields.size()); }
    // Field i of the record (empty beyond the last); valid until next().
    QStringView field(qsizetype i) const;
    // The physical line (from 1) the record starts on; counted in 64 bits,
    // since a file within the byte bound can hold more than 2^31 lines.
    qint64 line() const { return m_recordLine; }
    // Empty unless reading failed; names the line.
    const QString &error() const { return m_error; }
    QChar delimiter() const { return m_delimiter; }
    TextInput::Encoding encoding() const { return m_input.encoding(); }

    // The delimiter a first line uses most, outside quotes: comma, tab or
    // semicolon (comma when none appears).
    static QChar detectDelimiter(QStringView firstLine);

private:
    struct Field {
        qsizetype begin = 0; // in m_text
        qsizetype end = 0;
        int kind = 0; // 0 plain, 1 quoted without doubled quotes, 2 rebuilt
        qsizetype copy = 0; // index into m_copies for kind 2
    };
    bool more();
    bool scanRecord();
    void addField(qsizetype end);
    bool fail(const QString &why);

    TextInput m_input;
    Options m_options;
    QChar m_delimiter;
    QString m_text;
    qsizetype m_pos = 0;
    bool m_first = true;
    qint64 m_line = 1;
    qint64 m_recordLine = 1;
    std::vector<Field> m_fields;
    std::vector<QString> m_copies;
    qsizetype m_copiesUsed = 0;
    QString m_error;
    // Scan state of the record being read.
    qsizetype m_fieldStart = 0;
    bool m_quoted = false;
    bool m_hasDoubled = false;
    bool m_afterQuote = false;
    qsizetype m_quoteEnd = 0;
    bool m_endedAtText = false;
};

} // namespace mireka
