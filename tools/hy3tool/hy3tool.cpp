#include "hy3tool.h"

#include "farecsv.h"
#include "fromgtfs.h"

#include "run/farefile.h"
#include "run/farefileparser.h"
#include "run/routeentry.h"

#include <QFile>
#include <QSaveFile>

#include <limits>

namespace mireka::hy3tool {

namespace {

const char *const Usage = "usage: hy3tool check FILE [START]\n"
                          "       hy3tool to-csv FILE\n"
                          "       hy3tool from-csv CSV OUT\n";

int check(const QString &path, const QString &startText, QTextStream &out)
{
    const farefile::LoadResult r = farefile::readFareFile(path, routeentry::startSection(startText));
    if (!r.ok) {
        // The message the route setting would show, word for word.
        out << r.message << Qt::endl;
        return 1;
    }
    out << QStringLiteral("OK: %1 stops").arg(r.records.size()) << Qt::endl;
    return 0;
}

int toCsv(const QString &path, QTextStream &out, QTextStream &err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("hy3tool: cannot open %1: %2").arg(path, file.errorString()) << Qt::endl;
        return 1;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Every record the file holds, also those a route setting would refuse.
    const farefile::ParseResult r = farefile::parse(bytes, 0, std::numeric_limits<qint16>::max());
    if (!r.ok() && r.fault != farefile::Fault::NoData) {
        const QString why = r.fault == farefile::Fault::SectionBeyondData
            ? QStringLiteral("the record count %1 is negative").arg(r.count)
            : r.description;
        err << QStringLiteral("hy3tool: %1: %2").arg(path, why) << Qt::endl;
        return 1;
    }
    out.flush();
    const QByteArray csv = farecsv::toCsv(r.records);
    if (out.device()) {
        out.device()->write(csv);
    } else if (out.string()) {
        out << QString::fromUtf8(csv);
    }
    return 0;
}

int fromCsv(const QString &csvPath, const QString &outPath, QTextStream &out, QTextStream &err)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("hy3tool: cannot open %1: %2").arg(csvPath, file.errorString()) << Qt::endl;
        return 1;
    }
    const farecsv::ParseResult parsed = farecsv::fromCsv(file);
    file.close();
    if (!parsed.ok()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(csvPath, parsed.error) << Qt::endl;
        return 1;
    }
    const farefile::WriteResult written = farefile::write(parsed.records);
    if (!written.error.isEmpty()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(csvPath, written.error) << Qt::endl;
        return 1;
    }
    QSaveFile target(outPath);
    if (!target.open(QIODevice::WriteOnly) || target.write(written.bytes) != written.bytes.size() || !target.commit()) {
        err << QStringLiteral("hy3tool: cannot write %1: %2").arg(outPath, target.errorString()) << Qt::endl;
        return 1;
    }
    if (!parsed.warning.isEmpty()) {
        err << QStringLiteral("hy3tool: %1: %2").arg(csvPath, parsed.warning) << Qt::endl;
    }
    out << QStringLiteral("%1: %2 stops written").arg(outPath).arg(parsed.records.size()) << Qt::endl;
    return 0;
}

} // namespace

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.value(0);
    const qsizetype n = arguments.size();
    if (command == QLatin1String("check") && (n == 2 || n == 3)) {
        return check(arguments[1], n == 3 ? arguments[2] : QStringLiteral("1"), out);
    }
    if (command == QLatin1String("to-csv") && n == 2) {
        return toCsv(arguments[1], out, err);
    }
    if (command == QLatin1String("from-csv") && n == 3) {
        return fromCsv(arguments[1], arguments[2], out, err);
    }
    if (command == QLatin1String("from-gtfs")) {
        return fromgtfs::run(arguments.mid(1), out, err);
    }
    err << Usage << fromgtfs::Usage;
    err.flush();
    return 2;
}

} // namespace mireka::hy3tool
