/*
 * Writes the stops of a fare table as CSV text and reads such text back, refusing what the fare
 * file could not hold. Reading pulls one record at a time from CsvReader: blank records are
 * dropped, the first one left must be the header, and each later one becomes a StopRecord plus its
 * name's bytes in code page 932. The first bad cell ends the reading with a message naming its
 * line and column.
 */
#include "farecsv.h"

#include "reslib/cp932.h"
#include "run/faretable.h"

#include "csvreader.h"

#include <QBuffer>
#include <QRegularExpression>

#include <limits>

namespace mireka::farecsv {

namespace {

constexpr int FieldCount = FareTable::ItemCount; // name, ticket, 150 columns

QString quoted(const QString &field)
{
    // A blank at either end also asks for quotes, so that a reader that trims bare fields keeps
    // it. The isEmpty() test comes first because front() and back() need a character.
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

// The column counts from 1: 1 gives Name, 3 gives Column1. It must lie between 1 and 152, since
// the lookup is unchecked; a surplus column has to be reported without this function.
QString where(qint64 line, int column)
{
    return QStringLiteral("line %1, column %2 (%3)")
        .arg(line)
        .arg(column)
        .arg(headerFields()[static_cast<std::size_t>(column - 1)]);
}

// A number as spreadsheets write it: full-width digits, a thousands
// separator ("1,200"), a leading yen sign (¥, ￥ or the backslash code page
// 932 shows as ¥) or a trailing 円, blanks around.
bool readInt16(QStringView text, qint16 &value, QString &problem)
{
    // The compatibility form folds full-width digits, commas, signs and yen signs, so ￥１，２００
    // arrives as ¥1,200. It leaves U+2212 alone, hence the separate replacement below.
    QString t = text.toString().normalized(QString::NormalizationForm_KC).trimmed();
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    t.replace(QChar(0x2212), QLatin1Char('-')); // minus sign
    // The sign may stand on either side of the yen sign: -¥1,200 and ¥-1,200 both end as "-" and
    // "1,200". The second search runs only when the first found none, so -¥-5 fails the digit
    // test.
    QString sign;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        sign = t.left(1);
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QChar(0x00A5)) || t.startsWith(QLatin1Char('\\'))) {
        t = t.mid(1).trimmed();
    }
    if (t.endsWith(QStringLiteral("円"))) {
        t.chop(1);
        t = t.trimmed();
    }
    if (sign.isEmpty() && (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))) {
        sign = t.left(1);
        t = t.mid(1);
    }
    // Commas count only as true thousands groups: 1,200 becomes 1200, while 12,00 matches neither
    // pattern and is refused.
    static const QRegularExpression plain(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+$"));
    if (grouped.match(t).hasMatch()) {
        t.remove(QLatin1Char(','));
    } else if (!plain.match(t).hasMatch()) {
        problem = QStringLiteral("\"%1\" is not a whole number").arg(text);
        return false;
    }
    bool ok = false;
    // The sign is put back before converting, so the range check sees the signed value: -32768
    // passes, 32768 does not. A false ok covers digit strings too long for 64 bits.
    const qlonglong v = (sign + t).toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) {
        problem = QStringLiteral("\"%1\" does not fit the field (a whole number from -32768 to 32767)").arg(text);
        return false;
    }
    value = static_cast<qint16>(v);
    return true;
}

std::vector<QString> header(const QString &name, const QString &ticket, const QString &column)
{
    std::vector<QString> f{name, ticket};
    for (int k = 1; k <= StopRecord::ColumnCount; ++k) {
        f.push_back(column + QString::number(k));
    }
    return f;
}

// Only the first field decides. The other headings are not compared, so columns are taken by
// position whatever they are called.
bool isHeader(QStringView first)
{
    const QString f = first.toString().normalized(QString::NormalizationForm_KC).trimmed();
    return f.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0 || f == japaneseHeaderFields().front();
}

bool isBlank(const CsvReader &reader)
{
    for (qsizetype f = 0; f < reader.fieldCount(); ++f) {
        if (!reader.field(f).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

} // namespace

const std::vector<QString> &headerFields()
{
    static const std::vector<QString> fields =
        header(QStringLiteral("Name"), QStringLiteral("TicketNumber"), QStringLiteral("Column"));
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

const std::vector<QString> &japaneseHeaderFields()
{
    static const std::vector<QString> fields =
        header(QStringLiteral("名前"), QStringLiteral("整理券番号"), QStringLiteral("列"));
    return fields;
}

ParseResult fromCsv(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return fromCsv(buffer);
}

ParseResult fromCsv(QIODevice &device)
{
    ParseResult result;
    CsvReader::Options options;
    options.encodings = TextInput::Encodings::Spreadsheet;
    options.maxBytes = MaxBytes;
    CsvReader reader(device, options);
    bool header = false;
    while (reader.next()) {
        if (isBlank(reader)) {
            continue;
        }
        if (!header) {
            if (!isHeader(reader.field(0))) {
                result.error =
                    QStringLiteral(
                        "line %1: the first line must be the header (Name,TicketNumber,Column1,...,Column150 "
                        "or 名前,整理券番号,列1,...,列150)")
                        .arg(reader.line());
                return result;
            }
            header = true;
            continue;
        }
        const qint64 line = reader.line();
        // Surplus fields may be there as long as they are blank; text at index 152 is reported as
        // column 153.
        for (qsizetype f = FieldCount; f < reader.fieldCount(); ++f) {
            if (!reader.field(f).trimmed().isEmpty()) {
                result.error =
                    QStringLiteral(
                        "line %1, column %2: a stop has at most %3 fields (Name, TicketNumber, Column1..Column150)")
                        .arg(line)
                        .arg(f + 1)
                        .arg(FieldCount);
                return result;
            }
        }
        // Tested before the new stop is parsed: exactly 301 stops pass, and one more non-blank
        // record is refused.
        if (static_cast<int>(result.records.size()) == FareTable::RowCount) {
            // Stop here: whatever follows is not read at all.
            result.error = QStringLiteral("line %1: more than %2 stops; the fare table holds at most %2")
                               .arg(line)
                               .arg(FareTable::RowCount);
            result.records.clear();
            result.cp932Names.clear();
            return result;
        }
        StopRecord stop;
        stop.Name = reader.field(0).toString();
        // Converted once: the check, the length and the file's bytes.
        cp932::Encoded name = cp932::encode(stop.Name);
        if (!name.complete) {
            result.error = QStringLiteral("%1: the name \"%2\" has characters that code page 932 cannot hold: %3")
                               .arg(where(line, 1), stop.Name, cp932::unencodable(stop.Name));
            return result;
        }
        // The limit counts encoded bytes, not characters: 16384 kanji of two bytes each make 32768
        // and are one byte too long.
        if (name.bytes.size() > std::numeric_limits<qint16>::max()) {
            result.error = QStringLiteral("%1: the name is longer than 32767 bytes").arg(where(line, 1));
            return result;
        }
        // f is the column as where() counts it, so its text is field f - 1; f = 3 fills Columns[0]
        // and f = 152 fills Columns[149]. Fields beyond the record's end come back empty and read
        // as 0.
        for (int f = 2; f <= FieldCount; ++f) {
            qint16 value = 0;
            QString problem;
            if (!readInt16(reader.field(f - 1), value, problem)) {
                result.error = QStringLiteral("%1: %2").arg(where(line, f), problem);
                return result;
            }
            if (f == 2) {
                stop.TicketNumber = value;
            } else {
                stop.Columns[static_cast<std::size_t>(f - 3)] = value;
            }
        }
        result.records.push_back(stop);
        result.cp932Names.push_back(std::move(name.bytes));
    }
    // next() returns false on a failure as well as at the end. Without this check a file broken
    // off by an error would pass as a shorter route.
    if (!reader.error().isEmpty()) {
        result.error = reader.error();
        result.records.clear();
        result.cp932Names.clear();
        return result;
    }
    // No header here means that no non-blank record came, since a wrong first record has already
    // returned. A single stop only warns, and the result stays ok().
    if (!header) {
        result.error =
            QStringLiteral("line 1: the first line must be the header (Name,TicketNumber,Column1,...,Column150 "
                           "or 名前,整理券番号,列1,...,列150)");
    } else if (result.records.empty()) {
        result.error = QStringLiteral("no stops: the file has only the header");
    } else if (result.records.size() == 1) {
        result.warning =
            QStringLiteral("warning: a route of one stop can never be set (a route needs a stop after its start)");
    }
    return result;
}

} // namespace mireka::farecsv
