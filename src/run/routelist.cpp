/*
 * Scans a folder for fare files, keeps those whose name is a route number in its plain form, loads
 * each to learn its stops, and sorts the result. A file that fails to load still gets an entry,
 * with problem filled in and lastStartSection left at 0, so the list can show why it cannot be
 * set.
 */
#include "run/routelist.h"

#include "run/farefile.h"
#include "run/routeentry.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mireka::routelist {

namespace {

// The route number a file name stands for, or nothing when no route
// setting reads it: digits only, at most five of them, and no leading zero
// (a setting of 012 reads 12.hy3).
QString routeOfFileName(const QString &baseName)
{
    if (baseName.isEmpty() || baseName.size() > MaxRouteDigits) {
        return {};
    }
    for (const QChar c : baseName) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return {};
        }
    }
    // The name has to survive the conversion unchanged: "0" is kept, "00" becomes "0" and is
    // dropped.
    const QString number = routeentry::routeNumberText(baseName);
    return number == baseName ? number : QString();
}

} // namespace

QString Route::startSections() const
{
    if (lastStartSection < 1) {
        return QStringLiteral("なし");
    }
    return lastStartSection == 1 ? QStringLiteral("1") : QStringLiteral("1～%1").arg(lastStartSection);
}

std::vector<Route> read(const QString &folder, const QStringList &recent)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    std::vector<Route> routes;
    QStringList seen;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare(QStringLiteral("hy3"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        const QString number = routeOfFileName(file.completeBaseName());
        // 12.hy3 and 12.HY3 are one route to a setting: listed once.
        if (number.isEmpty() || seen.contains(number)) {
            continue;
        }
        seen << number;
        Route route;
        route.number = number;
        const farefile::LoadResult loaded = farefile::readFareFile(farefile::fareFilePath(folder, number), 1);
        if (loaded.ok()) {
            route.stopCount = int(loaded.records.size());
            route.firstStop = loaded.records.front().Name;
            route.lastStop = loaded.records.back().Name;
            // The last stop is no start section: 10 stops give 9, one stop gives 0. The cap of 300
            // is the highest section routeentry::startSection() returns.
            route.lastStartSection = std::min(route.stopCount - 1, 300);
        } else {
            route.problem = loaded.message;
            if (!loaded.records.empty()) {
                route.stopCount = int(loaded.records.size());
            }
        }
        route.recent = recent.contains(number);
        routes.push_back(route);
    }
    // Routes not in recent share the rank just past its end. With recent 12, 5 the ranks are 12:
    // 0, 5: 1, and 7 or 9: 2.
    const auto rank = [&recent](const Route &r) {
        const qsizetype at = recent.indexOf(r.number);
        return at < 0 ? recent.size() : at;
    };
    std::stable_sort(routes.begin(), routes.end(), [&](const Route &a, const Route &b) {
        const qsizetype ra = rank(a);
        const qsizetype rb = rank(b);
        if (ra != rb) {
            return ra < rb;
        }
        // Compared as numbers, so that 9 comes before 10.
        return a.number.toLongLong() < b.number.toLongLong();
    });
    return routes;
}

} // namespace mireka::routelist
