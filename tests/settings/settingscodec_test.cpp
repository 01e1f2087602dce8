// The settings file's byte form, held against a fixture built by hand from
// the file's offset table, field by field.
#include "reslib/cp932.h"
#include "settings/settingscodec.h"
#include "support/distinctsettings.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace mireka {
namespace {

// Checks the settings codec in both directions against bytes that the codec had no part in making.
// The small helpers turn numbers and strings into little-endian pieces, Block lays fixed-width
// fields at their offsets, and distinctFixture joins the pieces in file order. Encoding must give
// exactly these bytes, and decoding them must give back the record. The later tests take the
// encoder's own output and cut it, change it or measure it to pin down the string limits, the cell
// count and the handling of short files.
QByteArray le16(int v)
{
    char b[2];
    qToLittleEndian<qint16>(static_cast<qint16>(v), b);
    return QByteArray(b, 2);
}

// Takes an unsigned value, so a negative field is cast by the caller and keeps its bit pattern:
// -15 becomes F1 FF FF FF.
QByteArray le32(std::uint32_t v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    return QByteArray(b, 4);
}

// The count in front is the number of encoded bytes, not of characters: 運賃 is two characters but
// gets the count 4.
QByteArray str(const QString &text)
{
    const QByteArray bytes = cp932::fromUnicode(text);
    return le16(bytes.size()) + bytes;
}

// A fixed-width block of size bytes with fields put at their offsets.
class Block
{
public:
    explicit Block(int size)
        : m_bytes(size, '\xAA') // anything left unset shows up as a mismatch
    {
    }
    Block &at16(int offset, int v) { return put(offset, le16(v)); }
    Block &at32(int offset, std::uint32_t v) { return put(offset, le32(v)); }
    QByteArray bytes() const { return m_bytes; }

private:
    // Overwrites as many bytes as it puts in, so the block keeps its size as long as offset and
    // value stay inside it. Returning the block lets the calls be chained.
    Block &put(int offset, const QByteArray &b)
    {
        m_bytes.replace(offset, b.size(), b);
        return *this;
    }
    QByteArray m_bytes;
};

// Every field with a value of its own, so a field written in the wrong place
// cannot go unnoticed.
Settings distinctSettings()
{
    return test::distinctSettings(test::DistinctNumbers::Unique);
}

// The file of distinctSettings(), written out from the offset table.
QByteArray distinctFixture()
{
    // Only the custom colours further down are taken from this record. The other values are
    // spelled out here, so they must be changed by hand when the shared record changes.
    const Settings s = distinctSettings();
    QByteArray f;
    f += str(QStringLiteral("/data/運賃"));
    f += str(QStringLiteral("/data/放送"));

    // One 16-bit field, three 32-bit and ten 16-bit fields: 2 + 12 + 20 = 34 bytes, which leaves
    // none of the filler visible.
    f += Block(34)
             .at16(0, 0)
             .at32(2, 0x010203)
             .at32(6, 0x040506)
             .at32(10, 0x070809)
             .at16(14, 11)
             .at16(16, 1)
             .at16(18, 0)
             .at16(20, -1)
             .at16(22, 0)
             .at16(24, -1)
             .at16(26, 2)
             .at16(28, 3)
             .at16(30, 4)
             .at16(32, 5)
             .bytes();
    f += str(QStringLiteral("/p/off.bmp")) + str(QStringLiteral("/p/on1.gif")) + str(QStringLiteral("/p/オン2.jpg"));

    f += Block(32)
             .at32(0, 0x101010)
             .at32(4, 0x202020)
             .at32(8, 0x303030)
             .at16(12, 1)
             .at16(14, 2)
             .at16(16, 3)
             .at16(18, 4)
             .at16(20, 5)
             .at16(22, 6)
             .at16(24, 7)
             .at16(26, 8)
             .at16(28, 149)
             .at16(30, 29)
             .bytes();

    // The fields are packed without alignment: the 32-bit value at 14 follows directly on the
    // 16-bit one at 12.
    f += Block(22)
             .at32(0, 0x111111)
             .at32(4, 0x222222)
             .at16(8, 4)
             .at16(10, 1)
             .at16(12, 2)
             .at32(14, 0x333333)
             .at16(18, 3)
             .at16(20, 1)
             .bytes();

    f += str(QStringLiteral("/s/系統.wav")) + str(QStringLiteral("/s/reset.wav"));
    f += le16(0) + le16(-1) + le16(-1) + le16(0);
    f += str(QStringLiteral("/s/step.mp3")) + le16(42);
    f += str(QStringLiteral("/s/1.wav")) + str(QStringLiteral("/s/2.wav")) + str(QStringLiteral("/s/3.mid"));
    f += le16(0) + le16(-1) + le16(0) + le16(-1);
    f += str(QStringLiteral("/s/pre.wav")) + str(QStringLiteral("/s/p1.wav")) + str(QStringLiteral("/s/p2.wav"))
        + str(QStringLiteral("/s/p3.wav"));

    f +=
        le16(1) + str(QStringLiteral("/opt/券.4SP")) + le16(0) + le16(0) + le16(-1) + str(QStringLiteral("2008/04/01"));

    f += Block(22)
             .at16(0, 1)
             .at32(2, 1999)
             .at32(6, 2500)
             .at16(10, 1)
             .at16(12, 1)
             .at32(14, 15 * 700)
             .at32(18, static_cast<std::uint32_t>(-15))
             .bytes();
    f += Block(8).at32(0, 12345).at32(4, 0x7FFFFFFF).bytes();
    Block colours(68);
    // 17 colours of 4 bytes fill the 68 bytes; the last one, index 16, starts at 64.
    for (int i = 0; i < 17; ++i) {
        colours.at32(4 * i, s.CustomColors[i]);
    }
    f += colours.bytes();
    f += le16(30);
    Block cells(180);
    // 30 cells of three 16-bit values, 6 bytes a cell. Cell 6 starts at byte 30 and holds 1, 2 and
    // 105.
    for (int n = 1; n <= 30; ++n) {
        cells.at16(6 * (n - 1) + 0, (n - 1) % 4).at16(6 * (n - 1) + 2, (n - 1) % 3).at16(6 * (n - 1) + 4, n - 1 + 100);
    }
    f += cells.bytes();
    return f;
}

TEST(SettingsCodec, WritesEveryFieldAtItsPlace)
{
    const QByteArray expected = distinctFixture();
    const QByteArray written = SettingsCodec::encode(distinctSettings());
    // The sizes must agree first, or the loop below would index past the end of the shorter array.
    ASSERT_EQ(written.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(quint8(written[i]), quint8(expected[i])) << "byte " << i;
    }
}

TEST(SettingsCodec, ReadsEveryFieldFromItsPlace)
{
    Settings read;
    // The outcome is true when it carries a failure, so false here means that the bytes were read.
    ASSERT_FALSE(SettingsCodec::decode(distinctFixture(), read));
    EXPECT_EQ(read, distinctSettings());
}

TEST(SettingsCodec, StringsAreByteCountAndCodePage932)
{
    Settings s;
    s.Folders.FareDataFolder = QStringLiteral("C:\\Fare");
    s.Folders.BroadcastDataFolder = QStringLiteral("運賃");
    const QByteArray bytes = SettingsCodec::encode(s);
    // C:\Fare is 7 bytes behind a 2-byte count, so the next string starts at byte 9.
    EXPECT_EQ(bytes.left(9), QByteArray::fromHex("07 00 43 3A 5C 46 61 72 65"));
    EXPECT_EQ(bytes.mid(9, 6), QByteArray::fromHex("04 00 89 5E 92 C0"));
}

TEST(SettingsCodec, FileSizeIsFixedPartsPlusStringBytes)
{
    Settings s;
    EXPECT_EQ(SettingsCodec::encode(s).size(), SettingsCodec::EmptyStringsFileSize);
    s.Sound.StepSound3 = QStringLiteral("停留所.wav"); // 3 double-byte characters + 4
    s.TicketPreview.TicketFixedDate = QStringLiteral("2026/04/01");
    // The size for empty strings already includes their counts, so only the text adds to it: 10
    // bytes for the file name and 10 for the date.
    EXPECT_EQ(SettingsCodec::encode(s).size(), SettingsCodec::EmptyStringsFileSize + 10 + 10);
}

TEST(SettingsCodec, DefaultListsAreWrittenAsMinusOne)
{
    const QByteArray bytes = SettingsCodec::encode(Settings{});
    // Empty strings: folders 4, panel 34 + 6, digits 32, then the stop-name part.
    const int stopName = 4 + 40 + 32;
    EXPECT_EQ(bytes.mid(stopName + 8, 2), le16(-1)); // StopNameFontMode
    EXPECT_EQ(bytes.mid(stopName + 12, 2), le16(-1)); // NextPrefixMode
    EXPECT_EQ(bytes.mid(stopName + 18, 2), le16(-1)); // NextPrefixFontMode
}

TEST(SettingsCodec, CellCountIsWrittenAs30AndIgnoredOnReading)
{
    const QByteArray bytes = SettingsCodec::encode(distinctSettings());
    // Counted from the end, because the strings in front vary in length while the 180 bytes of
    // cells do not.
    const int countAt = bytes.size() - 180 - 2;
    EXPECT_EQ(bytes.mid(countAt, 2), le16(30));
    for (int count : {0, 5, 31, -1, 30000}) {
        QByteArray changed = bytes;
        changed.replace(countAt, 2, le16(count));
        Settings read;
        ASSERT_FALSE(SettingsCodec::decode(changed, read)) << count;
        EXPECT_EQ(read, distinctSettings()) << count;
    }
}

TEST(SettingsCodec, ShortFileFailsAndChangesNothing)
{
    const QByteArray bytes = SettingsCodec::encode(distinctSettings());
    // Cuts the file at each length from nothing to one byte short, so the end falls inside counts,
    // texts and numbers alike. The target must still equal a default record, which means decode
    // may not hand over a partly read one.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        Settings read;
        const SettingsOutcome failure = SettingsCodec::decode(bytes.left(length), read);
        ASSERT_TRUE(failure) << length;
        EXPECT_EQ(failure->number, SettingsError::InputPastEnd);
        EXPECT_EQ(read, Settings{}) << length;
    }
}

TEST(SettingsCodec, StringCountBeyondTheEndFails)
{
    QByteArray bytes = SettingsCodec::encode(Settings{});
    bytes.replace(0, 2, le16(1000)); // FareDataFolder claims 1000 bytes
    Settings read;
    EXPECT_TRUE(SettingsCodec::decode(bytes, read));
}

TEST(SettingsCodec, BytesAfterTheLastCellAreIgnored)
{
    Settings read;
    ASSERT_FALSE(SettingsCodec::decode(distinctFixture() + QByteArray("extra"), read));
    EXPECT_EQ(read, distinctSettings());
}

TEST(SettingsCodec, OverlongStringIsCutToWholeCharacters)
{
    Settings s;
    s.Folders.FareDataFolder = QString(40000, QChar(0x904B)); // 運: 80000 bytes
    const QByteArray bytes = SettingsCodec::encode(s);
    // Read as unsigned, since 65534 would be -2 as a signed 16-bit number. The largest count,
    // 65535, is odd and would split a two-byte character, so the text ends at 65534 bytes, which
    // is 32767 characters.
    const int count = qFromLittleEndian<quint16>(bytes.constData());
    EXPECT_EQ(count, 65534);
    Settings read;
    ASSERT_FALSE(SettingsCodec::decode(bytes, read));
    EXPECT_EQ(read.Folders.FareDataFolder, QString(32767, QChar(0x904B)));
}

} // namespace
} // namespace mireka
