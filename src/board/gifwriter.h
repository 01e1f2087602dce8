#pragma once

#include <QByteArray>
#include <QImage>

namespace mireka {

// Writes a picture as a GIF (GIF89a, one frame, no transparency), which Qt
// reads but cannot write. Used for the built-in panel picture and for test
// pictures. A picture of more than 256 colours is reduced to its 256 most
// frequent ones, every other pixel taking the nearest of them; the alpha
// channel is dropped.
QByteArray encodeGif(const QImage &image);

} // namespace mireka
