#pragma once

#include "app/boardadapters.h"
#include "settings/options/optiontargets.h"
#include "settings/settings.h"
#include "settings/settingstargets.h"

#include <array>
#include <memory>

namespace mireka {

class Form1;
class frmCtl;
class frmOption;
class SoundPlayer;
class TicketPluginPage;

// The windows as the settings file and the options dialog reach them: the
// board's cells, labels, stop-name control and position, the control
// panel's settings and backlight, the options dialog's own record and the
// ticket plug-in page, and the sound player the options ask about the sound
// files chosen. Only forwards.
class WindowTargets : public SettingsTargets, public OptionTargets
{
public:
    WindowTargets(Form1 &board, frmCtl &panel, frmOption &options, TicketPluginPage *pluginPage, SoundPlayer &sound);
    ~WindowTargets() override;

    // Shared by both.
    DigitCellProperties &fareCell(int n) override;
    DigitCellProperties &clockCell(int i) override;
    StopNameProperties &stopName() override;

    // SettingsTargets
    void GetOptionInfo(Settings &settings) override;
    SettingsOutcome SetOptionInfo(const Settings &settings) override;
    void GetCtrlDataInfo(ControlPanelSettings &panel) override;
    SettingsOutcome SetCtrlDataInfo(const ControlPanelSettings &panel) override;
    void GetFormInfo(BoardPosition &board) override;
    void SetFormInfo(const BoardPosition &board) override;
    void SetProp() override;

    // OptionTargets
    void setTicketNumbersVisible(bool visible) override;
    void SeirikenNumSet(qint16 style, qint16 zeroPad) override;
    void setTicketNumberColor(ColorRef color) override;
    int SelectedBacklight() const override;
    void selectBacklight(int index) override;
    int SetPlgin(const QString &path) override;
    SoundFileProblem soundFileProblem(const QString &path) override;

private:
    Form1 &m_board;
    frmCtl &m_panel;
    frmOption &m_options;
    TicketPluginPage *m_pluginPage;
    SoundPlayer &m_sound;
    std::array<DigitCellAdapter, FareCellCount + 1> m_fareCells;
    std::array<DigitCellAdapter, 2> m_clockCells;
    std::unique_ptr<ChimeiPropertiesAdapter> m_stopName;
};

} // namespace mireka
