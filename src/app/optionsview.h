#pragma once

#include "board/backlightswitch.h"
#include "run/panel/panelsoundsettings.h"
#include "run/runsettings.h"
#include "sound/announcementsettings.h"

namespace mireka {

class frmOption;

// The settings as the run, the announcements and the backlight read them:
// each getter reads the options dialog's control at the moment of the call,
// so the dialog stays the one live copy. Check boxes (0/1) and option buttons
// (-1/0) become booleans; list indexes are passed through.
class OptionsView : public RunSettings, public PanelSoundSettings, public AnnouncementSettings, public BacklightSettings
{
public:
    explicit OptionsView(const frmOption &options) : m_options(options) {}

    // RunSettings
    QString FareDataFolder() const override;
    QString BroadcastDataFolder() const override;
    QString RouteSetSound() const override;
    bool StepSoundAlways() const override;
    bool StepSoundByColumn() const override;
    QString StepSound() const override;
    int StepSoundColumn() const override;
    QString StepSound1() const override;
    QString StepSound2() const override;
    QString StepSound3() const override;
    bool StepSoundSync() const override;
    bool InfoStopOrderOn() const override;
    int InfoStopOrderCell() const override;
    bool InfoStopOrderFromZero() const override;
    bool InfoTicketNumberOn() const override;
    int InfoTicketNumberCell() const override;
    bool InfoRouteNumberOn() const override;
    int InfoRouteNumberCell() const override;
    bool InfoColumnOn() const override;
    int InfoColumnIndex() const override;
    int InfoColumnCell() const override;
    bool TicketDateEachPrint() const override;
    bool TicketDateAtRouteSet() const override;
    bool TicketDateFixed() const override;
    QString TicketFixedDate() const override;
    bool TicketPreviewOn() const override;
    QString TicketPluginPath() const override;
    int NextPrefixMode() const override;

    // PanelSoundSettings (RouteSetSound as above)
    QString ResetSound() const override;

    // AnnouncementSettings
    bool PreBroadcastSoundAlways() const override;
    bool PreBroadcastSoundSync() const override;
    QString PreBroadcastSound() const override;
    QString PreBroadcastSound1() const override;
    QString PreBroadcastSound2() const override;
    QString PreBroadcastSound3() const override;

    // BacklightSettings
    qint16 PanelIndividual() const override;
    qint16 PanelOffUser() const override;
    qint16 PanelOn1User() const override;
    qint16 PanelOn2User() const override;
    QString PanelOffPicture() const override;
    QString PanelOn1Picture() const override;
    QString PanelOn2Picture() const override;
    std::uint32_t TicketNumberColorOff() const override;
    std::uint32_t TicketNumberColorOn1() const override;
    std::uint32_t TicketNumberColorOn2() const override;

private:
    const frmOption &m_options;
};

} // namespace mireka
