#pragma once

#include <QByteArrayView>

namespace mireka {

// Whether a picture file's bytes hold the whole of its first picture. The
// image decoders take a BMP, GIF or JPEG file that was cut short without a
// word and leave the missing pixels as they happen to be (leftovers of an
// earlier picture, black or grey), so the file's own structure is walked
// first: a BMP's pixel array (or its run-length codes up to their end
// mark) must be all there, a GIF's first image must end its data blocks, a
// JPEG must reach its end marker. Anything else is left to the decoder.
namespace picturecompleteness {

bool isComplete(QByteArrayView data);

bool isCompleteBmp(QByteArrayView data);
bool isCompleteGif(QByteArrayView data);
bool isCompleteJpeg(QByteArrayView data);

} // namespace picturecompleteness
} // namespace mireka
