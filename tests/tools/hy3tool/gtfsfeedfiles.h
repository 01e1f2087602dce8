#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace mireka::test {

// A GTFS feed made in a test: its files by name, written out as a folder or
// as a zip (with libzip, as operators publish them), optionally with a
// byte-order mark and CR LF line ends on every file.
class GtfsFeedFiles
{
public:
    enum class Kind {
        Folder,
        Zip,
        ZipWithFolder
    };

    std::map<QString, QString> files;
    // Bytes put after a file's text as they are (to make files that are
    // not UTF-8).
    std::map<QString, QByteArray> rawTails;
    bool byteOrderMark = false;
    bool crLf = false;

    // Sets file name to text (lines ended by "\n").
    GtfsFeedFiles &set(const QString &name, const QString &text)
    {
        files[name] = text;
        return *this;
    }
    // The bytes of file name as written.
    QByteArray bytes(const QString &name) const;
    // Writes the feed under dir as name (a folder, or name + ".zip");
    // returns its path.
    QString write(const QString &dir, const QString &name, Kind kind) const;
};

} // namespace mireka::test
