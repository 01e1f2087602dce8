#pragma once

#include "settings/settings.h"
#include "settings/settingsfailure.h"

#include <QByteArray>

namespace mireka {

// The settings file's byte form: the eleven parts back to back, no padding,
// no signature; 16-bit and 32-bit little-endian integers; a string as a
// 16-bit byte count followed by that many bytes of code page 932 text. The
// cell count is written as 30 and ignored on reading: exactly 30 cell
// formats always follow it. Knows nothing of files or windows.
class SettingsCodec
{
public:
    // Size of a file whose strings are all empty.
    static constexpr int EmptyStringsFileSize = 428;
    // The fixed tail from ControlPanelSettings through CellFormats.
    static constexpr int FixedTailSize = 280;
    // A string longer than this many bytes is cut (at a character boundary)
    // so that its count still fits in 16 bits.
    static constexpr int MaxStringBytes = 0xFFFF;

    static QByteArray encode(const Settings &settings);

    // Fills settings from bytes. A file that ends before the last cell format
    // is a failure (InputPastEnd) and leaves settings untouched; bytes after
    // the last cell format are ignored.
    static SettingsOutcome decode(const QByteArray &bytes, Settings &settings);
};

} // namespace mireka
