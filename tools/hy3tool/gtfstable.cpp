#include "gtfstable.h"

#include "gtfsfeed.h"

#include <QIODevice>

namespace mireka {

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

} // namespace mireka
