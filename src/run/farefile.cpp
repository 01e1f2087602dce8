#include "farefile.h"

#include "platform/regularfile.h"
#include "run/failuremessage.h"
#include "run/faretable.h"

#include <QDir>
#include <QFileInfo>

namespace mireka::farefile {

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

QString fareFilePath(const QString &folder, const QString &routeNumberText)
{
    return withTrailingSeparator(folder) + routeNumberText + QStringLiteral(".hy3");
}

QString resolveCaseInsensitive(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        return path;
    }
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) {
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            return slash < 0 ? entry : path.left(slash + 1) + entry;
        }
    }
    return path;
}

QString fileLine(const QString &path)
{
    return QStringLiteral("  ファイル：") + QDir::toNativeSeparators(path);
}

QString sectionsLine(int count)
{
    // A route is set at a stop with at least one more after it.
    if (count < 2) {
        return QStringLiteral("  この系統のデータの数は%1です。設定できる区間はありません.").arg(count);
    }
    return QStringLiteral("  この系統で設定できる区間は1～%1です（データの数：%2）.").arg(count - 1).arg(count);
}

LoadResult readFareFile(const QString &requestedPath, int startSection, Names names)
{
    LoadResult result;
    const QString path = resolveCaseInsensitive(requestedPath);
    // Only a regular file, and no more bytes than the largest fare file; the
    // open never creates a file nor waits on a pipe. A folder of that name
    // is no data for the route; anything else that is not a fare file one
    // can read is a failure with its own description.
    const RegularFile::Content content = RegularFile::read(path, MaxFileBytes);
    if (!content.ok()) {
        const bool missing = content.failure == RegularFile::Failure::Missing
            || (content.failure == RegularFile::Failure::NotRegular && QFileInfo(path).isDir());
        result.message = missing ? MessageMissing : content.description();
        result.detail = fileLine(path);
        return result;
    }
    const QByteArray &bytes = content.bytes;

    ParseResult parsed = parse(bytes, startSection, FareTable::RowCount, names);
    switch (parsed.fault) {
    case Fault::None:
        result.records = std::move(parsed.records);
        break;
    case Fault::NoData:
        result.message = MessageNoData;
        break;
    case Fault::SectionBeyondData:
        result.message = MessageSectionBeyondData;
        result.detail = sectionsLine(parsed.count) + QStringLiteral("\r\n");
        break;
    case Fault::TooManyRecords:
    case Fault::Truncated:
    case Fault::BadNameLength:
        result.message = parsed.description;
        break;
    }
    if (!result.ok()) {
        result.detail += fileLine(path);
    }
    return result;
}

} // namespace mireka::farefile

namespace mireka {

bool LoadFareFile(FareTable &table, ModalHost &modal, const QString &path, int startSection)
{
    farefile::LoadResult loaded = farefile::readFareFile(path, startSection);
    if (!loaded.ok()) {
        showFailureMessage(modal, loaded.text());
        return false;
    }
    table.ClearFareTable();
    int r = 0;
    for (const StopRecord &record : loaded.records) {
        ++r;
        // Every value came out of a 16-bit field and r <= RowCount, so no
        // store can fail.
        (void)table.SetFareTableItem(r, 1, record.Name);
        (void)table.SetFareTableItem(r, 2, record.TicketNumber);
        for (int k = 3; k <= FareTable::ItemCount; ++k) {
            (void)table.SetFareTableItem(r, k, record.Column(k - 2));
        }
    }
    table.setStopCount(static_cast<qint16>(loaded.records.size()));
    return true;
}

} // namespace mireka
