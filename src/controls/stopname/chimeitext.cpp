/*
 * Cuts a name's code page 932 bytes into two-byte pieces, swaps vertical-writing forms for
 * horizontal ones and sorts codes into font classes. The functions share no state; fontClass takes
 * the number that signedCode returns. Double-byte codes turn negative as signed 16-bit numbers, so
 * the class limits are negative too.
 */
#include "chimeitext.h"

#include "reslib/cp932.h"

namespace mireka::chimeitext {

namespace {

struct Replacement {
    const char16_t *from;
    const char16_t *to;
};

// Vertical-writing forms that a name may carry, in the order they are tried.
const Replacement kReplacements[] = {
    {u"丨", u"ー"},
    {u"｜", u"－"},
    {u"↓", u"→"},
    {u"↑", u"←"},
};

// Signed code limits of the two font classes.
constexpr int kFirstKanji = -30561; // 0x889F
constexpr int kFirstAlnum = -32177; // 0x824F
constexpr int kLastAlnum = -32102; // 0x829A

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace

QList<QByteArray> splitPieces(const QByteArray &cp932)
{
    QList<QByteArray> pieces;
    pieces.reserve((cp932.size() + 1) / 2);
    // Starts count from 1: three bytes give starts 1 and 3, hence two pieces.
    for (int start = 1; start <= cp932.size(); start += 2) {
        pieces.append(cp932::MidB_ASCII(cp932, start, 2));
    }
    return pieces;
}

QString horizontalForm(const QString &piece)
{
    for (const Replacement &r : kReplacements) {
        if (piece == QStringView(r.from)) {
            return QString::fromUtf16(r.to);
        }
    }
    return piece;
}

qint16 signedCode(const QByteArray &cp932Piece)
{
    if (cp932Piece.isEmpty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(cp932Piece.at(0));
    // A lead byte without its trail byte falls through and counts as a one-byte code.
    if (isLeadByte(lead) && cp932Piece.size() >= 2) {
        const auto trail = static_cast<unsigned char>(cp932Piece.at(1));
        return static_cast<qint16>(static_cast<quint16>((lead << 8) | trail));
    }
    return static_cast<qint16>(lead);
}

qint16 signedCode(const QString &piece)
{
    return signedCode(cp932::fromUnicode(piece));
}

FontClass fontClass(qint16 code)
{
    // Code 0 of the empty piece passes this test too. 0x82A0, signed -32096, lies between the two
    // ranges and ends as Other.
    if (code >= kFirstKanji) {
        return FontClass::Kanji;
    }
    if (code >= kFirstAlnum && code <= kLastAlnum) {
        return FontClass::Alphanumeric;
    }
    return FontClass::Other;
}

} // namespace mireka::chimeitext
