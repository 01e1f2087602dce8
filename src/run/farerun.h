#pragma once

#include "run/broadcastloader.h"
#include "run/clockcells.h"
#include "run/direction.h"
#include "run/farecells.h"
#include "run/runpanel.h"
#include "run/runsound.h"
#include "run/stopnamedisplay.h"
#include "run/stoprequest.h"
#include "run/ticketdrawer.h"
#include "settings/settingssource.h"

#include <QString>

#include <functional>
#include <memory>

namespace mireka {

class Clock;
class FareTable;
class ModalHost;
struct RunState;

// The run of the fare board: the route setting, showing a stop (DispData),
// stepping and the display clear of the control panel, with no window of its
// own. The control panel's buttons call these verbs; the board's cells and stop-name display, the clock cells, the
// sound player, the announcements, the ticket preview and the settings come
// in through their interfaces (one left unset is a silent stand-in). The
// table and the state are the application's; this object only drives them.
class FareRun
{
public:
    FareRun(FareTable &table, RunState &state, Clock &clock, ModalHost &modal);
    ~FareRun();

    FareRun(const FareRun &) = delete;
    FareRun &operator=(const FareRun &) = delete;

    void setFareCells(FareCells *cells);
    void setStopNameDisplay(StopNameDisplay *display);
    void setClockCells(ClockCells *clockCells);
    void setPanel(RunPanel *panel);
    void setSound(RunSound *sound);
    void setBroadcastLoader(BroadcastLoader *loader);
    void setTicketDrawer(TicketDrawer *drawer);
    void setSettings(const SettingsSource *settings);
    // The passenger's bell, whose lamp every step, route setting and
    // display clear puts out; null: none.
    void setStopRequest(StopRequest *stopRequest) { m_stopRequest = stopRequest; }
    // Told the route number of every route setting that is made (the
    // recent routes of the route list); none by default.
    void setRouteSetListener(std::function<void(const QString &routeNumber)> listener)
    {
        m_routeSet = std::move(listener);
    }

    // Route setting ("リセット"): the route and section from the digit lists
    // or from the ten-key pad.
    void routeSetting(RouteInput input);
    // One step, forward "データ送り" or back "データ戻し"; at either end of the
    // data nothing happens. Also called directly by the announcement buttons.
    void step(Direction direction);
    // Display clear "表示消去": pressed blanks and locks, released restores.
    void displayClear(bool pressed);
    // Shows row n (1..301) of the fare table on the board.
    void DispData(qint16 n);

    const FareTable &table() const { return m_table; }
    const RunState &state() const { return m_state; }

    // The text shown on the stop-name display during a route setting.
    static inline const QString RouteSetText = QStringLiteral("系統設定");
    // Channels of the route-setting and the step sound.
    static inline const QString RouteSetChannel = QStringLiteral("S1");
    static inline const QString StepChannel = QStringLiteral("S2");
    // The lamp test's length.
    static constexpr int LampTestMs = 3000;

private:
    struct NullHosts;

    void runRouteSetting(RouteInput input);
    void runStep(Direction direction);
    void runDisplayClear(bool pressed);
    void dispData(int n);
    void setInfoDigits(int n, const DigitSettings &settings);
    void drawTicket(int n, const TicketPreviewSettings &settings);
    // mode: the next-stop prefix mode (NextPrefixMode).
    void showStopName(int n, qint16 mode);
    void setCell(int index, int value);
    void clearStopRequest();
    // Runs body; a failure inside shows its description (OK button only).
    void guarded(const std::function<void()> &body);

    FareTable &m_table;
    RunState &m_state;
    Clock &m_clock;
    ModalHost &m_modal;
    std::unique_ptr<NullHosts> m_null;
    FareCells *m_cells;
    StopNameDisplay *m_stopName;
    ClockCells *m_clockCells;
    RunPanel *m_panel;
    RunSound *m_sound;
    BroadcastLoader *m_broadcast;
    TicketDrawer *m_ticket;
    const SettingsSource *m_settings;
    StopRequest *m_stopRequest = nullptr;
    std::function<void(const QString &)> m_routeSet;
};

} // namespace mireka
