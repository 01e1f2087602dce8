#include "farerun.h"

#include "platform/clock.h"
#include "run/failuremessage.h"
#include "run/farefile.h"
#include "run/faretable.h"
#include "run/routeentry.h"
#include "run/runstate.h"
#include "settings/defaultsettings.h"

#include <exception>
#include <limits>
#include <stdexcept>

namespace mireka {

namespace {

// A failure of the run's own (as opposed to one of a host) with the text the
// operator is shown.
class RunFailure : public std::runtime_error
{
public:
    explicit RunFailure(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

const QString OutOfRangeText = QStringLiteral("インデックスが有効範囲にありません。");

// A cell list index k names cell k + 1; -1 (nothing selected) names the
// hidden spare cell Degit(0). Anything else names no cell: -1.
int cellFromListIndex(int k)
{
    return (k >= -1 && k < FareCellCount) ? k + 1 : -1;
}

// The host given, or the silent stand-in when none is.
template<typename T>
T *orStandIn(T *host, T &standIn)
{
    return host ? host : &standIn;
}

} // namespace

// Silent stand-ins for the hosts not (yet) set.
struct FareRun::NullHosts {
    struct Cells : FareCells {
        void ResetDegit(int, bool) override {}
        void setValue(int, qint16) override {}
        void setValueText(int, const QString &) override {}
    } cells;
    struct StopName : StopNameDisplay {
        qint16 TsugiwaMode() const override { return mode; }
        void setTsugiwaMode(qint16 m) override { mode = m; }
        void SetChimei(const QString &) override {}
        qint16 mode = 0;
    } stopName;
    struct Clock : ClockCells {
        void stopTimer1() override {}
        void clearTimeDigits() override {}
        bool isTimeDegit0Visible() const override { return false; }
        void startTimer1() override {}
    } clockCells;
    struct Panel : RunPanel {
        void setControlEnabled(RunControl, bool) override {}
        QString List2Text(int) const override { return {}; }
        QString List3Text(int) const override { return {}; }
        QString Label2Caption(int) const override { return {}; }
        bool LateNightFare() const override { return false; }
        int Combo1ListIndex() const override { return -1; }
    } panel;
    struct Sound : RunSound {
        void PlaySoundFile(const QString &, const QString &, bool, int) override {}
    } sound;
    struct Broadcast : BroadcastLoader {
        void LoadBroadcastFile(const QString &, const QString &, qint16) override {}
        bool announcementsAvailable() const override { return false; }
    } broadcast;
    struct Ticket : TicketDrawer {
        void clearPreview() override {}
        void Selk4_DrawSeiriken(const QString &, const QString &, const QString &, const QString &, qint32, qint16,
                                qint16, qint16) override
        {
        }
        void repaintPreview() override {}
    } ticket;
    // The options dialog's start defaults.
    DefaultSettings settings;
};

FareRun::FareRun(FareTable &table, RunState &state, Clock &clock, ModalHost &modal)
    : m_table(table)
    , m_state(state)
    , m_clock(clock)
    , m_modal(modal)
    , m_null(std::make_unique<NullHosts>())
    , m_cells(&m_null->cells)
    , m_stopName(&m_null->stopName)
    , m_clockCells(&m_null->clockCells)
    , m_panel(&m_null->panel)
    , m_sound(&m_null->sound)
    , m_broadcast(&m_null->broadcast)
    , m_ticket(&m_null->ticket)
    , m_settings(&m_null->settings)
{
}

FareRun::~FareRun() = default;

void FareRun::setFareCells(FareCells *cells)
{
    m_cells = orStandIn<FareCells>(cells, m_null->cells);
}

void FareRun::setStopNameDisplay(StopNameDisplay *display)
{
    m_stopName = orStandIn<StopNameDisplay>(display, m_null->stopName);
}

void FareRun::setClockCells(ClockCells *clockCells)
{
    m_clockCells = orStandIn<ClockCells>(clockCells, m_null->clockCells);
}

void FareRun::setPanel(RunPanel *panel)
{
    m_panel = orStandIn<RunPanel>(panel, m_null->panel);
}

void FareRun::setSound(RunSound *sound)
{
    m_sound = orStandIn<RunSound>(sound, m_null->sound);
}

void FareRun::setBroadcastLoader(BroadcastLoader *loader)
{
    m_broadcast = orStandIn<BroadcastLoader>(loader, m_null->broadcast);
}

void FareRun::setTicketDrawer(TicketDrawer *drawer)
{
    m_ticket = orStandIn<TicketDrawer>(drawer, m_null->ticket);
}

void FareRun::setSettings(const SettingsSource *settings)
{
    m_settings = orStandIn<const SettingsSource>(settings, m_null->settings);
}

void FareRun::guarded(const std::function<void()> &body)
{
    QString failure;
    try {
        body();
        return;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("予期しないエラーが発生しました。");
    }
    showFailureMessage(m_modal, failure);
}

void FareRun::routeSetting(RouteInput input)
{
    guarded([&] { runRouteSetting(input); });
}

void FareRun::step(Direction direction)
{
    guarded([&] { runStep(direction); });
}

void FareRun::displayClear(bool pressed)
{
    guarded([&] { runDisplayClear(pressed); });
}

void FareRun::DispData(qint16 n)
{
    guarded([&] { dispData(n); });
}

void FareRun::runRouteSetting(RouteInput input)
{
    const Settings settings = m_settings->current();
    // The folders, each ending in '/' unless empty.
    const QString fareFolder = farefile::withTrailingSeparator(settings.Folders.FareDataFolder);
    const QString broadcastFolder = farefile::withTrailingSeparator(settings.Folders.BroadcastDataFolder);
    // The route-setting sound.
    m_sound->PlaySoundFile(settings.Sound.RouteSetSound, RouteSetChannel, false, 0);
    // Route and section as entered: the digit lists or the ten-key pad.
    QString routeText;
    QString sectionText;
    if (input == RouteInput::DigitLists) {
        for (int i = 0; i < 5; ++i) {
            routeText += m_panel->List2Text(i);
        }
        for (int i = 0; i < 3; ++i) {
            sectionText += m_panel->List3Text(i);
        }
    } else {
        routeText = m_panel->Label2Caption(0);
        sectionText = m_panel->Label2Caption(2);
    }
    const qint16 startSection = routeentry::startSection(sectionText);
    const QString routeNumber = routeentry::routeNumberText(routeText);
    // The fare data first: a refused setting has been reported and leaves
    // the route running as it was, its announcements, their place, the
    // route and section shown and drawn on the ticket included.
    if (!LoadFareFile(m_table, m_modal, farefile::fareFilePath(fareFolder, routeNumber), startSection)) {
        return;
    }
    clearStopRequest();
    if (m_routeSet) {
        m_routeSet(routeNumber);
    }
    m_state.RouteText = routeText;
    m_state.StartSection = startSection;
    m_state.StopIndex = static_cast<qint16>(m_state.StartSection - 1);
    m_broadcast->LoadBroadcastFile(broadcastFolder, routeNumber, m_state.StartSection);
    // "系統設定" without the prefix.
    m_state.SavedTsugiwaMode = m_stopName->TsugiwaMode();
    m_stopName->setTsugiwaMode(0);
    m_stopName->SetChimei(RouteSetText);
    m_stopName->setTsugiwaMode(m_state.SavedTsugiwaMode);
    // Lamp test: all segments lit and painted, then the operator waits.
    for (int i = 1; i <= FareCellCount; ++i) {
        m_cells->ResetDegit(i, true);
    }
    m_clock.processEvents();
    m_clock.block(LampTestMs);
    for (int i = 1; i <= FareCellCount; ++i) {
        m_cells->setValue(i, 0);
    }
    // From the first route set on, stepping and the display clear stay enabled.
    m_panel->setControlEnabled(RunControl::Command2_0, true);
    m_panel->setControlEnabled(RunControl::Command2_1, true);
    m_panel->setControlEnabled(RunControl::Check1, true);
    // Read again: the lamp test has let events run.
    const TicketPreviewSettings ticket = m_settings->current().TicketPreview;
    m_state.TicketDate = (ticket.TicketDateEachPrint != 0 || ticket.TicketDateAtRouteSet != 0)
        ? currentDateText(m_clock)
        : ticket.TicketFixedDate;
    // The start stop.
    dispData(m_state.StopIndex + 1);
}

void FareRun::runStep(Direction direction)
{
    // At either end nothing happens at all. With no route in force
    // (StopCount 0) there is no stop to step to either way.
    if (direction == Direction::Forward) {
        if (m_state.StopIndex >= m_table.StopCount() - 1) {
            return;
        }
        ++m_state.StopIndex;
    } else {
        if (m_state.StopIndex <= 0) {
            return;
        }
        --m_state.StopIndex;
    }
    clearStopRequest();
    const int row = m_state.StopIndex + 1;
    // The step sound, then the display (after the sound when synchronous).
    const SoundSettings settings = m_settings->current().Sound;
    QString sound;
    bool play = true;
    if (settings.StepSoundAlways != 0) {
        sound = settings.StepSound;
    } else {
        const int column = settings.StepSoundColumn + 1;
        const int v = StopRecord::hasColumn(column) && FareTable::hasRow(row) ? m_table.Row(row).Column(column) : 0;
        switch (v) {
        case 1:
            sound = settings.StepSound1;
            break;
        case 2:
            sound = settings.StepSound2;
            break;
        case 3:
            sound = settings.StepSound3;
            break;
        default:
            play = false;
            break;
        }
    }
    if (play) {
        m_sound->PlaySoundFile(sound, StepChannel, settings.StepSoundSync != 0, 0);
    }
    dispData(row);
}

void FareRun::runDisplayClear(bool pressed)
{
    clearStopRequest();
    if (pressed) {
        m_stopName->SetChimei(QString());
        for (int i = 1; i <= FareCellCount; ++i) {
            m_cells->ResetDegit(i, false);
        }
        m_clockCells->stopTimer1();
        m_clockCells->clearTimeDigits();
        for (RunControl c : {RunControl::Frame1_0, RunControl::Frame1_1, RunControl::Command2_0, RunControl::Command2_1,
                             RunControl::grpVel_Tape, RunControl::Frame6}) {
            m_panel->setControlEnabled(c, false);
        }
        return;
    }
    for (RunControl c : {RunControl::Frame1_0, RunControl::Frame1_1, RunControl::Command2_0, RunControl::Command2_1,
                         RunControl::Frame6}) {
        m_panel->setControlEnabled(c, true);
    }
    if (m_clockCells->isTimeDegit0Visible()) {
        m_clockCells->startTimer1();
    }
    if (m_broadcast->announcementsAvailable()) {
        m_panel->setControlEnabled(RunControl::grpVel_Tape, true);
    }
    dispData(m_state.StopIndex + 1);
}

void FareRun::clearStopRequest()
{
    if (m_stopRequest) {
        m_stopRequest->clear();
    }
}

void FareRun::setCell(int index, int value)
{
    if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max()) {
        m_cells->setValue(index, static_cast<qint16>(value));
    } else {
        // A doubled fare beyond 16 bits shows its true value, never a wrapped one.
        m_cells->setValueText(index, QString::number(value));
    }
}

void FareRun::dispData(int n)
{
    if (!FareTable::hasRow(n)) {
        throw RunFailure(OutOfRangeText);
    }
    const StopRecord &record = m_table.Row(n);
    // Fares into cells StartSection .. 30; the cells below keep what they show.
    for (int i = qMax<int>(m_state.StartSection, 1); i <= FareCellCount; ++i) {
        int v = record.Column(i);
        if (m_panel->LateNightFare() && v != -1) {
            v *= 2;
        }
        setCell(i, v);
    }
    // The settings as they stand now, for the whole display of the stop.
    const Settings settings = m_settings->current();
    setInfoDigits(n, settings.Digits);
    drawTicket(n, settings.TicketPreview);
    // The stop name goes up with the fares, before pending events run: a
    // click waiting there (one made during a synchronous sound) may begin
    // the next display and hold the program again, and the board must not
    // show this stop's fares under an older name meanwhile. SetChimei
    // returns at once; a long name scrolls from the frame timer.
    showStopName(n, settings.StopName.NextPrefixMode);
    m_clock.processEvents();
}

void FareRun::setInfoDigits(int n, const DigitSettings &settings)
{
    const StopRecord &record = m_table.Row(n);
    if (settings.InfoStopOrderOn != 0) {
        const int cell = cellFromListIndex(settings.InfoStopOrderCell);
        if (cell >= 0) {
            m_cells->setValue(cell, static_cast<qint16>(settings.InfoStopOrderFromZero != 0 ? n - 1 : n));
        }
    }
    if (settings.InfoTicketNumberOn != 0) {
        const int cell = cellFromListIndex(settings.InfoTicketNumberCell);
        if (cell >= 0) {
            m_cells->setValue(cell, record.TicketNumber);
        }
    }
    if (settings.InfoRouteNumberOn != 0) {
        const int cell = cellFromListIndex(settings.InfoRouteNumberCell);
        if (cell >= 0) {
            m_cells->setValueText(cell, m_state.RouteText);
        }
    }
    if (settings.InfoColumnOn != 0) {
        const int cell = cellFromListIndex(settings.InfoColumnCell);
        const int column = settings.InfoColumnIndex + 1;
        if (cell >= 0 && StopRecord::hasColumn(column)) {
            m_cells->setValue(cell, record.Column(column));
        }
    }
}

void FareRun::drawTicket(int n, const TicketPreviewSettings &settings)
{
    m_ticket->clearPreview();
    if (settings.TicketPreviewOn == 0) {
        return;
    }
    const StopRecord &record = m_table.Row(n);
    // No ticket is taken where the stop has no ticket number (an alighting
    // stop has 0): the preview stays white rather than show ticket 0.
    if (record.TicketNumber < 1) {
        return;
    }
    QString dateText;
    if (settings.TicketDateEachPrint != 0) {
        dateText = currentDateText(m_clock);
    } else if (settings.TicketDateAtRouteSet != 0) {
        dateText = m_state.TicketDate;
    } else if (settings.TicketDateFixed != 0) {
        dateText = settings.TicketFixedDate;
    }
    m_ticket->Selk4_DrawSeiriken(settings.TicketPluginPath, record.Name, dateText, currentTimeText(m_clock),
                                 routeentry::routeNumber(m_state.RouteText), record.TicketNumber,
                                 static_cast<qint16>(n), static_cast<qint16>(m_panel->Combo1ListIndex()));
    m_ticket->repaintPreview();
}

void FareRun::showStopName(int n, qint16 mode)
{
    // A copy: the events SetChimei lets run may load another route.
    const QString name = m_table.Row(n).Name;
    if (n == 1) {
        // The first stop of the data never shows 「次は」.
        m_state.SavedTsugiwaMode = mode;
        m_stopName->setTsugiwaMode(0);
        m_stopName->SetChimei(name);
        m_stopName->setTsugiwaMode(mode);
    } else {
        m_stopName->setTsugiwaMode(mode);
        m_stopName->SetChimei(name);
    }
}

} // namespace mireka
