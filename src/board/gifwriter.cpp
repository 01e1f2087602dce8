/*
 * Turns a picture into the bytes of a single-frame GIF in memory. encodeGif first has quantize
 * reduce the picture to a palette and one index per pixel, then writes the header, the colour
 * table and the image descriptor in the order the format fixes. encodeLzw compresses the indices
 * into codes of 9 to 12 bits, and CodeWriter packs those into bytes and length-prefixed blocks.
 * Everything is appended to one QByteArray, so the order of the calls is the order in the file.
 */
#include "gifwriter.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

namespace mireka {

namespace {

constexpr int kMinCodeSize = 8; // 256-entry colour table
// With 8-bit pixels the codes 0 to 255 stand for single pixels, 256 clears the table and 257 ends
// the data, so the first string gets code 258.
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kMaxCode = 4095; // 12-bit codes

// Collects codes LSB first and cuts them into data sub-blocks.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray &out)
        : m_out(out)
    {
    }

    void write(int code, int bits)
    {
        // At most 7 bits are left over from the previous call, so a 12-bit code always fits in the
        // 32-bit accumulator. Code 256 in 9 bits sends out byte 0 and keeps one set bit; code 5 in
        // 9 bits after it sends out 0x0B and keeps two zero bits.
        m_accumulator |= quint32(code) << m_bitCount;
        m_bitCount += bits;
        while (m_bitCount >= 8) {
            pushByte(char(m_accumulator & 0xFF));
            m_accumulator >>= 8;
            m_bitCount -= 8;
        }
    }

    void finish()
    {
        // The last partial byte is filled up with zero bits. Call this once, after the last code,
        // as the leftover bits are not cleared.
        if (m_bitCount > 0) {
            pushByte(char(m_accumulator & 0xFF));
        }
        flushBlock();
        m_out.append('\0'); // block terminator
    }

private:
    void pushByte(char byte)
    {
        m_block.append(byte);
        if (m_block.size() == 255) {
            flushBlock();
        }
    }
    void flushBlock()
    {
        // An empty block must not be written: its length byte 0 would read as the terminator.
        if (!m_block.isEmpty()) {
            m_out.append(char(m_block.size()));
            m_out.append(m_block);
            m_block.clear();
        }
    }

    QByteArray &m_out;
    QByteArray m_block;
    quint32 m_accumulator = 0;
    int m_bitCount = 0;
};

void appendWord(QByteArray &out, int value)
{
    // Low byte first, as GIF stores its numbers: 652 is 0x028C and becomes 8C 02. Only the low 16
    // bits are kept.
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// The palette (at most 256 colours) and every pixel's index into it.
struct Indexed {
    std::vector<QRgb> palette;
    std::vector<quint8> pixels;
};

Indexed quantize(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Forcing the top byte to FF makes pixels of equal colour equal keys; the lookup below
            // does the same.
            ++counts[line[x] | 0xFF000000u];
        }
    }
    std::vector<std::pair<qint64, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        byCount.emplace_back(it.value(), it.key());
    }
    // Most frequent first; ties by colour so the output does not depend on
    // the hash order.
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    Indexed result;
    std::unordered_map<QRgb, quint8> indexOf;
    for (const auto &entry : byCount) {
        if (result.palette.size() == 256) {
            break;
        }
        // The size is taken before the push, so it is at most 255 and fits the byte.
        indexOf[entry.second] = quint8(result.palette.size());
        result.palette.push_back(entry.second);
    }
    auto nearest = [&result](QRgb c) {
        int best = 0;
        int bestDistance = INT_MAX;
        for (std::size_t i = 0; i < result.palette.size(); ++i) {
            const QRgb p = result.palette[i];
            const int dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c);
            const int distance = dr * dr + dg * dg + db * db;
            // On equal distance the earlier entry stays, which is the more frequent colour.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(i);
            }
        }
        return quint8(best);
    };
    result.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            auto found = indexOf.find(c);
            if (found == indexOf.end()) {
                // The result is remembered in indexOf, so the palette is searched only once for
                // each colour left out of it.
                found = indexOf.emplace(c, nearest(c)).first;
            }
            result.pixels.push_back(found->second);
        }
    }
    return result;
}

void encodeLzw(const std::vector<quint8> &pixels, QByteArray &out)
{
    out.append(char(kMinCodeSize));
    CodeWriter writer(out);
    std::unordered_map<quint32, int> table; // (prefix code << 8 | byte) -> code
    int codeSize = kMinCodeSize + 1;
    int lastCode = kEndCode;
    writer.write(kClearCode, codeSize);
    // A picture without pixels still gets a complete stream of clear and end code.
    if (pixels.empty()) {
        writer.write(kEndCode, codeSize);
        writer.finish();
        return;
    }
    // prefix is the code of the longest string matched so far. The pixels 7, 7, 7 give the codes
    // 256, 7, 258, 257: the first pair is new and becomes 258, and the next 7 starts a string that
    // matches it.
    int prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const quint32 key = (quint32(prefix) << 8) | pixels[i];
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        writer.write(prefix, codeSize);
        table.emplace(key, ++lastCode);
        // The reader widens its codes when its table reaches the current
        // width; it runs one entry behind, so widen once lastCode needs it.
        if (lastCode >= (1 << codeSize) && codeSize < 12) {
            ++codeSize;
        }
        // No 13-bit codes exist, so a full table is dropped and the strings start again at 258
        // with 9 bits. The clear code itself still goes out in the old width.
        if (lastCode == kMaxCode) {
            writer.write(kClearCode, codeSize);
            table.clear();
            codeSize = kMinCodeSize + 1;
            lastCode = kEndCode;
        }
        prefix = pixels[i];
    }
    // The loop writes a string only when a pixel fails to extend it, so the last one is still
    // pending here.
    writer.write(prefix, codeSize);
    writer.write(kEndCode, codeSize);
    writer.finish();
}

} // namespace

QByteArray encodeGif(const QImage &image)
{
    const Indexed indexed = quantize(image);
    QByteArray out("GIF89a");
    appendWord(out, image.width());
    appendWord(out, image.height());
    // Global colour table of 256 entries, 8 bits per primary.
    out.append(char(0xF7));
    out.append('\0'); // background colour index
    out.append('\0'); // no aspect ratio
    for (int i = 0; i < 256; ++i) {
        // The table must have all 256 entries whatever the palette holds; unused ones are filled
        // with black.
        const QRgb c = i < int(indexed.palette.size()) ? indexed.palette[std::size_t(i)] : 0;
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // Image descriptor: whole canvas, no local table, not interlaced.
    out.append(',');
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, image.width());
    appendWord(out, image.height());
    out.append('\0');
    encodeLzw(indexed.pixels, out);
    out.append(';');
    return out;
}

} // namespace mireka
