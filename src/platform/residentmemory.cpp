/*
 * Reads a smaps listing as a run of blocks: a header line opens a mapping, the capitalised field
 * lines below it can rule it out, and the next header or the end of the text settles it. The
 * ranges that remain are handed to madvise one by one. The parser takes its text as an argument,
 * but the release step must use the process's own listing, since the addresses mean nothing
 * elsewhere. Trimming the heap is independent of all this.
 */
#include "platform/residentmemory.h"

#include <QFile>

#include <malloc.h>
#include <sys/mman.h>

namespace mireka {

namespace {

bool isFontFileName(const QByteArray &path)
{
    static const char *const kSuffixes[] = {".ttf", ".otf", ".ttc", ".otc"};
    const QByteArray lower = path.toLower();
    for (const char *suffix : kSuffixes) {
        if (lower.endsWith(suffix)) {
            return true;
        }
    }
    return false;
}

// "7f..-7f.. r--p 00000000 fe:00 1057228    /usr/share/fonts/x.ttf": the
// range, the permissions and the path (which may hold spaces).
bool parseMappingLine(const QByteArray &line, MappedFile &mapping, QByteArray &permissions)
{
    const int dash = line.indexOf('-');
    const int space = line.indexOf(' ');
    if (dash <= 0 || space <= dash) {
        return false;
    }
    bool startOk = false;
    bool endOk = false;
    mapping.start = quintptr(line.left(dash).toULongLong(&startOk, 16));
    // With "7f00-7f20 r--p ..." dash is 4 and space is 9, so this takes the 4 characters from
    // index 5, "7f20".
    mapping.end = quintptr(line.mid(dash + 1, space - dash - 1).toULongLong(&endOk, 16));
    if (!startOk || !endOk || mapping.end <= mapping.start) {
        return false;
    }
    // Four fields after the range: permissions, offset, device, inode.
    int at = space;
    QByteArray fields[4];
    for (QByteArray &field : fields) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        const int next = line.indexOf(' ', at);
        if (next < 0) {
            return false;
        }
        field = line.mid(at, next - at);
        at = next;
    }
    // Only the padding before the path is skipped; the rest is taken whole, so spaces inside a
    // file name survive.
    while (at < line.size() && line[at] == ' ') {
        ++at;
    }
    permissions = fields[0];
    mapping.path = line.mid(at);
    return true;
}

} // namespace

QList<MappedFile> unmodifiedFontMappings(const QByteArray &smaps)
{
    QList<MappedFile> fonts;
    MappedFile current;
    bool candidate = false;
    for (const QByteArray &line : smaps.split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        // Header lines begin with a lowercase hexadecimal address, so a capital letter is enough
        // to tell a field line.
        if (line.front() >= 'A' && line.front() <= 'Z') {
            // A field of the mapping above: one it has written to keeps
            // pages of its own, which only it holds.
            if (candidate && (line.startsWith("Anonymous:") || line.startsWith("Private_Dirty:"))) {
                // "Private_Dirty:    4 kB" yields "4" and drops the mapping; a missing number
                // yields an empty text, which drops it too.
                const QByteArray kib = line.mid(line.indexOf(':') + 1).simplified().split(' ').value(0);
                candidate = kib == "0";
            }
            continue;
        }
        // The previous mapping is settled only now, and must be stored before the parse below
        // overwrites current.
        if (candidate) {
            fonts.append(current);
        }
        QByteArray permissions;
        candidate = parseMappingLine(line, current, permissions) && permissions == "r--p"
            && current.path.startsWith('/') && !current.path.endsWith(" (deleted)") && isFontFileName(current.path);
    }
    // No header follows the last mapping, so it is stored here.
    if (candidate) {
        fonts.append(current);
    }
    return fonts;
}

qint64 releaseFontFilePages()
{
    QFile file(QStringLiteral("/proc/self/smaps"));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    qint64 released = 0;
    for (const MappedFile &font : unmodifiedFontMappings(file.readAll())) {
        // On a private mapping this call would also discard pages the process had written, which
        // is why the listing is filtered by its dirty and anonymous counts first.
        if (madvise(reinterpret_cast<void *>(font.start), font.end - font.start, MADV_DONTNEED) == 0) {
            // Counts address range, not memory freed: 0x1000 to 0x3000 adds 8192 even if one page
            // was resident.
            released += qint64(font.end - font.start);
        }
    }
    return released;
}

void releaseFreeHeap()
{
    malloc_trim(0);
}

} // namespace mireka
