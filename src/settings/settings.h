#pragma once

#include "platform/colorref.h"
#include "platform/modalhost.h"

#include <QString>

#include <array>
#include <cstdint>

// The persisted settings, in the eleven parts of the settings file, in file
// order. The live values are held by the controls that edit them (mostly on
// frmOption); these records are the form in which they are handed out to
// readers (SettingsSource) and written to and read from the settings file.
// Each default is the value its control holds when no settings file exists,
// and is written only here.
//
// Types: a check box is 0 or 1; an option button -1 (selected) or 0; a list
// its 0-based index, -1 for none; a colour 0x00BBGGRR; a window position
// integer twips (15 twips = 1 px).
namespace mireka {

// Window positions are kept in twips, 15 to a pixel.
inline constexpr int TwipsPerPixel = 15;

struct FolderSettings {
    QString FareDataFolder; // Text2(0)
    QString BroadcastDataFolder; // Text2(1)

    bool operator==(const FolderSettings &) const = default;
};

struct PanelSettings {
    qint16 TicketNumberAutoDisplay = 1; // Check1
    ColorRef TicketNumberColorOff = 0xFFFFFF; // Command5(0)
    ColorRef TicketNumberColorOn1 = 0xC0FFC0; // Command5(1)
    ColorRef TicketNumberColorOn2 = 0xC0FFC0; // Command5(2)
    qint16 TicketNumberStyle = 0; // Combo2
    qint16 TicketNumberZeroPad = 0; // Check2
    qint16 PanelAutoAssign = -1; // Option3(0)
    qint16 PanelIndividual = 0; // Option3(1)
    qint16 PanelOffBuiltIn = -1; // Option3(7)
    qint16 PanelOffUser = 0; // Option3(6)
    qint16 PanelOn1BuiltIn = -1; // Option3(3)
    qint16 PanelOn1User = 0; // Option3(2)
    qint16 PanelOn2BuiltIn = -1; // Option3(4)
    qint16 PanelOn2User = 0; // Option3(5)
    QString PanelOffPicture; // txtSelectPanel(0)
    QString PanelOn1Picture; // txtSelectPanel(1)
    QString PanelOn2Picture; // txtSelectPanel(2)

    bool operator==(const PanelSettings &) const = default;
};

struct DigitSettings {
    ColorRef DigitBackColor = 0x808080; // Command8(0)
    ColorRef DigitUnlitColor = 0x969696; // Command8(1)
    ColorRef DigitLitColor = 0x72D2F8; // Command8(2)
    qint16 InfoStopOrderOn = 0; // Check3(0)
    qint16 InfoStopOrderCell = 0; // Combo4(0), cell 1
    qint16 InfoStopOrderFromZero = 0; // Check3(4)
    qint16 InfoTicketNumberOn = 0; // Check3(1)
    qint16 InfoTicketNumberCell = 0; // Combo4(1)
    qint16 InfoRouteNumberOn = 0; // Check3(2)
    qint16 InfoRouteNumberCell = 0; // Combo4(2)
    qint16 InfoColumnOn = 0; // Check3(3)
    qint16 InfoColumnIndex = 0; // Combo4(4), column 1
    qint16 InfoColumnCell = 0; // Combo4(3)

    bool operator==(const DigitSettings &) const = default;
};

struct StopNameSettings {
    ColorRef StopNameBackColor = 0x808080; // Command9(0)
    ColorRef StopNameForeColor = 0x00FFFF; // Command9(1)
    qint16 StopNameFontMode = -1; // Combo3
    qint16 StopNameBold = 0; // Check4
    qint16 NextPrefixMode = -1; // Combo6
    ColorRef NextPrefixColor = 0x00FFFF; // Command9(2)
    qint16 NextPrefixFontMode = -1; // Combo5
    qint16 NextPrefixBold = 0; // Check5

    bool operator==(const StopNameSettings &) const = default;
};

struct SoundSettings {
    QString RouteSetSound; // txtSelectSound(0)
    QString ResetSound; // txtSelectSound(1)
    qint16 StepSoundAlways = -1; // Option2(0)
    qint16 StepSoundByColumn = 0; // Option2(1)
    qint16 StepSoundSync = 0; // Option6(0)
    qint16 StepSoundAsync = -1; // Option6(1)
    QString StepSound; // txtSelectSound(7)
    qint16 StepSoundColumn = 0; // Combo1, column 1
    QString StepSound1; // txtSelectSound(8)
    QString StepSound2; // txtSelectSound(9)
    QString StepSound3; // txtSelectSound(10)
    qint16 PreBroadcastSoundAlways = -1; // Option2(2)
    qint16 PreBroadcastSoundByFlag = 0; // Option2(3)
    qint16 PreBroadcastSoundSync = -1; // Option7(0)
    qint16 PreBroadcastSoundAsync = 0; // Option7(1)
    QString PreBroadcastSound; // txtSelectSound(3)
    QString PreBroadcastSound1; // txtSelectSound(4)
    QString PreBroadcastSound2; // txtSelectSound(5)
    QString PreBroadcastSound3; // txtSelectSound(6)

    bool operator==(const SoundSettings &) const = default;
};

struct TicketPreviewSettings {
    qint16 TicketPreviewOn = 0; // chkUseSeiriPrev
    QString TicketPluginPath; // txtSeiriPlgDir
    qint16 TicketDateEachPrint = -1; // Option4(0) of frmOption
    qint16 TicketDateAtRouteSet = 0; // Option4(1)
    qint16 TicketDateFixed = 0; // Option4(2)
    // Caption of Label10; the dialog sets it to the current date
    // ("yyyy/mm/dd") when it loads, so the record's default is empty.
    QString TicketFixedDate;

    bool operator==(const TicketPreviewSettings &) const = default;
};

// Controls on the control panel frmCtl.
struct ControlPanelSettings {
    qint16 InputMode = 0; // 0: digit-list frame at the back, 1: ten-key frame at the back
    qint32 ScrollSpeed = 1; // HScroll1(0)
    qint32 ScrollStartWait = 0; // HScroll1(1)
    qint16 LateNightFare = 0; // Check2 of frmCtl
    qint16 TicketPreviewShown = 0; // Check4 of frmCtl
    qint32 ControlPanelLeft = 0; // twips; set by start-up
    qint32 ControlPanelTop = 0; // twips; set by start-up

    bool operator==(const ControlPanelSettings &) const = default;
};

// The board window Form1.
struct BoardPosition {
    qint32 BoardLeft = 0; // twips
    qint32 BoardTop = 0; // twips

    bool operator==(const BoardPosition &) const = default;
};

// The per-cell format of one fare cell Degit(n).
struct CellFormat {
    qint16 Shift = 0;
    qint16 ZeroMode = 0;
    qint16 FillZero = 0;

    bool operator==(const CellFormat &) const = default;
};

inline constexpr int FareCellCount = 30;
inline constexpr int ClockCellCount = 2;

struct Settings {
    FolderSettings Folders;
    PanelSettings Panel;
    DigitSettings Digits;
    StopNameSettings StopName;
    SoundSettings Sound;
    TicketPreviewSettings TicketPreview;
    ControlPanelSettings ControlPanel;
    BoardPosition Board;
    // The colour chooser's custom slots, shared by every colour button of the
    // options dialog; the chooser reads and updates them in place.
    mireka::CustomColors CustomColors{};
    // The cell count is not kept: it is always written as 30 and ignored on
    // reading. Entry n - 1 belongs to Degit(n).
    std::array<CellFormat, FareCellCount> CellFormats{};

    bool operator==(const Settings &) const = default;
};

} // namespace mireka
