/*
 * Turns a device's bytes into text in pieces, settling the encoding on the way and refusing bytes
 * that do not decode. read() drives it: detect() looks for a byte-order mark, fill() appends raw
 * bytes to m_bytes, and decode() takes whole characters from its front, leaving a cut one for the
 * next round. Without a mark the state stays Ascii until the first non-ASCII byte makes decode()
 * choose, and that choice holds to the end. A failure sets m_error and m_atEnd, yet the failing
 * call may still return text, so a caller must look at error() too.
 */
#include "textinput.h"

#include "reslib/cp932.h"

#include <QIODevice>

namespace mireka {

namespace {

bool isCp932Lead(unsigned char b)
{
    // Bytes 0xA1 to 0xDF lie between the two ranges because they are half-width katakana, whole
    // characters of one byte.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// How many bytes at the start of bytes hold whole characters; the rest is
// the beginning of a character that the next piece completes.
qsizetype completeUtf8(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    // Looks back for the last byte that is not a continuation byte. A piece ending in E3 81 finds
    // E3 at back 2, which needs three bytes, so both wait. Four continuation bytes in a row cannot
    // be a cut character and are passed on for the decoder to refuse.
    for (qsizetype back = 1; back <= 4 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(bytes[n - back]);
        if ((b & 0xC0) != 0x80) {
            return cp932::utf8SequenceLength(b) > back ? n - back : n;
        }
    }
    return n;
}

// Must walk from the start, since a second byte can have the value of a lead byte. For 41 82 the
// walk steps to 1 and then 3, past the size of 2, so 1 is returned and 82 waits.
qsizetype completeCp932(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        i += isCp932Lead(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    }
    return i > n ? n - 1 : n;
}

qsizetype completeUtf16(const QByteArray &bytes, bool littleEndian)
{
    // An odd last byte is half a code unit and is left out, so 5 bytes count as 4.
    qsizetype n = bytes.size() & ~qsizetype(1);
    if (n >= 2) {
        const auto hi = static_cast<unsigned char>(bytes[littleEndian ? n - 1 : n - 2]);
        if (hi >= 0xD8 && hi <= 0xDB) {
            n -= 2; // a high surrogate waits for its pair
        }
    }
    return n;
}

// A character cut off by the end of the window is left out first, or good UTF-8 would fail here
// and be taken for code page 932.
bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString s = d.decode(bytes.left(completeUtf8(bytes)));
    return !d.hasError();
}

const char *const WhatToDo = "save the sheet as \"CSV UTF-8\" or as CSV in Shift_JIS (code page 932)";

// What to do with a file that does not decode: a reader of UTF-8 alone (a
// GTFS feed) takes no Shift_JIS.
QLatin1String whatToDo(TextInput::Encodings allowed)
{
    return allowed == TextInput::Encodings::Spreadsheet ? QLatin1String(WhatToDo)
                                                        : QLatin1String("the file must be UTF-8 (save it as UTF-8)");
}

// The decoded text of bytes, which hold whole characters; false when some
// do not decode.
bool decodeInto(TextInput::Encoding encoding, const QByteArray &bytes, QString &text)
{
    if (encoding == TextInput::Encoding::Cp932) {
        const QString decoded = cp932::toUnicode(bytes);
        text += decoded;
        return !decoded.contains(QChar(0xFFFD));
    }
    const auto which = encoding == TextInput::Encoding::Utf8 ? QStringDecoder::Utf8
        : encoding == TextInput::Encoding::Utf16Le           ? QStringDecoder::Utf16LE
                                                             : QStringDecoder::Utf16BE;
    // Each piece gets a fresh decoder with no memory of the last one, so pieces must end at whole
    // characters. ConvertInitialBom keeps a U+FEFF at the start of a piece as text; the file's own
    // mark was removed by detect().
    QStringDecoder d(which, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    text += d.decode(bytes);
    return !d.hasError();
}

// The length of the characters of bytes before the first that does not
// decode or is NUL (*nul tells which), character by character: only run
// once, on the way to an error.
qsizetype goodPrefix(TextInput::Encoding encoding, const QByteArray &bytes, bool *nul)
{
    qsizetype i = 0;
    *nul = false;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        qsizetype n = 1;
        switch (encoding) {
        case TextInput::Encoding::Utf8: {
            // A sequence ends early at a byte that cannot continue it.
            const qsizetype want = cp932::utf8SequenceLength(b);
            n = 1;
            while (n < want && i + n < bytes.size() && (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80) {
                ++n;
            }
            // For 41 E3 81 42 the sequence at 1 stops after two of its three bytes, so the result
            // is 1, the length of the good text.
            if (n < want) {
                return i;
            }
            break;
        }
        case TextInput::Encoding::Cp932:
            n = isCp932Lead(b) ? 2 : 1;
            break;
        default: {
            n = 2;
            const qsizetype hiAt = encoding == TextInput::Encoding::Utf16Le ? i + 1 : i;
            if (hiAt < bytes.size()) {
                const auto hi = static_cast<unsigned char>(bytes[hiAt]);
                // A high surrogate and its pair are judged together, as half a pair does not
                // decode alone.
                n = hi >= 0xD8 && hi <= 0xDB ? 4 : 2;
            }
        }
        }
        const QByteArray one = bytes.mid(i, n);
        const bool utf16 = encoding == TextInput::Encoding::Utf16Le || encoding == TextInput::Encoding::Utf16Be;
        // Zero bytes are ordinary in UTF-16, where "A" is 41 00 or 00 41, so only the other
        // encodings are searched for NUL.
        if (!utf16 && one.contains('\0')) {
            *nul = true;
            return i;
        }
        QString ignored;
        if (one.size() < n || !decodeInto(encoding, one, ignored)) {
            return i;
        }
        i += n;
    }
    return i;
}

} // namespace

TextInput::TextInput(QIODevice &device, Encodings allowed, qint64 maxBytes)
    : m_device(device)
    , m_allowed(allowed)
    , m_maxBytes(maxBytes)
{
}

QString TextInput::encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Unknown:
    case Encoding::Ascii:
        return QStringLiteral("ASCII");
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf16Le:
        return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    case Encoding::Cp932:
        return QStringLiteral("Shift_JIS (code page 932)");
    }
    return {};
}

QString TextInput::fail(const QString &why)
{
    m_error = why;
    m_atEnd = true;
    m_bytes.clear();
    return {};
}

// Appends up to ChunkBytes to m_bytes and returns true only when bytes came. False means the end
// of the device or a failure, which the caller tells apart by m_error.
bool TextInput::fill()
{
    if (m_deviceDone) {
        return false;
    }
    const qsizetype old = m_bytes.size();
    m_bytes.resize(old + ChunkBytes);
    const qint64 n = m_device.read(m_bytes.data() + old, ChunkBytes);
    m_bytes.resize(old + std::max<qint64>(n, 0));
    if (n < 0) {
        fail(QStringLiteral("cannot read: %1").arg(m_device.errorString()));
        return false;
    }
    if (n == 0) {
        m_deviceDone = true;
        return false;
    }
    m_total += n;
    if (m_total > m_maxBytes) {
        fail(QStringLiteral("the file is larger than %1 MiB, more than such a file can hold")
                 .arg(m_maxBytes / (1024 * 1024)));
        return false;
    }
    return true;
}

void TextInput::detect()
{
    // A device may give only a byte or two at a time, so the mark is looked for once enough bytes
    // are in or the device has ended.
    while (m_bytes.size() < 4 && fill()) {
    }
    if (!m_error.isEmpty()) {
        return;
    }
    m_started = true;
    if (m_bytes.startsWith("\xEF\xBB\xBF")) {
        m_bytes.remove(0, 3);
        m_encoding = Encoding::Utf8;
    } else if (m_bytes.startsWith("\xFF\xFE")) {
        m_bytes.remove(0, 2);
        m_encoding = Encoding::Utf16Le;
    } else if (m_bytes.startsWith("\xFE\xFF")) {
        m_bytes.remove(0, 2);
        m_encoding = Encoding::Utf16Be;
    } else {
        m_encoding = Encoding::Ascii;
    }
}

// piece must already be cut to its good characters. It is empty when a NUL follows plain ASCII,
// and text alone is given back.
QString TextInput::faultAt(QString text, const QByteArray &piece, bool nul)
{
    m_atEnd = true;
    m_bytes.clear();
    if (nul) {
        m_error =
            QStringLiteral("the file holds NUL bytes (UTF-16 without a byte-order mark?): %1").arg(whatToDo(m_allowed));
    } else {
        const QString what = m_allowed == Encodings::Spreadsheet && m_encoding == Encoding::Utf8
            ? QStringLiteral("neither UTF-8 nor Shift_JIS (code page 932)")
            : QStringLiteral("not valid %1").arg(encodingName(m_encoding));
        m_error = QStringLiteral("the text is %1: %2").arg(what, whatToDo(m_allowed));
    }
    // The text before the fault is still given, so the reader can say on
    // which line it lies.
    decodeInto(m_encoding, piece, text);
    return text;
}

// last says that the device has no more to give, which turns an incomplete character from
// something to wait for into an error.
QString TextInput::decode(bool last)
{
    QString text;
    if (m_encoding == Encoding::Ascii) {
        qsizetype ascii = 0;
        while (ascii < m_bytes.size() && static_cast<unsigned char>(m_bytes[ascii]) < 0x80 && m_bytes[ascii] != '\0') {
            ++ascii;
        }
        text = QString::fromLatin1(m_bytes.constData(), ascii);
        m_bytes.remove(0, ascii);
        if (m_bytes.isEmpty()) {
            return text;
        }
        if (m_bytes[0] == '\0') {
            return faultAt(text, {}, true);
        }
        // The first non-ASCII bytes decide: what is valid UTF-8 is UTF-8. A
        // window of a fixed size, however the device hands its bytes over.
        while (m_bytes.size() < DetectBytes && fill()) {
        }
        if (!m_error.isEmpty()) {
            return {};
        }
        m_encoding = m_allowed == Encodings::Spreadsheet && !validUtf8(m_bytes.left(DetectBytes)) ? Encoding::Cp932
                                                                                                  : Encoding::Utf8;
        // The loop above may have reached the end of the device since the caller looked.
        last = m_deviceDone;
    }
    qsizetype complete = m_bytes.size();
    switch (m_encoding) {
    case Encoding::Utf8:
        complete = completeUtf8(m_bytes);
        break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        complete = completeUtf16(m_bytes, m_encoding == Encoding::Utf16Le);
        break;
    case Encoding::Cp932:
        complete = completeCp932(m_bytes);
        break;
    default:
        break;
    }
    const bool cut = last && complete != m_bytes.size();
    const QByteArray piece = m_bytes.left(complete);
    m_bytes.remove(0, complete);
    const bool utf16 = m_encoding == Encoding::Utf16Le || m_encoding == Encoding::Utf16Be;
    QString decoded;
    // decoded is kept apart from text because a failed conversion can leave replacement characters
    // in it; goodPrefix() then finds how much may be given.
    if (!decodeInto(m_encoding, piece, decoded) || (!utf16 && piece.contains('\0'))) {
        bool nul = false;
        const qsizetype good = goodPrefix(m_encoding, piece, &nul);
        return faultAt(text, piece.left(good), nul);
    }
    text += decoded;
    if (cut) {
        m_error = QStringLiteral("the file ends inside a character: it is not valid %1 text; %2")
                      .arg(encodingName(m_encoding), whatToDo(m_allowed));
        m_atEnd = true;
        m_bytes.clear();
    }
    return text;
}

QString TextInput::read()
{
    if (m_atEnd) {
        return {};
    }
    if (!m_started) {
        detect();
        if (!m_error.isEmpty()) {
            return {};
        }
    }
    // Repeats until there is text, since an empty result tells the caller of the end or an error.
    // If a device adds just 81 to a held E3, there is no text yet and another round follows. Once
    // the device is done, decode() either empties m_bytes or sets m_atEnd, so the loop ends.
    while (true) {
        // Filling only below one chunk keeps m_bytes under 128 KiB.
        if (m_bytes.size() < ChunkBytes) {
            fill();
            if (!m_error.isEmpty()) {
                return {};
            }
        }
        const bool last = m_deviceDone;
        if (m_bytes.isEmpty() && last) {
            m_atEnd = true;
            return {};
        }
        QString text = decode(last);
        if (!text.isEmpty() || m_atEnd) {
            return text;
        }
        if (last && m_bytes.isEmpty()) {
            m_atEnd = true;
            return {};
        }
    }
}

} // namespace mireka
