#pragma once

#include <QtGlobal>

namespace mireka {

// The operating-system version as the cell's rendering rule reads it: the
// platform id and major version Windows reports (platform id 1 is the
// Windows 9x family, 2 the NT family); elsewhere NotWindows with major 0.
struct OsVersionInfo {
    static constexpr int NotWindows = -1;
    static constexpr int Windows9x = 1;
    static constexpr int WindowsNT = 2;
    int platformId = NotWindows;
    int majorVersion = 0;
};

// How digit text is drawn, decided once per cell: extra pixels after every
// character and whether the digit face is bold.
struct LegacyRendering {
    qint32 charExtra;
    bool digitBold;
};

// The Windows 9x family (platform id 1) and major version 4 (Windows NT 4.0)
// drew the faces thin with one pixel of extra spacing; every later system
// (and this one) draws them bold without extra spacing.
LegacyRendering legacyRenderingFor(const OsVersionInfo &os);

// The running system.
OsVersionInfo currentOsVersionInfo();

} // namespace mireka
