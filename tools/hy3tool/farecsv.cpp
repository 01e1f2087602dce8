#include "farecsv.h"

#include "reslib/cp932.h"
#include "run/faretable.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <limits>

namespace mireka::farecsv {

namespace {

constexpr int FieldCount = FareTable::ItemCount; // name, ticket, 150 columns

QString quoted(const QString &field)
{
    const bool needs = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
        || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))
        || (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
    if (!needs) {
        return field;
    }
    QString out = field;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// One CSV record with the physical line it starts on.
struct Record {
    int line = 0;
    QStringList fields;
};

// Splits text into records by the standard quoting rules. Returns an error
// for a quote left open at the end.
QString splitRecords(const QString &text, std::vector<Record> &records)
{
    int line = 1;
    Record current;
    current.line = 1;
    QString field;
    bool inQuotes = false;
    bool fieldWasQuoted = false;
    int quoteLine = 0;
    const qsizetype n = text.size();
    auto endRecord = [&](int nextLine) {
        current.fields << field;
        records.push_back(current);
        current = Record{};
        current.line = nextLine;
        field.clear();
        fieldWasQuoted = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == QLatin1Char('\n')) {
                    ++line;
                }
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty() && !fieldWasQuoted) {
            inQuotes = true;
            fieldWasQuoted = true;
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            current.fields << field;
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
            // CR LF ends the record like LF.
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRecord(line);
        } else {
            field += c;
        }
    }
    if (inQuotes) {
        return QStringLiteral("line %1: a quoted field is not closed").arg(quoteLine);
    }
    if (!field.isEmpty() || !current.fields.isEmpty() || fieldWasQuoted) {
        endRecord(line + 1);
    }
    return {};
}

QString where(int line, int column)
{
    return QStringLiteral("line %1, column %2 (%3)").arg(line).arg(column).arg(headerFields()[static_cast<std::size_t>(column - 1)]);
}

bool readInt16(const QString &text, qint16 &value, QString &problem)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(t).hasMatch()) {
        problem = QStringLiteral("\"%1\" is not a whole number").arg(text);
        return false;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) {
        problem = QStringLiteral("\"%1\" does not fit the field (a whole number from -32768 to 32767)").arg(text);
        return false;
    }
    value = static_cast<qint16>(v);
    return true;
}

} // namespace

const std::vector<QString> &headerFields()
{
    static const std::vector<QString> fields = [] {
        std::vector<QString> f{QStringLiteral("Name"), QStringLiteral("TicketNumber")};
        for (int k = 1; k <= StopRecord::ColumnCount; ++k) {
            f.push_back(QStringLiteral("Column%1").arg(k));
        }
        return f;
    }();
    return fields;
}

QByteArray toCsv(const std::vector<StopRecord> &records)
{
    QString out;
    QStringList header;
    for (const QString &h : headerFields()) {
        header << h;
    }
    out += header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const StopRecord &r : records) {
        out += quoted(r.Name);
        out += QLatin1Char(',') + QString::number(r.TicketNumber);
        for (qint16 c : r.Columns) {
            out += QLatin1Char(',') + QString::number(c);
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

ParseResult fromCsv(const QByteArray &utf8)
{
    ParseResult result;
    QByteArray bytes = utf8;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        result.error = QStringLiteral("the file is not UTF-8 text");
        return result;
    }
    std::vector<Record> records;
    result.error = splitRecords(text, records);
    if (!result.ok()) {
        return result;
    }
    auto blank = [](const Record &r) { return r.fields.size() == 1 && r.fields[0].trimmed().isEmpty(); };
    std::size_t first = 0;
    while (first < records.size() && blank(records[first])) {
        ++first;
    }
    if (first == records.size() || records[first].fields[0].trimmed().compare(QStringLiteral("Name"), Qt::CaseInsensitive) != 0) {
        result.error = QStringLiteral("line %1: the first line must be the header (Name,TicketNumber,Column1,...,Column150)")
                           .arg(first < records.size() ? records[first].line : 1);
        return result;
    }
    for (std::size_t i = first + 1; i < records.size(); ++i) {
        const Record &rec = records[i];
        if (blank(rec)) {
            continue;
        }
        for (qsizetype f = FieldCount; f < rec.fields.size(); ++f) {
            if (!rec.fields[f].trimmed().isEmpty()) {
                result.error = QStringLiteral("line %1, column %2: a stop has at most %3 fields (Name, TicketNumber, Column1..Column150)")
                                   .arg(rec.line)
                                   .arg(f + 1)
                                   .arg(FieldCount);
                return result;
            }
        }
        StopRecord stop;
        stop.Name = rec.fields[0];
        if (!cp932::canEncode(stop.Name)) {
            QString bad;
            for (const char32_t cp : stop.Name.toUcs4()) {
                const QString ch = QString::fromUcs4(&cp, 1);
                if (!cp932::canEncode(ch) && !bad.contains(ch)) {
                    bad += ch;
                }
            }
            if (bad.isEmpty()) {
                bad = QStringLiteral("?");
            }
            result.error = QStringLiteral("%1: the name \"%2\" has characters that code page 932 cannot hold: %3")
                               .arg(where(rec.line, 1), stop.Name, bad);
            return result;
        }
        if (cp932::LenB_ASCII(stop.Name) > std::numeric_limits<qint16>::max()) {
            result.error = QStringLiteral("%1: the name is longer than 32767 bytes").arg(where(rec.line, 1));
            return result;
        }
        for (int f = 2; f <= FieldCount; ++f) {
            const QString text = f <= rec.fields.size() ? rec.fields[f - 1] : QString();
            qint16 value = 0;
            QString problem;
            if (!readInt16(text, value, problem)) {
                result.error = QStringLiteral("%1: %2").arg(where(rec.line, f), problem);
                return result;
            }
            if (f == 2) {
                stop.TicketNumber = value;
            } else {
                stop.Columns[static_cast<std::size_t>(f - 3)] = value;
            }
        }
        result.records.push_back(stop);
        if (static_cast<int>(result.records.size()) > FareTable::RowCount) {
            result.error = QStringLiteral("line %1: more than %2 stops; the fare table holds at most %2")
                               .arg(rec.line)
                               .arg(FareTable::RowCount);
            result.records.clear();
            return result;
        }
    }
    if (result.records.empty()) {
        result.error = QStringLiteral("no stops: the file has only the header");
    } else if (result.records.size() == 1) {
        result.warning = QStringLiteral("warning: a route of one stop can never be set (a route needs a stop after its start)");
    }
    return result;
}

} // namespace mireka::farecsv
