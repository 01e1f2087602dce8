#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

class QIODevice;

namespace mireka {

// Text read from a device piece by piece in whatever encoding the file was
// saved in, so a reader never holds more than a piece of the bytes and can
// stop at any point. A byte-order mark decides UTF-8, UTF-16 LE or UTF-16 BE
// (and is dropped); without one the text is UTF-8, or, when the caller
// allows it, code page 932 (what a spreadsheet on a Japanese Windows saves
// as "CSV"): the first non-ASCII bytes decide. Knows nothing of lines or
// fields; CsvReader builds on it.
class TextInput
{
public:
    enum class Encodings {
        Utf8, // UTF-8 only (UTF-16 with a byte-order mark too)
        Spreadsheet, // also code page 932 without a byte-order mark
    };
    enum class Encoding {
        Unknown,
        Ascii,
        Utf8,
        Utf16Le,
        Utf16Be,
        Cp932
    };

    // maxBytes: reading more than this from device is an error.
    TextInput(QIODevice &device, Encodings allowed, qint64 maxBytes);

    // The next piece of text; empty at the end or on an error.
    QString read();
    bool atEnd() const { return m_atEnd; }
    // Empty unless reading failed: what is wrong, and for a file that
    // cannot be decoded, what to do.
    const QString &error() const { return m_error; }
    // What the text has been read as so far (Ascii until a non-ASCII byte).
    Encoding encoding() const { return m_encoding; }
    static QString encodingName(Encoding encoding);

    static constexpr qint64 ChunkBytes = 64 * 1024;
    // How much of the text from its first non-ASCII byte decides between
    // UTF-8 and code page 932.
    static constexpr qsizetype DetectBytes = 4096;

private:
    bool fill();
    void detect();
    QString decode(bool last);
    QString fail(const QString &why);
    // Sets the error of a piece that does not decode, giving the text up
    // to the fault (text, then piece decoded).
    QString faultAt(QString text, const QByteArray &piece, bool nul);

    QIODevice &m_device;
    Encodings m_allowed;
    qint64 m_maxBytes;
    qint64 m_total = 0;
    QByteArray m_bytes; // read but not yet decoded
    bool m_started = false;
    bool m_deviceDone = false;
    bool m_atEnd = false;
    Encoding m_encoding = Encoding::Unknown;
    QStringDecoder m_decoder;
    QString m_error;
};

} // namespace mireka
