/*
 * Turns a feed held in memory into files on disk for the import tests. write() makes plain files
 * in a folder or members of a zip, and takes the content of each from bytes(), which applies the
 * line ends, the byte-order mark and the raw tail. A folder and a zip of one feed therefore hold
 * the same bytes. A file that cannot be written ends in a std::runtime_error, so a test does not
 * go on with half a feed.
 */
#include "gtfsfeedfiles.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <stdexcept>

namespace mireka::test {

QByteArray GtfsFeedFiles::bytes(const QString &name) const
{
    // Throws std::out_of_range for a name that was not set.
    QString text = files.at(name);
    if (crLf) {
        // Done before the raw tail is joined on, so the bytes of the tail stay as the test gave
        // them.
        text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    }
    const auto tail = rawTails.find(name);
    return (byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8()
        + (tail == rawTails.end() ? QByteArray() : tail->second);
}

QString GtfsFeedFiles::write(const QString &dir, const QString &name, Kind kind) const
{
    if (kind == Kind::Folder) {
        const QString folder = QDir(dir).filePath(name);
        QDir().mkpath(folder);
        for (const auto &[file, text] : files) {
            QFile f(QDir(folder).filePath(file));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes(file)) < 0) {
                throw std::runtime_error("cannot write the feed");
            }
        }
        return folder;
    }
    const QString path = QDir(dir).filePath(name + QStringLiteral(".zip"));
    int code = 0;
    // ZIP_TRUNCATE drops what an older zip of this path held; without it the new members would be
    // added to the old ones.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        throw std::runtime_error("cannot make the zip");
    }
    const QString prefix = kind == Kind::ZipWithFolder ? name + QLatin1Char('/') : QString();
    if (!prefix.isEmpty()) {
        zip_dir_add(archive, prefix.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    }
    for (const auto &[file, text] : files) {
        const QByteArray data = bytes(file);
        // zip_source_buffer copies nothing: keep the bytes until zip_close.
        // It frees none of an empty file, so an empty one gets no copy.
        char *copy = nullptr;
        if (!data.isEmpty()) {
            copy = static_cast<char *>(malloc(static_cast<size_t>(data.size())));
            memcpy(copy, data.constData(), static_cast<size_t>(data.size()));
        }
        // The last argument hands the buffer to libzip, which releases it with free(); that is why
        // the copy comes from malloc().
        zip_source_t *source = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(data.size()), 1);
        if (!source || zip_file_add(archive, (prefix + file).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that was not added still belongs to the caller, so it is freed here before
            // the archive is discarded.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add to the zip");
        }
    }
    // The file is written at this point, and a failed close leaves the archive open, so it has to
    // be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write the zip");
    }
    return path;
}

} // namespace mireka::test
