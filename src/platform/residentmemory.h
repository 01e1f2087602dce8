#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace mireka {

// Gives back to the system memory the process still holds once start-up is
// over but does not need: the pages of the font files mapped around the
// glyphs the first text was drawn from, and the free pages of the heap.
// Neither changes what the program does next; when to call them is the
// caller's.

// A file mapping of a process, as /proc/<pid>/smaps lists it.
struct MappedFile {
    quintptr start = 0;
    quintptr end = 0; // one past the last byte
    QByteArray path;
};

// The font files (TrueType, OpenType and their collections, by their file
// names) in an smaps listing that are mapped read-only and private with no
// page of their own (so nothing in them differs from the file): the way
// FreeType maps a font it reads.
QList<MappedFile> unmodifiedFontMappings(const QByteArray &smaps);

// Drops this process's mappings of the pages of those font files. FreeType
// reads a font through a mapping of the whole file, and the kernel maps
// 64 KiB around every glyph it reads: a few dozen glyphs of a Japanese font
// leave megabytes resident that only another new glyph reads again, and
// Qt keeps the glyphs it has drawn. The pages stay in the page cache and
// come back, from there, as soon as they are read. The bytes of the ranges
// dropped; 0 where the listing cannot be read.
qint64 releaseFontFilePages();

// Returns the heap's free pages to the system: the C library gives back on
// its own only the free space at the heap's top, and start-up leaves holes
// below the data it keeps (the settings read, the pictures decoded, the
// font lists asked for).
void releaseFreeHeap();

} // namespace mireka
