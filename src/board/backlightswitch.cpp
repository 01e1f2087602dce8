#include "backlightswitch.h"

#include "reslib/fileexists.h"
#include "board/panelpictureloader.h"

#include <array>

namespace mireka {

namespace {

// What each state reads from the settings.
struct BacklightState {
    qint16 (BacklightSettings::*userChosen)() const;
    QString (BacklightSettings::*picturePath)() const;
    std::uint32_t (BacklightSettings::*color)() const;
};

const std::array<BacklightState, 3> kStates = {{
    {&BacklightSettings::PanelOffUser, &BacklightSettings::PanelOffPicture, &BacklightSettings::TicketNumberColorOff},
    {&BacklightSettings::PanelOn1User, &BacklightSettings::PanelOn1Picture, &BacklightSettings::TicketNumberColorOn1},
    {&BacklightSettings::PanelOn2User, &BacklightSettings::PanelOn2Picture, &BacklightSettings::TicketNumberColorOn2},
}};

constexpr std::uint32_t kBlack = 0;

} // namespace

BacklightSwitch::BacklightSwitch(BacklightBoard &board, const BacklightSettings &settings, ModalHost &host)
    : m_board(board)
    , m_settings(settings)
    , m_host(host)
{
}

void BacklightSwitch::Option4_Click(qint16 index)
{
    std::uint32_t color = kBlack;
    if (index >= 0 && index < qint16(kStates.size())) {
        const BacklightState &state = kStates[std::size_t(index)];
        color = (m_settings.*state.color)();
        if (m_settings.PanelIndividual() != 0 && (m_settings.*state.userChosen)() != 0) {
            const QString path = (m_settings.*state.picturePath)();
            if (FileExists(path)) {
                const PanelPictureLoad load = loadPanelPicture(path);
                if (load.errorCode == PanelPictureOk) {
                    m_board.setBoardPicture(load.image);
                } else {
                    m_host.messageBox(backlightErrorMessage(load.errorCode));
                }
            }
        } else {
            m_board.setBoardPicture(m_board.imgRes(index));
        }
    }
    m_board.setTicketNumberColor(color);
}

} // namespace mireka
