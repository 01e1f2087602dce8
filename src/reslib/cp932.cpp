#include "cp932.h"

#include <QList>

#include <cerrno>
#include <iconv.h>

namespace mireka::cp932 {

namespace {

// RAII wrapper: one conversion descriptor per call keeps the functions
// reentrant without any shared state.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Runs iconv over input; on an unconvertible sequence calls onBad, which
// returns how many input bytes to skip and appends its replacement.
template<typename OnBad>
void convert(iconv_t cd, const QByteArray &input, QByteArray &out, OnBad onBad)
{
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[1024];
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<int>(sizeof(buffer) - outLeft));
        if (rc != static_cast<size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL (sequence cut short at the end): replace and skip.
        const size_t skip = std::min(inLeft, static_cast<size_t>(onBad(in, inLeft, out)));
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char *outPtr = buffer;
    size_t outLeft = sizeof(buffer);
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<int>(sizeof(buffer) - outLeft));
}

} // namespace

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
    return 1;
}

QByteArray fromUnicode(const QString &text)
{
    QByteArray out;
    if (text.isEmpty()) {
        return out;
    }
    Converter conv("CP932", "UTF-8");
    const QByteArray utf8 = text.toUtf8();
    if (!conv.valid()) {
        // No converter: keep ASCII, mark the rest.
        for (const QChar c : text) {
            out.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
        }
        return out;
    }
    convert(conv.handle(), utf8, out, [](const char *in, size_t, QByteArray &o) {
        o.append('?');
        return utf8SequenceLength(static_cast<unsigned char>(*in));
    });
    return out;
}

QString toUnicode(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    Converter conv("UTF-8", "CP932");
    if (!conv.valid()) {
        QString out;
        for (const char c : bytes) {
            out.append(static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(0xFFFD));
        }
        return out;
    }
    QByteArray utf8;
    convert(conv.handle(), bytes, utf8, [](const char *, size_t, QByteArray &o) {
        o.append("\xEF\xBF\xBD"); // U+FFFD
        return 1;
    });
    return QString::fromUtf8(utf8);
}

bool canEncode(const QString &text)
{
    Converter conv("CP932", "UTF-8");
    if (!conv.valid()) {
        return false;
    }
    bool ok = true;
    QByteArray out;
    convert(conv.handle(), text.toUtf8(), out, [&ok](const char *in, size_t, QByteArray &) {
        ok = false;
        return utf8SequenceLength(static_cast<unsigned char>(*in));
    });
    return ok;
}

QString roundTrip(const QString &text)
{
    return toUnicode(fromUnicode(text));
}

bool roundTrips(const QString &text)
{
    return canEncode(text) && roundTrip(text) == text;
}

QString unencodable(const QString &text)
{
    if (canEncode(text)) {
        return {};
    }
    QString bad;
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
    return static_cast<int>(fromUnicode(text).size());
}

QByteArray MidB_ASCII(const QByteArray &bytes, int start, int length)
{
    if (length <= 0) {
        return {};
    }
    const qsizetype from = std::max(1, start) - 1;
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
