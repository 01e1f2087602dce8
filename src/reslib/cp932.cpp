/*
 * Converts between UTF-16 and code page 932 by table lookup. All encoding goes through the walk
 * template, which reports bytes and failures to two callbacks: encode stores them, canEncode notes
 * only the failures and LenB_ASCII counts both. Decoding is a separate loop in toUnicode, and the
 * round-trip functions chain the two directions. Apart from the constant tables no state is kept
 * between calls.
 */
#include "cp932.h"

#include "cp932tables.h"

#include <QList>

namespace mireka::cp932 {

namespace {

// Walks the code page 932 form of text, character by character, as iconv
// converts text.toUtf8(): onByte(b) for each byte of a character's code,
// onBad() for a character it cannot hold (U+0080 and above with no code,
// or beyond the Basic Multilingual Plane). A lone surrogate is the '?'
// that toUtf8 makes of it.
template<typename OnByte, typename OnBad>
void walk(QStringView text, OnByte onByte, OnBad onBad)
{
    const qsizetype n = text.size();
    const char16_t *units = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) {
            onByte(static_cast<char>(c));
            continue;
        }
        // A whole pair is one character, so both units are consumed and onBad runs once, which
        // gives one '?' and not two.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            onBad();
            continue;
        }
        if (QChar::isSurrogate(c)) {
            onByte('?');
            continue;
        }
        // kNoRow is a marker and not an index, so it is tested before kEncode is read. U+3042
        // takes its row from kEncodeRow[0x30] and then entry 0x42.
        const std::uint8_t row = tables::kEncodeRow[c >> 8];
        const std::uint16_t code = row == tables::kNoRow ? tables::kNone : tables::kEncode[row][c & 0xFF];
        if (code == tables::kNone) {
            onBad();
        } else if (code < 0x100) {
            onByte(static_cast<char>(code));
        } else {
            // The lead byte goes out first: code 0x82A0 gives 0x82, then 0xA0.
            onByte(static_cast<char>(code >> 8));
            onByte(static_cast<char>(code & 0xFF));
        }
    }
}

} // namespace

// Tests the marker bits of the lead byte alone: 0xE3 & 0xF0 is 0xE0, so the answer is 3. The bytes
// that follow are not looked at.
int utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards end here; 1 keeps a caller that steps by
    // the result moving forward.
    return 1;
}

Encoded encode(const QString &text)
{
    Encoded out;
    if (text.isEmpty()) {
        return out;
    }
    // No character takes more than two bytes.
    out.bytes = QByteArray(text.size() * 2, Qt::Uninitialized);
    char *to = out.bytes.data();
    qsizetype length = 0;
    bool complete = true;
    walk(
        text, [to, &length](char b) { to[length++] = b; },
        [to, &length, &complete] {
            to[length++] = '?';
            complete = false;
        });
    // The buffer was allocated uninitialised for the worst case, so the unwritten tail has to be
    // cut off.
    out.bytes.truncate(length);
    out.complete = complete;
    return out;
}

QByteArray fromUnicode(const QString &text)
{
    return encode(text).bytes;
}

QString toUnicode(QByteArrayView bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    // Each byte yields at most one UTF-16 unit, so the byte count is room enough.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = tables::kSingle[in[i]];
        if (c == tables::kLead) {
            // A lead byte at the end, or before a byte that does not
            // complete it, stands alone.
            const char16_t pair = i + 1 < n ? tables::kDouble[tables::kLeadRow[in[i]]][in[i + 1]] : tables::kInvalid;
            // Only a valid pair consumes the second byte; otherwise i stays put and the next turn
            // decodes that byte by itself.
            if (pair != tables::kInvalid) {
                ++i;
            }
            c = pair;
        }
        to[length++] = c == tables::kInvalid ? char16_t(0xFFFD) : c;
    }
    out.truncate(length);
    return out;
}

bool canEncode(const QString &text)
{
    bool ok = true;
    walk(
        text, [](char) {}, [&ok] { ok = false; });
    return ok;
}

QString roundTrip(const QString &text)
{
    return toUnicode(fromUnicode(text));
}

bool roundTrips(const QString &text)
{
    // Having a code is not enough: U+301C passes canEncode but comes back as U+FF5E, and a lone
    // surrogate comes back as '?'. The comparison catches both.
    return canEncode(text) && roundTrip(text) == text;
}

QString unencodable(const QString &text)
{
    if (canEncode(text)) {
        return {};
    }
    QString bad;
    // Going by code point keeps a surrogate pair together, so it is tested and listed as one
    // character.
    for (const char32_t cp : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&cp, 1);
        if (!canEncode(ch) && !bad.contains(ch)) {
            bad += ch;
        }
    }
    return bad.isEmpty() ? QStringLiteral("?") : bad;
}

int LenB_ASCII(const QString &text)
{
    int length = 0;
    // An unencodable character counts as one byte because encode writes one '?' for it, so the
    // result equals the size of fromUnicode(text).
    walk(
        text, [&length](char) { ++length; }, [&length] { ++length; });
    return length;
}

// Counts bytes and not characters, so either end of the cut can fall inside a two-byte code.
QByteArray MidB_ASCII(const QByteArray &bytes, int start, int length)
{
    if (length <= 0) {
        return {};
    }
    const qsizetype from = std::max(1, start) - 1;
    // The end is worked out from the unclamped start, so positions before the first byte use up
    // length: start 0 with length 3 gives from 0 and to 2, the first two bytes. Widening to
    // qsizetype first keeps the sum from overflowing int.
    const qsizetype to = std::min<qsizetype>(bytes.size(), qsizetype(start) - 1 + length);
    if (from >= to) {
        return {};
    }
    return bytes.mid(from, to - from);
}

QByteArray MidB_ASCII(const QString &text, int start, int length)
{
    return MidB_ASCII(fromUnicode(text), start, length);
}

} // namespace mireka::cp932
