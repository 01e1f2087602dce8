// Memory given back after start-up: only the font files' unmodified
// mappings are dropped, what was drawn from them stays, and they read the
// same afterwards.
#include "platform/residentmemory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace mireka {
namespace {

// A listing as the kernel writes it, cut to the fields that matter here.
QByteArray listing(const char *header, const char *anonymousKib, const char *dirtyKib = "0")
{
    // The header must not contain a newline, since it forms the first line of the entry. Only the
    // anonymous and dirty sizes vary between entries.
    return QByteArray(header) + "\nSize:               6096 kB\nRss:                2316 kB\nPrivate_Dirty:      "
        + dirtyKib + " kB\nAnonymous:          " + anonymousKib + " kB\nVmFlags: rd mr mw me\n";
}

// The entries that must be taken cover a path with spaces, an ending in capitals and a font
// collection. The others each break one condition; b.ttf has no anonymous memory, but 4 KiB of
// dirty pages are enough to rule it out.
TEST(UnmodifiedFontMappings, TakesOnlyReadOnlyPrivateFontFilesWithNoPageOfTheirOwn)
{
    const QByteArray smaps = listing("7fb8aa200000-7fb8aa7f3000 r--p 00000000 fe:00 1057228    "
                                     "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                                     "0")
        + listing("7fb8a9c00000-7fb8aa1f3000 r--p 00000000 fe:00 1057227    /home/a user/My Fonts/Dot Font.OTF", "0")
        + listing("7f0000000000-7f0000100000 r--p 00000000 fe:00 12    /usr/share/fonts/noto/NotoSansCJK.ttc", "0")
        // Written to once (copied pages of its own): never dropped.
        + listing("7f0000200000-7f0000300000 r--p 00000000 fe:00 13    /usr/share/fonts/a.ttf", "8")
        + listing("7f0000300000-7f0000400000 r--p 00000000 fe:00 13    /usr/share/fonts/b.ttf", "0", "4")
        // Writable, shared, executable, gone or not a font file: not ours to drop.
        + listing("7f0000400000-7f0000500000 rw-p 00000000 fe:00 14    /usr/share/fonts/c.ttf", "0")
        + listing("7f0000500000-7f0000600000 r--s 00000000 fe:00 15    /usr/share/fonts/d.ttf", "0")
        + listing("7f0000600000-7f0000700000 r-xp 00000000 fe:00 16    /usr/lib/x86_64-linux-gnu/libfreetype.so.6", "0")
        + listing("7f0000700000-7f0000800000 r--p 00000000 fe:00 17    /tmp/e.ttf (deleted)", "0")
        + listing("7f0000800000-7f0000900000 r--p 00000000 fe:00 18    /var/cache/fontconfig/abc-le64.cache-8", "0")
        + listing("7f0000900000-7f0000a00000 r--p 00000000 00:00 0 ", "0")
        + listing("7f0000a00000-7f0000b00000 r--p 00000000 fe:00 19    /usr/share/fonts/f.ttf.bak", "0")
        // The last entry with no field lines after it.
        + "7f0000c00000-7f0000d00000 r--p 00000000 fe:00 20    /usr/share/fonts/last.ttf\n";

    const QList<MappedFile> fonts = unmodifiedFontMappings(smaps);
    std::vector<QByteArray> paths;
    for (const MappedFile &font : fonts) {
        paths.push_back(font.path);
    }
    // The order is that of the listing. last.ttf is among them: an entry without size lines has
    // nothing that speaks against it.
    EXPECT_EQ(paths,
              (std::vector<QByteArray>{"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                                       "/home/a user/My Fonts/Dot Font.OTF", "/usr/share/fonts/noto/NotoSansCJK.ttc",
                                       "/usr/share/fonts/last.ttf"}));
    ASSERT_FALSE(fonts.isEmpty());
    // The addresses are hexadecimal without a prefix in the listing, and the range is kept exactly
    // as written.
    EXPECT_EQ(fonts.front().start, quintptr(0x7fb8aa200000));
    EXPECT_EQ(fonts.front().end, quintptr(0x7fb8aa7f3000));
}

TEST(UnmodifiedFontMappings, AListingItCannotReadGivesNothing)
{
    // In turn: nothing at all, no mapping line, a range without an end, an end below its start, a
    // start that is no number, and a line cut off after the permissions.
    for (const QByteArray &smaps :
         {QByteArray(), QByteArray("garbage\n\n"), QByteArray("7f0000c00000 r--p 00000000 fe:00 20 /a.ttf\n"),
          QByteArray("7f0000d00000-7f0000c00000 r--p 00000000 fe:00 20 /a.ttf\n"),
          QByteArray("zz-7f0000c00000 r--p 00000000 fe:00 20 /a.ttf\n"),
          QByteArray("7f0000c00000-7f0000d00000 r--p\n")}) {
        EXPECT_TRUE(unmodifiedFontMappings(smaps).isEmpty()) << smaps.toStdString();
    }
}

// The resident KiB of this process's mappings of path.
qint64 residentKib(const QByteArray &path)
{
    // Returns -1 if the listing cannot be opened, so that this is not taken for 0, which means
    // mapped without a resident page or not mapped.
    QFile file(QStringLiteral("/proc/self/smaps"));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    qint64 kib = 0;
    bool inPath = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Field lines begin with a capital letter, while a mapping line begins with a lower-case
        // hexadecimal address. That is enough to tell them apart.
        if (!line.isEmpty() && line.front() >= 'A' && line.front() <= 'Z') {
            if (inPath && line.startsWith("Rss:")) {
                // "Rss:      2316 kB" becomes "2316 kB" after the cut and the trimming, and its
                // first word gives 2316. A file mapped in several pieces adds up.
                kib += line.mid(4).simplified().split(' ').value(0).toLongLong();
            }
        } else {
            // The space in front makes the whole path match: without it "/a.ttf" would also match
            // "/fonts/a.ttf".
            inPath = line.endsWith(" " + path);
        }
    }
    return kib;
}

// Size, format and colours are fixed, so two calls with the same text can be compared pixel by
// pixel.
QImage drawn(const QString &text, int pixels)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// Guards against a comparison of two blank images, which would be equal without any glyph having
// been read.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return true;
            }
        }
    }
    return false;
}

TEST(ReleaseFontFilePages, DropsTheFontsPagesWhichReadTheSameAfterwards)
{
    QFont font(QStringLiteral("IPAPGothic"));
    // QFontInfo tells which font is really used. With a substitute the test would draw from some
    // other file.
    if (QFontInfo(font).family() != QLatin1String("IPAPGothic")) {
        GTEST_SKIP() << "IPAPGothic is not installed (scripts/install-deps installs it)";
    }
    // Drawing comes before the listing is read, because it is what brings the font file's pages
    // into memory.
    const QImage before = drawn(QStringLiteral("集中操作盤 系統 区間"), 24);
    ASSERT_TRUE(hasInk(before));

    QFile smaps(QStringLiteral("/proc/self/smaps"));
    ASSERT_TRUE(smaps.open(QIODevice::ReadOnly));
    const QList<MappedFile> fonts = unmodifiedFontMappings(smaps.readAll());
    ASSERT_FALSE(fonts.isEmpty()) << "the font drawn from is mapped";
    const MappedFile font0 = fonts.front();
    ASSERT_GT(residentKib(font0.path), 0);

    // The result counts the address range of the mappings and not just their resident part. Other
    // fonts may be dropped as well, hence at least.
    EXPECT_GE(releaseFontFilePages(), qint64(font0.end - font0.start));
    EXPECT_EQ(residentKib(font0.path), 0);

    // What was drawn is drawn again the same, and new glyphs read the file.
    EXPECT_EQ(drawn(QStringLiteral("集中操作盤 系統 区間"), 24), before);
    // Other text at another size, so the glyphs cannot come from what was drawn at 24 pixels.
    EXPECT_TRUE(hasInk(drawn(QStringLiteral("美礼香市総合福祉センター前"), 31)));

    // Every page reads as the file holds it.
    QFile file(QString::fromLocal8Bit(font0.path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The comparison below reads this many bytes straight from the mapping, so it must not run
    // past its end.
    ASSERT_LE(quintptr(bytes.size()), font0.end - font0.start) << "the whole file in one mapping";
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void *>(font0.start), bytes.constData(), std::size_t(bytes.size())),
              0);
}

TEST(ReleaseFreeHeap, GivesBackFreePagesBelowDataStillHeld)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own heap";
#else
    // This process's resident bytes.
    const auto residentBytes = [] {
        QFile file(QStringLiteral("/proc/self/statm"));
        if (!file.open(QIODevice::ReadOnly)) {
            return qint64(-1);
        }
        // The second number in statm is the count of resident pages, which the page size turns
        // into bytes.
        return file.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    };

    // 32 MiB in blocks the heap itself holds, then one still held above
    // them: freeing the rest leaves a hole the C library keeps.
    constexpr std::size_t Block = 64 * 1024;
    // 512 blocks of 64 KiB make 32 MiB. Each is below the 128 KiB from which the GNU C library by
    // default gives a block its own mapping; such a block would go back to the system on free and
    // prove nothing.
    std::vector<char *> blocks;
    for (int i = 0; i < 512; ++i) {
        blocks.push_back(static_cast<char *>(std::malloc(Block)));
        ASSERT_NE(blocks.back(), nullptr);
        // Memory that was never written to is not resident, so without this there would be nothing
        // to give back.
        std::memset(blocks.back(), i, Block);
    }
    // Allocated last so that it lies above the others: free by itself gives back only the top of
    // the heap, and this block keeps the top in use.
    char *held = static_cast<char *>(std::malloc(Block));
    ASSERT_NE(held, nullptr);
    std::memset(held, 1, Block);
    for (char *block : blocks) {
        std::free(block);
    }
    const qint64 before = residentBytes();
    releaseFreeHeap();
    const qint64 after = residentBytes();
    // Half of the 32 MiB is asked for, which leaves room for whatever else changes in the process
    // meanwhile.
    EXPECT_LT(after, before - 16 * 1024 * 1024) << before << " -> " << after;
    // What is still held is intact.
    EXPECT_EQ(held[0], 1);
    // The first and the last byte together show that neither end of the block was given away with
    // the pages below it.
    EXPECT_EQ(held[Block - 1], 1);
    std::free(held);
#endif
}

} // namespace
} // namespace mireka
