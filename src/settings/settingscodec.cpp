/*
 * Turns a Settings record into the bytes of the settings file and back. One template, walk(),
 * visits the fields in file order and passes each to an Io object: a Writer appends it to a
 * buffer, a Reader fills it from the bytes and moves its position on. Nothing in the bytes names a
 * field, so its place depends on the sizes of all those before it. The Reader remembers a short
 * read, and decode() checks for it once, after the walk.
 */
#include "settings/settingscodec.h"

#include "platform/colorref.h"

#include "reslib/cp932.h"

#include <QtEndian>

namespace mireka {

namespace {

// The file's field list, once: every part's fields in file order. Both
// directions walk it, so the writer and the reader cannot drift apart.
template<typename Io>
void walk(Settings &s, Io &io)
{
    // Adding, removing, moving or retyping a line in this function changes the file format: files
    // written before would be read with values shifted into the wrong fields.
    FolderSettings &f = s.Folders;
    io.str(f.FareDataFolder);
    io.str(f.BroadcastDataFolder);

    PanelSettings &p = s.Panel;
    io.i16(p.TicketNumberAutoDisplay);
    io.u32(p.TicketNumberColorOff);
    io.u32(p.TicketNumberColorOn1);
    io.u32(p.TicketNumberColorOn2);
    io.i16(p.TicketNumberStyle);
    io.i16(p.TicketNumberZeroPad);
    io.i16(p.PanelAutoAssign);
    io.i16(p.PanelIndividual);
    io.i16(p.PanelOffBuiltIn);
    io.i16(p.PanelOffUser);
    io.i16(p.PanelOn1BuiltIn);
    io.i16(p.PanelOn1User);
    io.i16(p.PanelOn2BuiltIn);
    io.i16(p.PanelOn2User);
    io.str(p.PanelOffPicture);
    io.str(p.PanelOn1Picture);
    io.str(p.PanelOn2Picture);

    DigitSettings &d = s.Digits;
    io.u32(d.DigitBackColor);
    io.u32(d.DigitUnlitColor);
    io.u32(d.DigitLitColor);
    io.i16(d.InfoStopOrderOn);
    io.i16(d.InfoStopOrderCell);
    io.i16(d.InfoStopOrderFromZero);
    io.i16(d.InfoTicketNumberOn);
    io.i16(d.InfoTicketNumberCell);
    io.i16(d.InfoRouteNumberOn);
    io.i16(d.InfoRouteNumberCell);
    io.i16(d.InfoColumnOn);
    io.i16(d.InfoColumnIndex);
    io.i16(d.InfoColumnCell);

    StopNameSettings &n = s.StopName;
    io.u32(n.StopNameBackColor);
    io.u32(n.StopNameForeColor);
    io.i16(n.StopNameFontMode);
    io.i16(n.StopNameBold);
    io.i16(n.NextPrefixMode);
    io.u32(n.NextPrefixColor);
    io.i16(n.NextPrefixFontMode);
    io.i16(n.NextPrefixBold);

    SoundSettings &o = s.Sound;
    io.str(o.RouteSetSound);
    io.str(o.ResetSound);
    io.i16(o.StepSoundAlways);
    io.i16(o.StepSoundByColumn);
    io.i16(o.StepSoundSync);
    io.i16(o.StepSoundAsync);
    io.str(o.StepSound);
    io.i16(o.StepSoundColumn);
    io.str(o.StepSound1);
    io.str(o.StepSound2);
    io.str(o.StepSound3);
    io.i16(o.PreBroadcastSoundAlways);
    io.i16(o.PreBroadcastSoundByFlag);
    io.i16(o.PreBroadcastSoundSync);
    io.i16(o.PreBroadcastSoundAsync);
    io.str(o.PreBroadcastSound);
    io.str(o.PreBroadcastSound1);
    io.str(o.PreBroadcastSound2);
    io.str(o.PreBroadcastSound3);

    TicketPreviewSettings &t = s.TicketPreview;
    io.i16(t.TicketPreviewOn);
    io.str(t.TicketPluginPath);
    io.i16(t.TicketDateEachPrint);
    io.i16(t.TicketDateAtRouteSet);
    io.i16(t.TicketDateFixed);
    io.str(t.TicketFixedDate);

    ControlPanelSettings &c = s.ControlPanel;
    io.i16(c.InputMode);
    io.i32(c.ScrollSpeed);
    io.i32(c.ScrollStartWait);
    io.i16(c.LateNightFare);
    io.i16(c.TicketPreviewShown);
    io.i32(c.ControlPanelLeft);
    io.i32(c.ControlPanelTop);

    io.i32(s.Board.BoardLeft);
    io.i32(s.Board.BoardTop);

    for (ColorRef &colour : s.CustomColors) {
        io.u32(colour);
    }

    io.cellCount();

    for (CellFormat &cell : s.CellFormats) {
        io.i16(cell.Shift);
        io.i16(cell.ZeroMode);
        io.i16(cell.FillZero);
    }
}

// A lead byte of a double-byte code page 932 character.
bool isLeadByte(quint8 b)
{
    // 0xA1 to 0xDF lie between the two ranges: they are half-width katakana, one byte each.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The bytes of text, cut to whole characters so that they fit a 16-bit count.
QByteArray stringBytes(const QString &text)
{
    QByteArray bytes = cp932::fromUnicode(text);
    if (bytes.size() <= SettingsCodec::MaxStringBytes) {
        return bytes;
    }
    qsizetype end = 0;
    // Walks from the front, because a trail byte can have a lead byte's value, so the last byte
    // alone doesn't tell where a character starts. With 65534 bytes kept and a double-byte
    // character following, next is 65536, over the limit of 65535, and the cut falls at 65534. The
    // index stays in range, since end never exceeds the limit and bytes is longer than that.
    while (true) {
        const qsizetype next = end + (isLeadByte(quint8(bytes[end])) ? 2 : 1);
        if (next > SettingsCodec::MaxStringBytes) {
            break;
        }
        end = next;
    }
    bytes.truncate(end);
    return bytes;
}

class Writer
{
public:
    QByteArray out;

    void i16(qint16 v) { put<qint16>(v); }
    void i32(qint32 v) { put<qint32>(v); }
    void u32(std::uint32_t v) { put<quint32>(v); }
    void str(const QString &text)
    {
        const QByteArray bytes = stringBytes(text);
        put<quint16>(static_cast<quint16>(bytes.size()));
        out.append(bytes);
    }
    void cellCount() { put<qint16>(FareCellCount); }

private:
    template<typename T>
    void put(T v)
    {
        char b[sizeof(T)];
        // Low byte first on every machine: 30 becomes 1E 00, and -1 becomes FF FF.
        qToLittleEndian<T>(v, b);
        out.append(b, sizeof(T));
    }
};

// Holds a reference to the bytes, not a copy, so they must outlive it.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool ok() const { return m_ok; }

    void i16(qint16 &v) { get<qint16>(v); }
    void i32(qint32 &v) { get<qint32>(v); }
    void u32(std::uint32_t &v)
    {
        // On a short read the colour becomes 0, while fields of the other types keep their value;
        // decode() then drops the whole record.
        quint32 raw = 0;
        get<quint32>(raw);
        v = raw;
    }
    void str(QString &text)
    {
        quint16 count = 0;
        get<quint16>(count);
        if (!take(count)) {
            return;
        }
        // take() has already moved past the text, so it starts count bytes back. A count of 0
        // gives an empty string.
        text = cp932::toUnicode(m_bytes.mid(m_pos - count, count));
    }
    void cellCount()
    {
        qint16 ignored = 0;
        get<qint16>(ignored);
    }

private:
    bool take(qsizetype n)
    {
        // Once a read fails, all later ones fail too; otherwise a smaller field could still fit in
        // the leftover bytes and be filled from the wrong place. m_pos never passes the end, so
        // the subtraction can't go below zero.
        if (!m_ok || m_bytes.size() - m_pos < n) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    template<typename T>
    void get(T &v)
    {
        if (take(sizeof(T))) {
            v = qFromLittleEndian<T>(m_bytes.constData() + m_pos - sizeof(T));
        }
    }

    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace

QByteArray SettingsCodec::encode(const Settings &settings)
{
    Settings copy = settings; // walk() takes fields by reference for both directions
    Writer writer;
    walk(copy, writer);
    return writer.out;
}

SettingsOutcome SettingsCodec::decode(const QByteArray &bytes, Settings &settings)
{
    Settings read = settings;
    Reader reader(bytes);
    walk(read, reader);
    if (!reader.ok()) {
        return SettingsFailure{SettingsError::InputPastEnd,
                               QStringLiteral("設定ファイルが途中で終わっています。(%1 バイト)").arg(bytes.size())};
    }
    settings = read;
    return std::nullopt;
}

} // namespace mireka
