#include "board/picturecompleteness.h"

#include <QtEndian>

namespace mireka::picturecompleteness {

namespace {

// Reads little- and big-endian numbers at a position, 0 past the end.
class Bytes
{
public:
    explicit Bytes(QByteArrayView data)
        : m_data(data)
    {
    }

    qsizetype size() const { return m_data.size(); }
    bool has(qint64 at, qint64 n) const { return at >= 0 && n >= 0 && at + n <= m_data.size(); }
    uchar at(qint64 i) const { return has(i, 1) ? uchar(m_data[i]) : 0; }
    quint16 le16(qint64 i) const { return has(i, 2) ? qFromLittleEndian<quint16>(m_data.data() + i) : 0; }
    quint32 le32(qint64 i) const { return has(i, 4) ? qFromLittleEndian<quint32>(m_data.data() + i) : 0; }
    quint16 be16(qint64 i) const { return has(i, 2) ? qFromBigEndian<quint16>(m_data.data() + i) : 0; }

private:
    QByteArrayView m_data;
};

// The run-length codes of a BMP (RLE8 or RLE4) from at: complete when they
// reach their end-of-bitmap mark inside the data.
bool rleReachesEnd(const Bytes &in, qint64 at, bool fourBit)
{
    while (in.has(at, 2)) {
        const uchar count = in.at(at);
        const uchar value = in.at(at + 1);
        at += 2;
        if (count > 0) {
            continue; // a run of count pixels
        }
        if (value == 1) {
            return true; // end of bitmap
        }
        if (value == 0) {
            continue; // end of line
        }
        if (value == 2) {
            at += 2; // a move right and down
            continue;
        }
        // value pixels given one by one, padded to 16 bits.
        qint64 bytes = fourBit ? (value + 1) / 2 : value;
        bytes += bytes & 1;
        at += bytes;
    }
    return false;
}

} // namespace

bool isCompleteBmp(QByteArrayView data)
{
    const Bytes in(data);
    if (!in.has(0, 18)) {
        return false;
    }
    const qint64 pixelsAt = in.le32(10);
    const quint32 headerSize = in.le32(14);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    if (headerSize == 12) { // OS/2 core header
        if (!in.has(14, 12)) {
            return false;
        }
        width = in.le16(18);
        height = in.le16(20);
        bitsPerPixel = in.le16(24);
    } else {
        if (!in.has(14, 20)) {
            return false;
        }
        width = qint32(in.le32(18));
        height = qint32(in.le32(22));
        bitsPerPixel = in.le16(28);
        compression = in.le32(30);
    }
    if (height < 0) {
        height = -height; // stored top row first
    }
    constexpr quint32 Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6;
    switch (compression) {
    case Rgb:
    case BitFields:
    case AlphaBitFields: {
        if (width <= 0 || height <= 0 || bitsPerPixel <= 0) {
            return false;
        }
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        const qint64 room = in.size() - pixelsAt;
        return pixelsAt > 0 && room > 0 && height <= room / rowBytes;
    }
    case Rle8:
    case Rle4:
        return rleReachesEnd(in, pixelsAt, compression == Rle4);
    default:
        return true; // a kind the decoder refuses by itself
    }
}

bool isCompleteGif(QByteArrayView data)
{
    const Bytes in(data);
    // Header (6 bytes) and logical screen descriptor (7).
    if (!in.has(0, 13)) {
        return false;
    }
    const auto colourTable = [](uchar packed) -> qint64 { return packed & 0x80 ? 3 << ((packed & 7) + 1) : 0; };
    qint64 at = 13 + colourTable(in.at(10));
    // Skips data sub-blocks up to their zero-length end; false when the
    // data ends first.
    const auto skipBlocks = [&in, &at]() {
        while (in.has(at, 1)) {
            const uchar n = in.at(at);
            ++at;
            if (n == 0) {
                return true;
            }
            at += n;
        }
        return false;
    };
    while (in.has(at, 1)) {
        const uchar introducer = in.at(at);
        if (introducer == 0x21) { // extension: label, then its blocks
            at += 2;
            if (!skipBlocks()) {
                return false;
            }
        } else if (introducer == 0x2C) { // the first image
            if (!in.has(at, 10)) {
                return false;
            }
            at += 10 + colourTable(in.at(at + 9));
            ++at; // LZW minimum code size
            return in.has(at, 1) && skipBlocks();
        } else {
            return false; // the trailer before any image, or damage
        }
    }
    return false;
}

bool isCompleteJpeg(QByteArrayView data)
{
    const Bytes in(data);
    if (in.at(0) != 0xFF || in.at(1) != 0xD8) {
        return false;
    }
    qint64 at = 2;
    while (in.has(at, 2)) {
        if (in.at(at) != 0xFF) {
            ++at; // stray bytes between segments, which decoders skip
            continue;
        }
        const uchar marker = in.at(at + 1);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        at += 2;
        if (marker == 0xD9) {
            return true; // end of image
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue; // markers without a length
        }
        const quint16 length = in.be16(at);
        if (length < 2 || !in.has(at, length)) {
            return false;
        }
        at += length;
        if (marker == 0xDA) {
            // Entropy-coded data up to the next marker that is neither a
            // stuffed zero nor a restart.
            while (in.has(at, 2)) {
                const uchar next = in.at(at + 1);
                if (in.at(at) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) {
                    break;
                }
                ++at;
            }
        }
    }
    return false;
}

bool isComplete(QByteArrayView data)
{
    if (data.startsWith("BM")) {
        return isCompleteBmp(data);
    }
    if (data.startsWith("GIF8")) {
        return isCompleteGif(data);
    }
    if (data.startsWith("\xFF\xD8")) {
        return isCompleteJpeg(data);
    }
    return true;
}

} // namespace mireka::picturecompleteness
