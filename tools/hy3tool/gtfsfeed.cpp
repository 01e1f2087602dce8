/*
 * Opens a feed from a folder or a zip and hands out its files as devices to read from. open
 * decides which of the two it is; for a zip it lists the members of the feed's folder once, and
 * has and file then go by that list. A device made from a zip reads out of the archive the
 * GtfsFeed holds, so the feed must outlive its devices.
 */
#include "gtfsfeed.h"

#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <zip.h>

#include <unistd.h>

namespace mireka {

namespace {

// One member of the zip, decompressed as it is read.
class ZipMemberDevice : public QIODevice
{
public:
    // Takes over file, which the destructor closes. Unbuffered keeps QIODevice from holding the
    // data a second time in a buffer of its own.
    explicit ZipMemberDevice(zip_file_t *file)
        : m_file(file)
    {
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~ZipMemberDevice() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }

protected:
    // At the end of the member zip_fread gives 0, which goes on as it is; -1 means a failure, with
    // libzip's reason left in errorString.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const zip_int64_t n = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
        if (n < 0) {
            setErrorString(QString::fromUtf8(zip_file_strerror(m_file)));
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
};

// zip_fdopen leaves only a code when it fails, as there is no archive to ask. The text is copied
// before zip_error_fini, which may free it.
QString zipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

GtfsFeed::Opened GtfsFeed::open(const QString &path)
{
    std::unique_ptr<GtfsFeed> feed(new GtfsFeed);
    const QFileInfo info(path);
    if (info.isDir()) {
        // Absolute, so that a later change of the working directory does not move the feed; with
        // the slash a file name can simply be appended.
        feed->m_folder = QDir(path).absolutePath() + QLatin1Char('/');
        return {std::move(feed), {}};
    }
    if (!info.exists()) {
        return {nullptr, QStringLiteral("no such file or folder")};
    }
    const RegularDescriptor opened = openRegularDescriptor(path);
    if (!opened.ok()) {
        return {nullptr, opened.error};
    }
    int code = 0;
    // On success the archive owns the descriptor and closes it; on failure it is still ours, so it
    // is closed below.
    feed->m_archive = zip_fdopen(opened.fd, 0, &code);
    if (!feed->m_archive) {
        ::close(opened.fd);
        return {nullptr,
                code == ZIP_ER_NOZIP ? QStringLiteral("it is neither a folder nor a zip file")
                                     : QStringLiteral("not a readable zip file: %1").arg(zipError(code))};
    }
    // The members by name; a feed zipped with its folder has them all in it.
    const zip_int64_t count = zip_get_num_entries(feed->m_archive, 0);
    QHash<QString, qint64> all;
    QStringList twice; // names two members share: which is the feed's is not known
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(feed->m_archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name) {
            const QString n = QString::fromUtf8(name);
            if (all.contains(n) && !twice.contains(n)) {
                twice << n;
            }
            all.insert(n, i);
        }
    }
    QString prefix;
    if (!all.contains(QStringLiteral("routes.txt"))) {
        QStringList folders;
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            if (it.key().endsWith(QStringLiteral("/routes.txt"))) {
                // Takes off the 10 characters of "routes.txt" but leaves the slash:
                // "feed/routes.txt" gives "feed/".
                folders << it.key().chopped(10);
            }
        }
        if (folders.size() == 1) {
            prefix = folders.front();
        } else if (folders.size() > 1) {
            folders.sort();
            return {nullptr,
                    QStringLiteral("the zip holds more than one feed, in the folders %1: unpack it and import the "
                                   "folder of the feed meant")
                        .arg(folders.join(QStringLiteral(", ")))};
        }
    }
    // Two members of one name matter only directly in the feed's folder, so this waits until
    // prefix is known.
    for (const QString &n : std::as_const(twice)) {
        if (n.startsWith(prefix) && !n.mid(prefix.size()).contains(QLatin1Char('/'))) {
            return {nullptr,
                    QStringLiteral("the zip holds two files named %1, so which one belongs to the feed is not known: "
                                   "make the zip again with one")
                        .arg(n)};
        }
    }
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // With the prefix "feed/", "feed/stops.txt" is kept as "stops.txt", while
        // "feed/old/stops.txt" lies deeper and is left out.
        if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(QLatin1Char('/'))) {
            feed->m_members.insert(it.key().mid(prefix.size()), it.value());
        }
    }
    return {std::move(feed), {}};
}

GtfsFeed::~GtfsFeed()
{
    if (m_archive) {
        // Closes the archive without writing anything back; it was only read.
        zip_discard(m_archive);
    }
}

bool GtfsFeed::has(const QString &name) const
{
    if (m_archive) {
        return m_members.contains(name);
    }
    return QFileInfo::exists(m_folder + name);
}

GtfsFeed::File GtfsFeed::file(const QString &name) const
{
    if (m_archive) {
        const auto it = m_members.constFind(name);
        if (it == m_members.constEnd()) {
            return {nullptr, QStringLiteral("the feed has no %1").arg(name)};
        }
        zip_file_t *member = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(*it), 0);
        if (!member) {
            return {
                nullptr,
                QStringLiteral("cannot read %1 in the zip: %2").arg(name, QString::fromUtf8(zip_strerror(m_archive)))};
        }
        return {std::make_unique<ZipMemberDevice>(member), {}};
    }
    auto file = std::make_unique<QFile>();
    if (const QString why = openRegularFile(*file, m_folder + name); !why.isEmpty()) {
        // Whether the file exists is asked only after opening failed, to tell a missing file from
        // an unreadable one.
        return {nullptr,
                QFileInfo::exists(m_folder + name) ? QStringLiteral("cannot read %1: %2").arg(name, why)
                                                   : QStringLiteral("the feed has no %1").arg(name)};
    }
    return {std::move(file), {}};
}

} // namespace mireka
