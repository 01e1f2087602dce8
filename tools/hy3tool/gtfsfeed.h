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
    // The feed at path, or nothing (error says why).
    static std::unique_ptr<GtfsFeed> open(const QString &path, QString *error);
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed &) = delete;
    GtfsFeed &operator=(const GtfsFeed &) = delete;

    bool has(const QString &name) const;
    // The file name (e.g. "stops.txt") to read, or nothing (error says why).
    std::unique_ptr<QIODevice> file(const QString &name, QString *error) const;
    bool isZip() const { return m_archive != nullptr; }

private:
    GtfsFeed() = default;

    QString m_folder;           // a folder feed: the folder, ending in "/"
    struct zip *m_archive = nullptr;
    QHash<QString, qint64> m_members; // a zip feed: file name -> index
};

} // namespace mireka
