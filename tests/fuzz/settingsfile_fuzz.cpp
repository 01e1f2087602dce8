// Fuzzes the settings file's byte form: any bytes must decode without a fault
// of memory or arithmetic; a decode that fails must leave the record as it
// was; what decodes must encode to a file that decodes again and encodes to
// the very same bytes (the text of a string may change once, as bytes that
// are not code page 932 come back as '?', but never again), with every
// number kept.
#include "settings/settingscodec.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace mireka;

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// A record unlike the defaults in every part, so that a failed decode that
// wrote anything into it shows.
Settings marked()
{
    Settings s;
    s.Folders.FareDataFolder = QStringLiteral("前の値");
    s.Panel.TicketNumberStyle = 7;
    s.Panel.PanelOn2Picture = QStringLiteral("/x/on2.bmp");
    s.Digits.InfoColumnCell = 12;
    s.StopName.NextPrefixBold = 1;
    s.Sound.PreBroadcastSound3 = QStringLiteral("音.wav");
    s.TicketPreview.TicketFixedDate = QStringLiteral("2001/02/03");
    s.ControlPanel.ControlPanelTop = -15;
    s.Board.BoardLeft = 4500;
    s.CustomColors[16] = 0x00010203;
    s.CellFormats[29].FillZero = 2;
    return s;
}

// The parts without strings come back exactly.
bool sameNumbers(const Settings &a, const Settings &b)
{
    return a.Digits == b.Digits && a.StopName == b.StopName && a.ControlPanel == b.ControlPanel && a.Board == b.Board
        && a.CustomColors == b.CustomColors && a.CellFormats == b.CellFormats;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    static const Settings before = marked();

    Settings decoded = before;
    if (const SettingsOutcome failure = SettingsCodec::decode(bytes, decoded)) {
        require(failure->number == SettingsError::InputPastEnd);
        require(decoded == before);
        return 0;
    }
    require(bytes.size() >= SettingsCodec::EmptyStringsFileSize);

    const QByteArray once = SettingsCodec::encode(decoded);
    require(once.size() >= SettingsCodec::EmptyStringsFileSize);
    require(once.size() <= bytes.size()); // nothing grows; bytes after the last cell are dropped

    Settings again;
    require(!SettingsCodec::decode(once, again));
    require(sameNumbers(again, decoded));
    require(SettingsCodec::encode(again) == once);
    return 0;
}
