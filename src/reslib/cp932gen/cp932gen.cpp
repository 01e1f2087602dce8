// Writes the code page 932 tables of cp932tables.h as C++ source: every
// one- and two-byte code decoded, and every character encoded, by the C
// library's iconv, so that the program converts exactly as iconv does
// without calling it. Run at build time: cp932gen OUTPUT.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

constexpr char16_t kLead = 0xFFFE;
constexpr char16_t kInvalid = 0xFFFF;
constexpr std::uint16_t kNone = 0xFFFF;

iconv_t g_decoder;
iconv_t g_encoder;

// The UTF-32 of in when it converts whole to exactly one character; -1 when
// it is cut short (EINVAL), -2 otherwise.
long decodeOne(const unsigned char *bytes, size_t n)
{
    iconv(g_decoder, nullptr, nullptr, nullptr, nullptr);
    char *in = reinterpret_cast<char *>(const_cast<unsigned char *>(bytes));
    size_t inLeft = n;
    std::uint32_t out[4];
    char *outPtr = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof(out);
    const size_t rc = iconv(g_decoder, &in, &inLeft, &outPtr, &outLeft);
    if (rc == size_t(-1)) {
        return errno == EINVAL ? -1 : -2;
    }
    if (inLeft != 0 || sizeof(out) - outLeft != 4) {
        return -2;
    }
    return long(out[0]);
}

// The code page 932 bytes of the character c, empty when it has none.
std::string encodeOne(std::uint32_t c)
{
    iconv(g_encoder, nullptr, nullptr, nullptr, nullptr);
    char *in = reinterpret_cast<char *>(&c);
    size_t inLeft = 4;
    char out[8];
    char *outPtr = out;
    size_t outLeft = sizeof(out);
    if (iconv(g_encoder, &in, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0) {
        return {};
    }
    return std::string(out, sizeof(out) - outLeft);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932gen OUTPUT\n");
        return 2;
    }
    g_decoder = iconv_open("UTF-32LE", "CP932");
    g_encoder = iconv_open("CP932", "UTF-32LE");
    if (g_decoder == iconv_t(-1) || g_encoder == iconv_t(-1)) {
        std::fprintf(stderr, "cp932gen: iconv cannot convert CP932\n");
        return 1;
    }
    std::vector<unsigned> single(256);
    std::vector<int> leadRow(256, 0xFF);
    std::vector<std::vector<unsigned>> rows;
    for (int b = 0; b < 256; ++b) {
        const unsigned char one[1] = {static_cast<unsigned char>(b)};
        const long c = decodeOne(one, 1);
        if (c == -1) {
            single[b] = kLead;
            leadRow[b] = int(rows.size());
            std::vector<unsigned> row(256);
            for (int t = 0; t < 256; ++t) {
                const unsigned char two[2] = {static_cast<unsigned char>(b), static_cast<unsigned char>(t)};
                const long d = decodeOne(two, 2);
                if (d > 0xFFFD) {
                    std::fprintf(stderr, "cp932gen: %02X %02X decodes beyond the table\n", b, t);
                    return 1;
                }
                row[t] = d < 0 ? kInvalid : unsigned(d);
            }
            rows.push_back(row);
        } else if (c > 0xFFFD) {
            std::fprintf(stderr, "cp932gen: %02X decodes beyond the table\n", b);
            return 1;
        } else {
            single[b] = c < 0 ? kInvalid : unsigned(c);
        }
    }

    std::vector<int> encodeRow(256, 0xFF);
    std::vector<std::vector<unsigned>> encodeRows;
    for (int hi = 0; hi < 256; ++hi) {
        std::vector<unsigned> row(256, kNone);
        bool any = false;
        for (int lo = 0; lo < 256; ++lo) {
            const std::uint32_t c = std::uint32_t(hi << 8 | lo);
            if (c >= 0xD800 && c <= 0xDFFF) {
                continue; // a half of a pair, never a character of its own
            }
            const std::string bytes = encodeOne(c);
            if (bytes.size() == 1) {
                row[lo] = static_cast<unsigned char>(bytes[0]);
            } else if (bytes.size() == 2) {
                row[lo] = unsigned(static_cast<unsigned char>(bytes[0])) << 8 | static_cast<unsigned char>(bytes[1]);
                if (row[lo] < 0x100) {
                    std::fprintf(stderr, "cp932gen: U+%04X encodes as a two-byte code below 0x100\n", unsigned(c));
                    return 1;
                }
            } else if (!bytes.empty()) {
                std::fprintf(stderr, "cp932gen: U+%04X encodes as %zu bytes\n", unsigned(c), bytes.size());
                return 1;
            }
            any = any || row[lo] != kNone;
        }
        if (any) {
            encodeRow[hi] = int(encodeRows.size());
            encodeRows.push_back(row);
        }
    }
    for (std::uint32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        if (!encodeOne(c).empty()) {
            std::fprintf(stderr, "cp932gen: U+%X beyond the Basic Multilingual Plane has a code\n", unsigned(c));
            return 1;
        }
    }

    FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "cp932gen: cannot write %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    auto table = [out](const char *type, const char *name, const std::vector<std::vector<unsigned>> &rows) {
        std::fprintf(out, "const %s %s[][256] = {\n", type, name);
        for (const auto &row : rows) {
            std::fprintf(out, "    {");
            for (int i = 0; i < 256; ++i) {
                std::fprintf(out, "%s0x%X", i == 0 ? "" : (i % 16 == 0 ? ",\n     " : ", "), row[i]);
            }
            std::fprintf(out, "},\n");
        }
        std::fprintf(out, "};\n\n");
    };
    auto list = [out](const char *type, const char *name, const std::vector<unsigned> &values) {
        std::fprintf(out, "const %s %s[256] = {\n    ", type, name);
        for (int i = 0; i < 256; ++i) {
            std::fprintf(out, "%s0x%X", i == 0 ? "" : (i % 16 == 0 ? ",\n    " : ", "), values[i]);
        }
        std::fprintf(out, "};\n\n");
    };
    std::fprintf(out,
                 "// Made by cp932gen from the C library's iconv; do not edit.\n"
                 "#include \"reslib/cp932tables.h\"\n\n"
                 "namespace mireka::cp932::tables {\n\n");
    list("char16_t", "kSingle", single);
    list("std::uint8_t", "kLeadRow", std::vector<unsigned>(leadRow.begin(), leadRow.end()));
    table("char16_t", "kDouble", rows);
    list("std::uint8_t", "kEncodeRow", std::vector<unsigned>(encodeRow.begin(), encodeRow.end()));
    table("std::uint16_t", "kEncode", encodeRows);
    std::fprintf(out, "} // namespace mireka::cp932::tables\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
