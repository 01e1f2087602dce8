/*
 * Joins the settings file and the options dialog to the windows through two interfaces, so neither
 * has to know the window classes. Most calls pass straight to the board, the control panel, the
 * options dialog or the sound player. The fare, clock and stop-name cells go through adapters
 * instead, bound once in the constructor and handed out by reference. The windows and the player
 * are not owned and must outlive this object, while the adapters live and die with it.
 */
#include "app/windowtargets.h"

#include "board/form1.h"
#include "run/panel/frmctl.h"
#include "settings/options/frmoption.h"
#include "sound/soundplayer.h"
#include "ticket/ticketpluginpage.h"

namespace mireka {

// board must already have its cells and its stop-name control, since ChimeiCtl() is dereferenced
// here. pluginPage alone may be null.
WindowTargets::WindowTargets(Form1 &board, frmCtl &panel, frmOption &options, TicketPluginPage *pluginPage,
                             SoundPlayer &sound)
    : m_board(board)
    , m_panel(panel)
    , m_options(options)
    , m_pluginPage(pluginPage)
    , m_sound(sound)
    , m_stopName(std::make_unique<ChimeiPropertiesAdapter>(*board.ChimeiCtl()))
{
    // The end is inclusive: cell 0 counts too, which is why the array holds FareCellCount + 1
    // adapters.
    for (int n = 0; n <= FareCellCount; ++n) {
        m_fareCells[n].setCell(board.Degit(n));
    }
    for (int i = 0; i < 2; ++i) {
        m_clockCells[i].setCell(board.TimeDegit(i));
    }
}

WindowTargets::~WindowTargets() = default;

DigitCellProperties &WindowTargets::fareCell(int n)
{
    // at() throws std::out_of_range outside 0 to FareCellCount; a negative n turns into a huge
    // index and throws as well.
    return m_fareCells.at(n);
}

DigitCellProperties &WindowTargets::clockCell(int i)
{
    return m_clockCells.at(i);
}

StopNameProperties &WindowTargets::stopName()
{
    return *m_stopName;
}

void WindowTargets::GetOptionInfo(Settings &settings)
{
    m_options.GetOptionInfo(settings);
}

SettingsOutcome WindowTargets::SetOptionInfo(const Settings &settings)
{
    return m_options.SetOptionInfo(settings);
}

void WindowTargets::GetCtrlDataInfo(ControlPanelSettings &panel)
{
    m_panel.GetCtrlDataInfo(panel);
}

SettingsOutcome WindowTargets::SetCtrlDataInfo(const ControlPanelSettings &panel)
{
    return m_panel.SetCtrlDataInfo(panel);
}

void WindowTargets::GetFormInfo(BoardPosition &board)
{
    m_board.GetFormInfo(board);
}

void WindowTargets::SetFormInfo(const BoardPosition &board)
{
    m_board.SetFormInfo(board);
}

void WindowTargets::SetProp()
{
    m_options.SetProp();
}

void WindowTargets::setTicketNumbersVisible(bool visible)
{
    m_board.setTicketNumbersVisible(visible);
}

void WindowTargets::SeirikenNumSet(qint16 style, qint16 zeroPad)
{
    m_board.SeirikenNumSet(style, zeroPad);
}

void WindowTargets::setTicketNumberColor(ColorRef color)
{
    m_board.setTicketNumberColor(color);
}

int WindowTargets::SelectedBacklight() const
{
    return m_panel.SelectedBacklight();
}

void WindowTargets::selectBacklight(int index)
{
    m_panel.selectBacklight(index);
}

int WindowTargets::SetPlgin(const QString &path)
{
    // Without a plug-in page the path is ignored and the result is 0.
    return m_pluginPage ? m_pluginPage->SetPlgin(path) : 0;
}

SoundFileProblem WindowTargets::soundFileProblem(const QString &path)
{
    return m_sound.fileProblem(path);
}

} // namespace mireka
