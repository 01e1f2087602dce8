/*
 * Reads delimited text record by record from a device that may deliver it in pieces of any size.
 * next() drops the previous record's text, then has scanRecord() look for a whole record, fetching
 * text with more() until there is one. addField() notes a field as a range of m_text, or as a
 * rebuilt copy where the quoting needs it. field() hands out views into that storage, so they hold
 * only until the following next(). The first error stays in m_error and ends the reading.
 */
#include "csvreader.h"

#include <QIODevice>

namespace mireka {

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Lf = QLatin1Char('\n');
const QChar Cr = QLatin1Char('\r');

} // namespace

CsvReader::CsvReader(QIODevice &device, const Options &options)
    : m_input(device, options.encodings, options.maxBytes)
    , m_options(options)
    , m_delimiter(options.delimiter)
{
}

// Counts the candidates outside quotes and takes the most frequent; on a tie, or when none occurs,
// the earlier one wins, so the comma is the default. For "a,b";c;d the quoted comma is not counted
// and the semicolon wins by 2 to 0. A doubled quote flips the state twice and so changes nothing.
QChar CsvReader::detectDelimiter(QStringView firstLine)
{
    static const QChar candidates[] = {QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(';')};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const QChar c : firstLine) {
        if (c == Quote) {
            quoted = !quoted;
        } else if (!quoted) {
            for (int k = 0; k < 3; ++k) {
                counts[k] += c == candidates[k] ? 1 : 0;
            }
        }
    }
    int best = 0;
    for (int k = 1; k < 3; ++k) {
        if (counts[k] > counts[best]) {
            best = k;
        }
    }
    return candidates[best];
}

QStringView CsvReader::field(qsizetype i) const
{
    if (i < 0 || i >= fieldCount()) {
        return {};
    }
    const Field &f = m_fields[static_cast<std::size_t>(i)];
    if (f.kind == 2) {
        return m_copies[static_cast<std::size_t>(f.copy)];
    }
    return QStringView(m_text).mid(f.begin, f.end - f.begin);
}

bool CsvReader::fail(const QString &why)
{
    m_error = QStringLiteral("line %1: %2").arg(m_line).arg(why);
    m_fields.clear();
    return false;
}

// Appends the next piece of text; false when there is none.
bool CsvReader::more()
{
    if (m_input.atEnd()) {
        return false;
    }
    const QString piece = m_input.read();
    m_text += piece;
    // An empty piece is not the end as long as the input has more to give.
    return !piece.isEmpty() || !m_input.atEnd();
}

void CsvReader::addField(qsizetype end)
{
    Field f;
    f.begin = m_fieldStart;
    f.end = end;
    if (m_quoted) {
        // A quoted field with nothing to change is the range between its quotes, without a copy.
        if (!m_hasDoubled && !m_afterQuote) {
            f.kind = 1;
            f.begin = m_fieldStart + 1;
            f.end = m_quoteEnd;
        } else {
            // Rebuild: the quoted part with doubled quotes made single, then
            // anything after the closing quote as it stands.
            if (m_copiesUsed == static_cast<qsizetype>(m_copies.size())) {
                m_copies.emplace_back();
            }
            QString &copy = m_copies[static_cast<std::size_t>(m_copiesUsed)];
            copy.resize(0);
            const QStringView inner = QStringView(m_text).mid(m_fieldStart + 1, m_quoteEnd - m_fieldStart - 1);
            for (qsizetype i = 0; i < inner.size(); ++i) {
                copy += inner[i];
                if (inner[i] == Quote) {
                    ++i; // the second of a doubled quote
                }
            }
            copy += QStringView(m_text).mid(m_quoteEnd + 1, end - m_quoteEnd - 1);
            f.kind = 2;
            f.copy = m_copiesUsed++;
        }
    }
    m_fields.push_back(f);
}

// Scans one record from m_pos. True when it is complete (or the text ended);
// false when more text is needed to finish it.
bool CsvReader::scanRecord()
{
    m_fields.clear();
    m_copiesUsed = 0;
    const qsizetype n = m_text.size();
    const bool last = m_input.atEnd();
    qint64 lines = 0;
    // Each scan starts over from the record's beginning, so a scan given up for want of text
    // leaves no half-made state behind. m_pos and m_line move only when a record is finished.
    m_fieldStart = m_pos;
    m_quoted = false;
    m_hasDoubled = false;
    m_afterQuote = false;
    bool inQuotes = false;
    m_endedAtText = false;
    qsizetype i = m_pos;
    while (i < n) {
        const QChar c = m_text[i];
        if (inQuotes) {
            if (c == Quote) {
                if (i + 1 >= n && !last) {
                    return false; // a doubled quote or the closing one?
                }
                if (i + 1 < n && m_text[i + 1] == Quote) {
                    m_hasDoubled = true;
                    i += 2;
                    continue;
                }
                inQuotes = false;
                m_quoteEnd = i;
            } else if (c == Lf || (c == Cr && (i + 1 >= n || m_text[i + 1] != Lf))) {
                ++lines;
            }
            ++i;
            continue;
        }
        // A quote opens a quoted field only as its very first character; in a"b it is plain text.
        if (c == Quote && i == m_fieldStart) {
            inQuotes = true;
            m_quoted = true;
        } else if (c == m_delimiter) {
            addField(i);
            m_fieldStart = i + 1;
            m_quoted = false;
            m_hasDoubled = false;
            m_afterQuote = false;
        } else if (c == Lf || c == Cr) {
            qsizetype end = i + 1;
            if (c == Cr) {
                if (i + 1 >= n && !last) {
                    return false; // CR LF cut between two pieces?
                }
                if (i + 1 < n && m_text[i + 1] == Lf) {
                    end = i + 2;
                }
            }
            // An empty line gets no field at all, by which next() knows to skip it. A line holding
            // just "" does get one empty field.
            if (i > m_pos || !m_fields.empty()) {
                addField(i);
            }
            m_pos = end;
            m_recordLine = m_line;
            m_line += lines + 1;
            return true;
        } else if (m_quoted) {
            m_afterQuote = true;
        }
        ++i;
    }
    if (!last) {
        return false;
    }
    m_endedAtText = true;
    // If the input itself failed, the open quote is merely a result of that, and next() reports
    // the input's error instead.
    if (inQuotes && m_input.error().isEmpty()) {
        m_error = QStringLiteral("line %1: a quoted field is not closed").arg(m_line);
        m_fields.clear();
        m_pos = n;
        return true;
    }
    if (i > m_pos || !m_fields.empty()) {
        addField(i);
    }
    m_pos = n;
    m_recordLine = m_line;
    m_line += lines;
    return true;
}

bool CsvReader::next()
{
    if (!m_error.isEmpty()) {
        return false;
    }
    if (m_first) {
        m_first = false;
        // The first line: an Excel "sep=" line, and the delimiter.
        qsizetype end = -1;
        // The delimiter must be known before the first scan, so text is gathered until the first
        // line end, the end of the input or the record limit.
        while (true) {
            end = m_text.indexOf(Lf);
            const qsizetype cr = m_text.indexOf(Cr);
            if (cr >= 0 && (end < 0 || cr < end)) {
                end = cr;
            }
            if (end >= 0 || m_text.size() > m_options.maxRecordChars || !more()) {
                break;
            }
        }
        const QStringView first = QStringView(m_text).left(end < 0 ? m_text.size() : end);
        // The line sep=; sets the semicolon, even over a delimiter given in the options. It is no
        // record, but it counts as a line.
        if (first.size() == 5 && first.startsWith(QLatin1String("sep="), Qt::CaseInsensitive)) {
            m_delimiter = first[4];
            m_pos = end < 0 ? m_text.size() : end + 1;
            if (end >= 0 && m_text[end] == Cr && end + 1 < m_text.size() && m_text[end + 1] == Lf) {
                ++m_pos;
            }
            ++m_line;
        } else if (m_delimiter.isNull()) {
            m_delimiter = detectDelimiter(first);
        }
    }
    while (true) {
        // The previous record's fields point into the text: drop it only now.
        if (m_pos > 0) {
            m_text.remove(0, m_pos);
            m_pos = 0;
        }
        // This ends at the latest with the input: once that is at its end, scanRecord() no longer
        // returns false.
        while (!scanRecord()) {
            if (m_text.size() - m_pos > m_options.maxRecordChars) {
                return fail(QStringLiteral("a record is longer than %1 characters (a quote not closed?)")
                                .arg(m_options.maxRecordChars));
            }
            more();
        }
        if (!m_error.isEmpty()) {
            return false;
        }
        if (m_pos > m_options.maxRecordChars) {
            // The same bound however the text came in.
            m_line = m_recordLine;
            return fail(QStringLiteral("a record is longer than %1 characters (a quote not closed?)")
                            .arg(m_options.maxRecordChars));
        }
        // A last record without a line end may have been cut short by the fault, so the error is
        // reported in place of the record.
        if (m_endedAtText && !m_input.error().isEmpty()) {
            return fail(m_input.error());
        }
        if (!m_fields.empty()) {
            return true;
        }
        if (m_pos >= m_text.size() && m_input.atEnd()) {
            // A fault right after a line end.
            return m_input.error().isEmpty() ? false : fail(m_input.error());
        }
    }
}

} // namespace mireka
