#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace mireka {

// The plug-in information record: fourteen signed 32-bit fields that
// Selk4_GetPlgInfo fills, addressed by their byte offset in the 56-byte
// little-endian record. It only carries the values; what they mean for the
// options page (property lines, preview size, company list) is the ticket
// preview's business.
class PluginInfo
{
public:
    // Byte offsets of the fields.
    enum Field : int {
        Reserved = 0,
        TicketWidth = 4,
        TicketHeight = 8,
        PrintDate = 12,
        PrintTime = 16,
        PrintRoute = 20,
        PrintStopName = 24,
        PrintBarcode = 28,
        BarCount = 32,
        MaxRoute = 36,
        BarcodeScheme = 40, // 1 = serial numbers, other = route number plus return-trip flag
        MinStop = 44,
        MaxStop = 48,
        CompanyCount = 52,
    };
    static constexpr int FieldCount = 14;
    static constexpr int ByteSize = FieldCount * 4;

    // All fields zero, as the record is before the call.
    PluginInfo() = default;

    std::int32_t value(Field field) const { return m_fields[static_cast<std::size_t>(field / 4)]; }
    void setValue(Field field, std::int32_t v) { m_fields[static_cast<std::size_t>(field / 4)] = v; }

    // The record as the 56 bytes a caller of the library would see.
    QByteArray toBytes() const;
    static PluginInfo fromBytes(const QByteArray &bytes); // short input: missing fields stay 0

    bool operator==(const PluginInfo &) const = default;

private:
    std::array<std::int32_t, FieldCount> m_fields{};
};

} // namespace mireka
