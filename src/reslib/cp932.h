#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Conversion between Unicode and Windows code page 932 (Shift_JIS with the
// Microsoft extensions), the encoding of every text in the program's files.
// Conversion never fails and never throws: a character that code page 932
// cannot hold becomes one '?', and bytes that are not valid code page 932
// decode to U+FFFD.
namespace mireka::cp932 {

QByteArray fromUnicode(const QString &text);
QString toUnicode(QByteArrayView bytes);

// True when every character of text has a code page 932 form.
bool canEncode(const QString &text);

// fromUnicode and canEncode in one conversion.
struct Encoded {
    QByteArray bytes;
    bool complete = true; // every character had a form
};
Encoded encode(const QString &text);

// text as it comes back from its code page 932 form. Several characters
// share a form with another and come back as that one: 〜 (U+301C, as
// input methods type the wave dash) as ～ (U+FF5E), − (U+2212) as －,
// ‖ as ∥, ¢ £ ¬ as their full-width forms, — (U+2014) as ― (U+2015).
QString roundTrip(const QString &text);
// True when text comes back from code page 932 unchanged: every character
// has a form there and that form is its own.
bool roundTrips(const QString &text);

// The characters of text that code page 932 cannot hold, each once, in
// the order they first appear (empty when canEncode).
QString unencodable(const QString &text);

// The length of the UTF-8 sequence that begins with lead (1 for a byte that
// cannot begin one).
int utf8SequenceLength(unsigned char lead);

// Length of text in code page 932 bytes.
int LenB_ASCII(const QString &text);

// The bytes start (1-based) .. start + length - 1 of text's code page 932
// form. Positions outside the text contribute nothing.
QByteArray MidB_ASCII(const QString &text, int start, int length);
QByteArray MidB_ASCII(const QByteArray &bytes, int start, int length);

} // namespace mireka::cp932
