#include "gtfstable.h"

#include "gtfsfeed.h"

#include <QIODevice>

namespace mireka {

namespace {

// The columns that hold an id or a name, whichever file they are in. The
// translations' texts (translation, field_value, trans_id) may translate
// any field, a long description too: the import bounds those it keeps.
const char *const IdColumns[] = {
    "agency_id",   "route_id",   "route_short_name", "route_long_name", "trip_id", "trip_headsign", "service_id",
    "stop_id",     "stop_name",  "zone_id",          "parent_station",  "fare_id", "origin_id",     "destination_id",
    "contains_id", "table_name", "field_name",       "language",        "lang",    "record_id",     "record_sub_id",
};

qsizetype utf8Bytes(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        // A surrogate pair is four bytes, two for each half.
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

} // namespace

GtfsTable::GtfsTable(const GtfsFeed &feed, const QString &name)
    : m_feed(feed)
    , m_name(name)
{
}

GtfsTable::~GtfsTable() = default;

bool GtfsTable::open(const QStringList &required)
{
    GtfsFeed::File file = m_feed.file(m_name);
    if (!file.ok()) {
        m_error = file.error;
        return false;
    }
    m_device = std::move(file.device);
    CsvReader::Options options;
    options.encodings = TextInput::Encodings::Utf8;
    options.delimiter = QLatin1Char(',');
    options.maxBytes = MaxBytes;
    m_reader = std::make_unique<CsvReader>(*m_device, options);
    if (!m_reader->next()) {
        m_error = m_reader->error().isEmpty() ? QStringLiteral("%1 is empty: it has no header").arg(m_name)
                                              : QStringLiteral("%1 %2").arg(m_name, m_reader->error());
        return false;
    }
    for (qsizetype c = 0; c < m_reader->fieldCount(); ++c) {
        m_header << m_reader->field(c).trimmed().toString();
        m_columns.insert(m_header.back(), static_cast<int>(c));
    }
    if (!m_header.isEmpty() && m_header.front().startsWith(QChar(0xFEFF))) {
        // The reader drops one mark; a second stays, unseen, in the first name.
        m_error =
            QStringLiteral("%1 begins with two byte-order marks, so the name of its first column (%2) cannot be read: "
                           "save it again as UTF-8, with one mark or none")
                .arg(m_name, m_header.front().mid(1).left(40));
        return false;
    }
    for (const char *id : IdColumns) {
        if (const int c = column(QLatin1String(id)); c >= 0) {
            m_idColumns.push_back(c);
        }
    }
    QStringList missing;
    for (const QString &r : required) {
        if (!m_columns.contains(r)) {
            missing << r;
        }
    }
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("%1 has no column %2 (its header is: %3)")
                      .arg(m_name, missing.join(QStringLiteral(", ")), m_header.join(QLatin1Char(',')).left(200));
        return false;
    }
    return true;
}

bool GtfsTable::next()
{
    if (!m_reader || !m_error.isEmpty()) {
        return false;
    }
    if (m_reader->next()) {
        for (const int c : m_idColumns) {
            // Three bytes a character at most: a field this short needs no
            // more look (nearly every one).
            if (m_reader->field(c).size() * 3 > MaxIdBytes) {
                if (QString why = tooLong(c); !why.isEmpty()) {
                    m_error = std::move(why);
                    return false;
                }
            }
        }
        return true;
    }
    if (!m_reader->error().isEmpty()) {
        m_error = QStringLiteral("%1 %2").arg(m_name, m_reader->error());
    }
    return false;
}

QStringView GtfsTable::value(int c) const
{
    return c < 0 ? QStringView() : m_reader->field(c).trimmed();
}

qint64 GtfsTable::line() const
{
    return m_reader ? m_reader->line() : 0;
}

QString GtfsTable::at(const QString &what) const
{
    return QStringLiteral("%1 line %2: %3").arg(m_name).arg(line()).arg(what);
}

QString GtfsTable::tooLong(int c) const
{
    const QStringView v = value(c);
    // Three bytes a character at most: most values need no counting.
    if (v.size() * 3 <= MaxIdBytes) {
        return {};
    }
    const qsizetype bytes = utf8Bytes(v);
    if (bytes <= MaxIdBytes) {
        return {};
    }
    return at(QStringLiteral("column %1 (%2) holds %3 bytes; an id or a name takes at most %4: is a quote not closed? "
                             "Shorten the value in the feed")
                  .arg(c + 1)
                  .arg(m_header.value(c), QString::number(bytes), QString::number(MaxIdBytes)));
}

} // namespace mireka
