#pragma once

#include <QHash>
#include <QString>

#include <memory>

class QIODevice;
struct zip;

namespace mireka {

// A GTFS feed as it is published: a zip file, or a folder of its files. Gives
// each file of the feed as a device to read from, without unpacking
// anything: a zip member is decompressed as it is read. In a zip whose files
// all lie in one folder, that folder is the feed. What the files mean is
// left to GtfsTable and GtfsImport.
class GtfsFeed
{
public:
    struct Opened {
        std::unique_ptr<GtfsFeed> feed; // empty when the feed cannot be read
        QString error; // why not

        bool ok() const { return feed != nullptr; }
    };
    // The feed at path.
    static Opened open(const QString &path);
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed &) = delete;
    GtfsFeed &operator=(const GtfsFeed &) = delete;

    bool has(const QString &name) const;
    struct File {
        std::unique_ptr<QIODevice> device; // empty when the file cannot be read
        QString error; // why not

        bool ok() const { return device != nullptr; }
    };
    // The file name (e.g. "stops.txt") to read.
    File file(const QString &name) const;
    bool isZip() const { return m_archive != nullptr; }

private:
    GtfsFeed() = default;

    QString m_folder; // a folder feed: the folder, ending in "/"
    struct zip *m_archive = nullptr;
    QHash<QString, qint64> m_members; // a zip feed: file name -> index
};

} // namespace mireka
