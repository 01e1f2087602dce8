#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace mireka::readingsfile {

// The largest file the program's dictionary reads; a larger one it ignores.
constexpr qint64 MaxFileBytes = 1024 * 1024;

// Whether bytes (after a byte-order mark) are UTF-8, the one encoding the
// dictionary reads.
bool isUtf8(const QByteArray &bytes);

// Whether a line beginning with text is a comment to the dictionary, which
// drops blanks and a byte-order mark before it looks for the "#".
bool isComment(const QString &text);

// Entries added to the text of a reading dictionary (yomi.txt: UTF-8, one
// "word<TAB>reading" a line, "#" comments): an entry for a word the file
// already has replaces that line where it stands, the others are added at
// the end, one a line with a tab. Every other line, a byte-order mark and
// the file's line ends are kept. The dictionary itself reads the file
// (ReadingDictionary in the program).
struct Merged {
    QByteArray bytes;
    int added = 0;
    int replaced = 0;
};
Merged merge(const QByteArray &existing, const std::vector<std::pair<QString, QString>> &entries);

} // namespace mireka::readingsfile
