/*
 * Answers the settings questions of the run, the announcements, the panel sounds and the backlight
 * from the options dialog. Nothing is cached, so a change in the dialog shows at the next call,
 * and a caller that needs one steady value over several steps must keep its own copy. On/off
 * settings are turned into booleans here, while texts, numbers and colors pass through as they
 * are. The dialog must outlive this view.
 */
#include "app/optionsview.h"

#include "settings/options/frmoption.h"

namespace mireka {

QString OptionsView::FareDataFolder() const
{
    return m_options.FareDataFolder();
}

QString OptionsView::BroadcastDataFolder() const
{
    return m_options.BroadcastDataFolder();
}

QString OptionsView::RouteSetSound() const
{
    return m_options.RouteSetSound();
}

bool OptionsView::StepSoundAlways() const
{
    // Compared with 0 rather than 1, because an option button that is on reads -1 and a check box
    // 1: both must give true. The other boolean getters rely on the same test.
    return m_options.StepSoundAlways() != 0;
}

bool OptionsView::StepSoundByColumn() const
{
    return m_options.StepSoundByColumn() != 0;
}

QString OptionsView::StepSound() const
{
    return m_options.StepSound();
}

int OptionsView::StepSoundColumn() const
{
    // No offset or range check is applied, so the caller must cope with an index that fits no
    // column.
    return m_options.StepSoundColumn();
}

QString OptionsView::StepSound1() const
{
    return m_options.StepSound1();
}

QString OptionsView::StepSound2() const
{
    return m_options.StepSound2();
}

QString OptionsView::StepSound3() const
{
    return m_options.StepSound3();
}

bool OptionsView::StepSoundSync() const
{
    return m_options.StepSoundSync() != 0;
}

bool OptionsView::InfoStopOrderOn() const
{
    return m_options.InfoStopOrderOn() != 0;
}

int OptionsView::InfoStopOrderCell() const
{
    // The cell number is returned even while InfoStopOrderOn is false; the caller has to ask both.
    // The ticket number, route number and column settings are paired in the same way.
    return m_options.InfoStopOrderCell();
}

bool OptionsView::InfoStopOrderFromZero() const
{
    return m_options.InfoStopOrderFromZero() != 0;
}

bool OptionsView::InfoTicketNumberOn() const
{
    return m_options.InfoTicketNumberOn() != 0;
}

int OptionsView::InfoTicketNumberCell() const
{
    return m_options.InfoTicketNumberCell();
}

bool OptionsView::InfoRouteNumberOn() const
{
    return m_options.InfoRouteNumberOn() != 0;
}

int OptionsView::InfoRouteNumberCell() const
{
    return m_options.InfoRouteNumberCell();
}

bool OptionsView::InfoColumnOn() const
{
    return m_options.InfoColumnOn() != 0;
}

int OptionsView::InfoColumnIndex() const
{
    return m_options.InfoColumnIndex();
}

int OptionsView::InfoColumnCell() const
{
    return m_options.InfoColumnCell();
}

bool OptionsView::TicketDateEachPrint() const
{
    // The three date choices are read independently. Nothing here ensures that exactly one of them
    // is true.
    return m_options.TicketDateEachPrint() != 0;
}

bool OptionsView::TicketDateAtRouteSet() const
{
    return m_options.TicketDateAtRouteSet() != 0;
}

bool OptionsView::TicketDateFixed() const
{
    return m_options.TicketDateFixed() != 0;
}

QString OptionsView::TicketFixedDate() const
{
    return m_options.TicketFixedDate();
}

bool OptionsView::TicketPreviewOn() const
{
    return m_options.TicketPreviewOn() != 0;
}

QString OptionsView::TicketPluginPath() const
{
    return m_options.TicketPluginPath();
}

int OptionsView::NextPrefixMode() const
{
    // Stays a number, as it selects among modes and is not an on/off setting.
    return m_options.NextPrefixMode();
}

QString OptionsView::ResetSound() const
{
    return m_options.ResetSound();
}

bool OptionsView::PreBroadcastSoundAlways() const
{
    return m_options.PreBroadcastSoundAlways() != 0;
}

bool OptionsView::PreBroadcastSoundSync() const
{
    return m_options.PreBroadcastSoundSync() != 0;
}

QString OptionsView::PreBroadcastSound() const
{
    return m_options.PreBroadcastSound();
}

QString OptionsView::PreBroadcastSound1() const
{
    return m_options.PreBroadcastSound1();
}

QString OptionsView::PreBroadcastSound2() const
{
    return m_options.PreBroadcastSound2();
}

QString OptionsView::PreBroadcastSound3() const
{
    return m_options.PreBroadcastSound3();
}

qint16 OptionsView::PanelIndividual() const
{
    // The four qint16 panel settings are not reduced to booleans: the backlight gets the dialog's
    // own number, sign included.
    return m_options.PanelIndividual();
}

qint16 OptionsView::PanelOffUser() const
{
    return m_options.PanelOffUser();
}

qint16 OptionsView::PanelOn1User() const
{
    return m_options.PanelOn1User();
}

qint16 OptionsView::PanelOn2User() const
{
    return m_options.PanelOn2User();
}

QString OptionsView::PanelOffPicture() const
{
    return m_options.PanelOffPicture();
}

QString OptionsView::PanelOn1Picture() const
{
    return m_options.PanelOn1Picture();
}

QString OptionsView::PanelOn2Picture() const
{
    return m_options.PanelOn2Picture();
}

std::uint32_t OptionsView::TicketNumberColorOff() const
{
    // The color is handed on as the dialog packs it, with no reordering of its channels.
    return m_options.TicketNumberColorOff();
}

std::uint32_t OptionsView::TicketNumberColorOn1() const
{
    return m_options.TicketNumberColorOn1();
}

std::uint32_t OptionsView::TicketNumberColorOn2() const
{
    return m_options.TicketNumberColorOn2();
}

} // namespace mireka
