#include "sound/broadcastfile.h"

#include "platform/regularfile.h"
#include "reslib/cp932.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mireka {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Walks one line field by field. Every byte that ends or delimits a field
// (comma, quote, blank) is ASCII and never a code page 932 trail byte, so the
// line can be cut into fields before it is decoded.
class FieldReader
{
public:
    explicit FieldReader(const QByteArray &line)
        : m_line(line)
    {
    }

    bool atEnd() const { return m_pos >= m_line.size(); }

    // The next field's bytes, quotes removed; the reader stands after the
    // comma that ends it. Text after a closing quote up to the comma is
    // ignored; a quote left open runs to the end of the line.
    QByteArray next()
    {
        while (m_pos < m_line.size() && isBlank(m_line[m_pos])) {
            ++m_pos;
        }
        QByteArray field;
        if (m_pos < m_line.size() && m_line[m_pos] == '"') {
            const qsizetype close = m_line.indexOf('"', m_pos + 1);
            if (close < 0) {
                field = m_line.mid(m_pos + 1);
                m_pos = m_line.size();
                m_sawComma = false;
                return field;
            }
            field = m_line.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
            skipPastComma();
            return field;
        }
        const qsizetype comma = m_line.indexOf(',', m_pos);
        const qsizetype end = comma < 0 ? m_line.size() : comma;
        field = m_line.mid(m_pos, end - m_pos);
        while (!field.isEmpty() && isBlank(field.back())) {
            field.chop(1);
        }
        m_pos = comma < 0 ? m_line.size() : comma + 1;
        m_sawComma = comma >= 0;
        return field;
    }

    // True when the last field read was ended by a comma, so another follows.
    bool moreFields() const { return m_sawComma; }

private:
    void skipPastComma()
    {
        const qsizetype comma = m_line.indexOf(',', m_pos);
        m_sawComma = comma >= 0;
        m_pos = comma < 0 ? m_line.size() : comma + 1;
    }

    const QByteArray &m_line;
    qsizetype m_pos = 0;
    bool m_sawComma = false;
};

// A flag field: empty is 0; otherwise a decimal number, rounded half to
// even like the original reader, that must fit 16 bits.
std::optional<qint16> parseFlag(const QByteArray &field)
{
    if (field.isEmpty()) {
        return qint16(0);
    }
    qsizetype i = 0;
    if (field[0] == '+' || field[0] == '-') {
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max()) {
        return std::nullopt;
    }
    return qint16(rounded);
}

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// Calls line(start, length) for each line of content, in order, without its
// line end (CR LF, LF or CR alone) and without a leading byte-order mark.
// Text after the last line end is one more line; nothing after it is none.
template<typename Line>
void forEachLine(const QByteArray &content, Line line)
{
    const qsizetype begin = content.startsWith(Utf8Bom) ? qsizetype(sizeof(Utf8Bom) - 1) : 0;
    qsizetype start = begin;
    for (qsizetype i = begin; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\n' && c != '\r') {
            continue;
        }
        line(start, i - start);
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') {
            ++i; // CR LF is one line end
        }
        start = i + 1;
    }
    if (start < content.size()) {
        line(start, content.size() - start);
    }
}

qsizetype lineCount(const QByteArray &content)
{
    qsizetype count = 0;
    forEachLine(content, [&count](qsizetype, qsizetype) { ++count; });
    return count;
}

bool isBlankLine(const QByteArray &line)
{
    for (char c : line) {
        if (!isBlank(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

QString BroadcastFile::folderPrefix(const QString &folder)
{
    QString dir = folder;
    if (!dir.isEmpty()) {
        if (dir.endsWith(QLatin1Char('\\'))) {
            dir.chop(1);
        }
        if (!dir.endsWith(QLatin1Char('/'))) {
            dir += QLatin1Char('/');
        }
    }
    return dir;
}

QString BroadcastFile::path(const QString &folder, const QString &routeText)
{
    // The numeric value of the route digits: leading blanks skipped, digits
    // up to the first other character.
    const QString trimmed = routeText.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128) {
        ++end;
    }
    const qulonglong value = end == 0 ? 0 : trimmed.left(end).toULongLong();
    return folderPrefix(folder) + QString::number(value) + QStringLiteral("tp.csv");
}

std::optional<BroadcastRow> BroadcastFile::parseLine(const QByteArray &line, Encoding encoding)
{
    BroadcastRow row;
    if (isBlankLine(line)) {
        return row; // an announcement that says nothing
    }
    FieldReader reader(line);
    const QByteArray text = reader.next();
    row.Text = encoding == Encoding::Utf8 ? QString::fromUtf8(text) : cp932::toUnicode(text);
    if (!reader.moreFields()) {
        return std::nullopt;
    }
    const std::optional<qint16> step = parseFlag(reader.next());
    if (!step || !reader.moreFields()) {
        return std::nullopt;
    }
    const std::optional<qint16> sound = parseFlag(reader.next());
    if (!sound) {
        return std::nullopt;
    }
    // Fields after the third are ignored.
    row.StepFlag = *step;
    row.SoundFlag = *sound;
    return row;
}

std::optional<std::vector<BroadcastRow>> BroadcastFile::read(const QString &path)
{
    const RegularFile::Content content = RegularFile::read(path, MaxFileBytes);
    if (!content.ok()) {
        return std::nullopt;
    }
    return parse(content.bytes);
}

BroadcastFile::Encoding BroadcastFile::encodingOf(const QByteArray &content)
{
    if (content.startsWith(Utf8Bom)) {
        return Encoding::Utf8;
    }
    // Pure ASCII reads the same either way; code page 932 text with
    // Japanese in it is almost never valid UTF-8.
    const bool ascii = std::all_of(content.begin(), content.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii) {
        return Encoding::Cp932;
    }
    // Valid UTF-8 comes back byte for byte; anything else, a sequence cut
    // at the end included, turns into U+FFFD on the way.
    return QString::fromUtf8(content).toUtf8() == content ? Encoding::Utf8 : Encoding::Cp932;
}

std::vector<QByteArray> BroadcastFile::lines(const QByteArray &content)
{
    std::vector<QByteArray> result;
    result.reserve(size_t(lineCount(content)));
    forEachLine(content, [&](qsizetype start, qsizetype length) { result.push_back(content.mid(start, length)); });
    return result;
}

std::optional<std::vector<BroadcastRow>> BroadcastFile::parse(const QByteArray &content)
{
    const qsizetype count = lineCount(content);
    if (count == 0) {
        return std::nullopt;
    }
    const Encoding encoding = encodingOf(content);
    std::vector<BroadcastRow> rows;
    rows.reserve(size_t(count));
    bool ok = true;
    forEachLine(content, [&](qsizetype start, qsizetype length) {
        if (!ok) {
            return;
        }
        std::optional<BroadcastRow> row = parseLine(content.mid(start, length), encoding);
        if (!row) {
            ok = false;
            return;
        }
        rows.push_back(std::move(*row));
    });
    if (!ok) {
        return std::nullopt;
    }
    return rows;
}

} // namespace mireka
