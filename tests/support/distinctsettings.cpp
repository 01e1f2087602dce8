/*
 * Fills a whole Settings object with fixed values that mostly differ from their neighbours, so
 * that a field lost or exchanged on the way through a file or a dialog shows up in a comparison.
 * The argument picks between two sets for fields shown by check boxes, option buttons or lists:
 * numbers those controls can hold, or numbers unlike those nearby. The other fields are the same
 * in both sets, and each call gives the same result for the same argument.
 */
#include "support/distinctsettings.h"

namespace mireka::test {

Settings distinctSettings(DistinctNumbers numbers)
{
    const bool held = numbers == DistinctNumbers::ControlsHold;
    // The number of a check box, option button or list: what its control
    // holds, or one unlike the fields around it.
    const auto n = [held](int controlValue, int unique) { return qint16(held ? controlValue : unique); };

    Settings s;
    s.Folders = {QStringLiteral("/data/運賃"), QStringLiteral("/data/放送")};

    PanelSettings &p = s.Panel;
    p.TicketNumberAutoDisplay = 0;
    // Every byte of these three colours is different, so exchanged colour channels show up as well
    // as exchanged fields.
    p.TicketNumberColorOff = 0x010203;
    p.TicketNumberColorOn1 = 0x040506;
    p.TicketNumberColorOn2 = 0x070809;
    p.TicketNumberStyle = n(7, 11);
    p.TicketNumberZeroPad = 1;
    p.PanelAutoAssign = 0;
    p.PanelIndividual = -1;
    p.PanelOffBuiltIn = 0;
    p.PanelOffUser = -1;
    // For the controls, one of each pair is -1 and the other 0, with the choice reversed between
    // On1 and On2. Otherwise the four fields are 2, 3, 4 and 5.
    p.PanelOn1BuiltIn = n(-1, 2);
    p.PanelOn1User = n(0, 3);
    p.PanelOn2BuiltIn = n(0, 4);
    p.PanelOn2User = n(-1, 5);
    p.PanelOffPicture = QStringLiteral("/p/off.bmp");
    p.PanelOn1Picture = QStringLiteral("/p/on1.gif");
    p.PanelOn2Picture = QStringLiteral("/p/オン2.jpg");

    DigitSettings &d = s.Digits;
    d.DigitBackColor = 0x101010;
    d.DigitUnlitColor = 0x202020;
    d.DigitLitColor = 0x303030;
    // In the set not bound to controls these ten fields are 1 to 8, 149 and 29, no two alike.
    d.InfoStopOrderOn = 1;
    d.InfoStopOrderCell = n(29, 2);
    d.InfoStopOrderFromZero = n(1, 3);
    d.InfoTicketNumberOn = n(1, 4);
    d.InfoTicketNumberCell = 5;
    d.InfoRouteNumberOn = n(0, 6);
    d.InfoRouteNumberCell = 7;
    d.InfoColumnOn = n(1, 8);
    d.InfoColumnIndex = 149;
    d.InfoColumnCell = n(12, 29);

    StopNameSettings &t = s.StopName;
    t.StopNameBackColor = 0x111111;
    t.StopNameForeColor = 0x222222;
    t.StopNameFontMode = 4;
    t.StopNameBold = 1;
    t.NextPrefixMode = 2;
    t.NextPrefixColor = 0x333333;
    t.NextPrefixFontMode = 3;
    t.NextPrefixBold = 1;

    SoundSettings &o = s.Sound;
    o.RouteSetSound = QStringLiteral("/s/系統.wav");
    o.ResetSound = QStringLiteral("/s/reset.wav");
    o.StepSoundAlways = 0;
    o.StepSoundByColumn = -1;
    o.StepSoundSync = -1;
    o.StepSoundAsync = 0;
    o.StepSound = QStringLiteral("/s/step.mp3");
    o.StepSoundColumn = n(99, 42);
    o.StepSound1 = QStringLiteral("/s/1.wav");
    o.StepSound2 = QStringLiteral("/s/2.wav");
    o.StepSound3 = QStringLiteral("/s/3.mid");
    o.PreBroadcastSoundAlways = 0;
    o.PreBroadcastSoundByFlag = -1;
    o.PreBroadcastSoundSync = 0;
    o.PreBroadcastSoundAsync = -1;
    o.PreBroadcastSound = QStringLiteral("/s/pre.wav");
    o.PreBroadcastSound1 = QStringLiteral("/s/p1.wav");
    o.PreBroadcastSound2 = QStringLiteral("/s/p2.wav");
    o.PreBroadcastSound3 = QStringLiteral("/s/p3.wav");

    TicketPreviewSettings &k = s.TicketPreview;
    k.TicketPreviewOn = 1;
    k.TicketPluginPath = QStringLiteral("/opt/券.4SP");
    k.TicketDateEachPrint = 0;
    k.TicketDateAtRouteSet = 0;
    k.TicketDateFixed = -1;
    k.TicketFixedDate = QStringLiteral("2008/04/01");

    ControlPanelSettings &c = s.ControlPanel;
    c.InputMode = 1;
    c.ScrollSpeed = 1999;
    c.ScrollStartWait = 2500;
    c.LateNightFare = 1;
    c.TicketPreviewShown = 1;
    c.ControlPanelLeft = TwipsPerPixel * 700;
    // One pixel above the origin, so the sign has to survive.
    c.ControlPanelTop = -TwipsPerPixel;
    // The second number is the largest a signed 32-bit integer holds.
    s.Board = {12345, 0x7FFFFFFF};
    for (int i = 0; i < int(s.CustomColors.size()); ++i) {
        // The index goes into both the high and the low digits: entry 2 is 0x300002.
        s.CustomColors[std::size_t(i)] = 0x00100000u * std::uint32_t(i + 1) + std::uint32_t(i);
    }
    for (int i = 0; i < FareCellCount; ++i) {
        // The first two numbers repeat as a pair only after 12 cells, and the third is different
        // for each cell: cell 5 is 1, 2, 105.
        s.CellFormats[std::size_t(i)] = {qint16(i % 4), qint16(i % 3), qint16(i + 100)};
    }
    return s;
}

} // namespace mireka::test
