/*
 * Turns a backlight index into a board picture and a label colour. A table of member pointers maps
 * each index to its three settings fields, so one code path serves every state. The picture is
 * either the user's file or the board's built-in one, and the colour is set last, whatever became
 * of the picture.
 */
#include "backlightswitch.h"

#include "platform/colorref.h"

#include "board/panelpictureloader.h"
#include "platform/fileexists.h"

#include <array>

namespace mireka {

namespace {

// What each state reads from the settings.
struct BacklightState {
    qint16 PanelSettings::*userChosen;
    QString PanelSettings::*picturePath;
    ColorRef PanelSettings::*color;
};

// The row number is the backlight index, so the order must stay OFF, ON1, ON2.
const std::array<BacklightState, 3> kStates = {{
    {&PanelSettings::PanelOffUser, &PanelSettings::PanelOffPicture, &PanelSettings::TicketNumberColorOff},
    {&PanelSettings::PanelOn1User, &PanelSettings::PanelOn1Picture, &PanelSettings::TicketNumberColorOn1},
    {&PanelSettings::PanelOn2User, &PanelSettings::PanelOn2Picture, &PanelSettings::TicketNumberColorOn2},
}};

constexpr ColorRef kBlack = 0;

} // namespace

BacklightSwitch::BacklightSwitch(BacklightBoard &board, const SettingsSource &settings, ModalHost &host)
    : m_board(board)
    , m_settings(settings)
    , m_host(host)
{
}

void BacklightSwitch::selectBacklight(qint16 index)
{
    ColorRef color = kBlack;
    if (index >= 0 && index < qint16(kStates.size())) {
        const BacklightState &state = kStates[std::size_t(index)];
        // A copy, so picture and colour come from the same settings even if these change while a
        // message box is open.
        const PanelSettings panel = m_settings.current().Panel;
        color = panel.*state.color;
        // With index 2, PanelIndividual 1 and PanelOn2User -1 the path is PanelOn2Picture; with
        // either at 0, imgRes(2) is shown.
        if (panel.PanelIndividual != 0 && panel.*state.userChosen != 0) {
            const QString path = panel.*state.picturePath;
            if (FileExists(path)) {
                const PanelPictureLoad load = loadPanelPicture(path);
                if (load.errorCode == PanelPictureOk) {
                    m_board.setBoardPicture(load.image);
                } else {
                    m_host.messageBox(backlightErrorMessage(load, path, index));
                }
            }
        } else {
            m_board.setBoardPicture(m_board.imgRes(index));
        }
    }
    m_board.setTicketNumberColor(color);
}

} // namespace mireka
