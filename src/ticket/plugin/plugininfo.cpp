/*
 * Converts the record to and from its byte form by shifting, so the result is little-endian on any
 * processor.
 */
#include "plugininfo.h"

namespace mireka {

QByteArray PluginInfo::toBytes() const
{
    QByteArray out(ByteSize, '\0');
    for (int i = 0; i < FieldCount; ++i) {
        // Unsigned, so that negative values shift by plain bits.
        const auto v = static_cast<std::uint32_t>(m_fields[static_cast<std::size_t>(i)]);
        for (int b = 0; b < 4; ++b) {
            out[i * 4 + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
        }
    }
    return out;
}

PluginInfo PluginInfo::fromBytes(const QByteArray &bytes)
{
    PluginInfo info;
    // A field is read only when all four of its bytes are there: 10 bytes fill two fields.
    for (int i = 0; i < FieldCount && (i + 1) * 4 <= bytes.size(); ++i) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) {
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 4 + b])) << (8 * b);
        }
        info.m_fields[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(v);
    }
    return info;
}

} // namespace mireka
