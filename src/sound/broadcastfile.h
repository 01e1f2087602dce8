#pragma once

#include "sound/broadcasttable.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace mireka {

// Reader of the broadcast data file, one per route, "<route>tp.csv" in the
// broadcast data folder: text, one announcement per line, each line
// "Text,StepFlag,SoundFlag". The text may be quoted (a comma inside quotes
// belongs to the text); leading blanks of a field are skipped; the flags are
// 16-bit integers. Lines end in CR LF, LF or CR alone. The text is code page
// 932, or UTF-8 when the file says so (a byte-order mark) or can only be
// UTF-8 (valid UTF-8 holding non-ASCII bytes). It only reads; Announcements
// decides what a failed read means for the panel.
class BroadcastFile
{
public:
    // The largest file read (many times the announcements of the longest
    // route); a larger one is refused unread, like a broken one.
    static constexpr qint64 MaxFileBytes = 2 * 1024 * 1024;

    enum class Encoding {
        Cp932,
        Utf8
    };

    // The file of a route: the folder (a trailing "\" or "/" is taken as the
    // separator, one is added when missing; an empty folder means the
    // current folder), then the route's numeric value without leading zeros
    // (route 00123 gives 123, empty text gives 0), then "tp.csv".
    static QString path(const QString &folder, const QString &routeText);
    // The folder as the start of a path: empty, or ending in "/" (a trailing
    // "\" of a folder written the Windows way becomes "/").
    static QString folderPrefix(const QString &folder);

    // The rows of the file at path, in order. Nothing when the file cannot be
    // opened (also when it is not a regular file or is larger than
    // MaxFileBytes), holds no line, or has a line that cannot be read (a
    // flag missing, not a number, or outside 16 bits). Every line is a row:
    // a line that is empty or holds only blanks is a row that says nothing.
    static std::optional<std::vector<BroadcastRow>> read(const QString &path);
    // The rows of a file's content, by the same rules.
    static std::optional<std::vector<BroadcastRow>> parse(const QByteArray &content);

    // The encoding of a file's content, as parse() reads it.
    static Encoding encodingOf(const QByteArray &content);
    // The lines of a file's content without their line ends (and without a
    // UTF-8 byte-order mark): one per row.
    static std::vector<QByteArray> lines(const QByteArray &content);

    // One line's row (without its line end). A line that is empty or holds
    // only blanks is a row with no text and no flags.
    static std::optional<BroadcastRow> parseLine(const QByteArray &line, Encoding encoding = Encoding::Cp932);
};

} // namespace mireka
