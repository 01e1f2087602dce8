#pragma once

#include <cstdint>

// The tables of code page 932 as the C library's iconv converts it, made
// from iconv when the program is built (cp932gen/), so that a conversion is
// a table lookup per character: iconv costs a descriptor per call or a
// lock per thread, and its converter walks several layers per character.
namespace mireka::cp932::tables {

// A decoded entry that is no character: the byte begins a two-byte code
// (only in kSingle), or the bytes are not code page 932.
inline constexpr char16_t kLead = 0xFFFE;
inline constexpr char16_t kInvalid = 0xFFFF;
// An encoded entry for a character code page 932 cannot hold.
inline constexpr std::uint16_t kNone = 0xFFFF;
inline constexpr std::uint8_t kNoRow = 0xFF;

// The character of each one-byte code, or kLead, or kInvalid.
extern const char16_t kSingle[256];
// For each byte that kSingle marks kLead, its row of kDouble.
extern const std::uint8_t kLeadRow[256];
// The character of lead, trail: kDouble[kLeadRow[lead]][trail], or
// kInvalid (the lead byte then stands alone and the trail byte is read
// anew).
extern const char16_t kDouble[][256];

// The code of each character of the Basic Multilingual Plane: the high
// byte of the character picks a row (kNoRow: none of that block is
// held), its low byte the entry, a code below 0x100 a one-byte code.
// Nothing beyond the plane has a code.
extern const std::uint8_t kEncodeRow[256];
extern const std::uint16_t kEncode[][256];

} // namespace mireka::cp932::tables
