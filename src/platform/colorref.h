#pragma once

#include <QtGui/qrgb.h>

#include <cstdint>

namespace mireka {

using ColorRef = std::uint32_t; // 0x00BBGGRR, red in the low byte

// Colours as the program stores and passes them (Windows COLORREF,
// 0x00BBGGRR, red in the low byte) to and from Qt's 0xAARRGGBB. The high
// byte of a stored colour is ignored.
constexpr QRgb rgbFromColorRef(std::uint32_t colorRef)
{
    return qRgb(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

constexpr std::uint32_t colorRefFromRgb(QRgb rgb)
{
    return static_cast<std::uint32_t>(qRed(rgb)) | (static_cast<std::uint32_t>(qGreen(rgb)) << 8)
        | (static_cast<std::uint32_t>(qBlue(rgb)) << 16);
}

} // namespace mireka
