#pragma once

#include "sound/broadcasttable.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace mireka {

// Reader of the broadcast data file, one per route, "<route>tp.csv" in the
// broadcast data folder: code page 932 text, one announcement per line,
// each line "Text,StepFlag,SoundFlag". The text may be quoted (a comma inside
// quotes belongs to the text); leading blanks of a field are skipped; the
// flags are 16-bit integers. It only reads; Announcements decides what a
// failed read means for the panel.
class BroadcastFile
{
public:
    // The file of a route: the folder (a trailing "\" or "/" is taken as the
    // separator, one is added when missing; an empty folder means the
    // current folder), then the route's numeric value without leading zeros
    // (route 00123 gives 123, empty text gives 0), then "tp.csv".
    static QString path(const QString &folder, const QString &routeText);
    // The folder as the start of a path: empty, or ending in "/" (a trailing
    // "\" of a folder written the Windows way becomes "/").
    static QString folderPrefix(const QString &folder);

    // The rows of the file at path, in order. Nothing when the file cannot be
    // opened, holds no row, or has a line that cannot be read (a flag missing,
    // not a number, or outside 16 bits). Lines holding only blanks are not
    // rows.
    static std::optional<std::vector<BroadcastRow>> read(const QString &path);
    // The rows of a file's content, by the same rules.
    static std::optional<std::vector<BroadcastRow>> parse(const QByteArray &content);

    // One line's row (without its line end).
    static std::optional<BroadcastRow> parseLine(const QByteArray &line);
};

} // namespace mireka
