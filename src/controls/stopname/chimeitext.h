#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Text rules of the stop-name display: how a name is cut into the pieces
// that fill one character cell each, the vertical-writing forms shown
// horizontally, and the font class of a piece. Pure; no drawing.
namespace mireka::chimeitext {

// The code page 932 form cut into consecutive 2-byte pieces; a trailing
// single byte forms a last, shorter piece. A one-byte character therefore
// shares its piece with the next byte.
QList<QByteArray> splitPieces(const QByteArray &cp932);

// "丨" -> "ー", "｜" -> "－", "↓" -> "→", "↑" -> "←" (whole-piece comparison);
// any other piece is returned unchanged.
QString horizontalForm(const QString &piece);

// The code page 932 code of the piece's first character as a signed 16-bit
// number: lead byte * 256 + trail byte for a double-byte character, the byte
// value for a one-byte character; 0 for the empty piece.
qint16 signedCode(const QByteArray &cp932Piece);
qint16 signedCode(const QString &piece);

enum class FontClass {
    Kanji, // 0x889F and above, and every one-byte character
    Alphanumeric, // 0x824F .. 0x829A: full-width digits and Latin letters
    Other, // the rest of 0x8000 .. 0x889E: symbols, kana, Greek ...
};
FontClass fontClass(qint16 signedCode);

} // namespace mireka::chimeitext
