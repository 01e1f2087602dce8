#pragma once

#include "run/farefileparser.h"
#include "run/faretable.h"

#include <QString>

namespace mireka {

class ModalHost;

// Loading one route's fare data file into the FareTable, with the checks
// and the operator's messages of a route setting; and the file's path as a
// route setting builds it. The byte format itself is farefile::parse.
namespace farefile {

// The operator's messages of a failed load (message 4 is the failure's own
// description).
inline const QString MessageMissing = QStringLiteral("指定した系統のデータがありません...");
inline const QString MessageNoData = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
inline const QString MessageSectionBeyondData =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

// folder with a trailing '/' unless it is empty or already ends with one.
QString withTrailingSeparator(const QString &folder);
// folder + '/' (as above) + routeNumberText + ".hy3".
QString fareFilePath(const QString &folder, const QString &routeNumberText);
// path itself when it exists; otherwise a file in the same folder whose
// name matches ignoring letter case (the first in name order), as data made
// on systems that ignore case expect; otherwise path unchanged.
QString resolveCaseInsensitive(const QString &path);

// The largest fare file there can be: the count, then a full table of
// records with names of 32767 bytes (9,954,373 bytes). A larger file is
// refused unread (message 4).
inline constexpr qint64 MaxFileBytes = 2 + qint64(FareTable::RowCount) * recordSize(32767);

struct LoadResult {
    QString message; // empty on success; on failure the message as worded above
    // What the operator needs besides to mend it, lines of their own: the
    // file read, and for a section past the end the sections there are.
    QString detail;
    std::vector<StopRecord> records;

    bool ok() const { return message.isEmpty(); }
    // The text the operator is shown: the message, then the detail.
    QString text() const { return detail.isEmpty() ? message : message + QStringLiteral("\r\n") + detail; }
};

// The detail lines: "  ファイル：path"; for a section past the end of a
// route of count records, the sections it has first.
QString fileLine(const QString &path);
QString sectionsLine(int count);

// Reads and checks the file at path (resolved as above) for startSection,
// touching no table: the whole of a load but the storing and the message.
// Names::Left leaves the names undecoded (empty), for a check of the file.
LoadResult readFareFile(const QString &path, int startSection, Names names = Names::Decoded);

} // namespace farefile

// Loads one route: on success replaces the whole table (rows above N are
// cleared), sets StopCount to N and returns true. On failure shows the
// failure's message (OK button, no icon, the program's title as caption)
// through modal, leaves table untouched and returns false.
bool LoadFareFile(FareTable &table, ModalHost &modal, const QString &path, int startSection);

} // namespace mireka
