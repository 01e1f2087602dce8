// The options dialog "オプション": making it (hidden, as at start-up, where it
// holds the live settings in a record until its controls are made), and its
// first showing, where its 153 controls are made, once their fonts are
// loaded; and what reading the settings from it at each use costs, before
// and after its controls are made: one snapshot (frmOption::current()), and
// a stop shown by the run with the dialog as its settings (one snapshot a
// stop) next to the same stop with the record's defaults as its settings.
#include "platform/silentmodalhost.h"
#include "platform/systemclock.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/runstate.h"
#include "settings/options/frmoption.h"

#include <benchmark/benchmark.h>

using namespace mireka;

namespace {

// Settings as an operator leaves them: every path set, the information
// digits and the preview on.
Settings inUse()
{
    Settings s;
    s.Folders = {QStringLiteral("/home/driver/運賃"), QStringLiteral("/home/driver/放送")};
    s.Panel.PanelOffPicture = QStringLiteral("/home/driver/panel/off.bmp");
    s.Panel.PanelOn1Picture = QStringLiteral("/home/driver/panel/on1.bmp");
    s.Panel.PanelOn2Picture = QStringLiteral("/home/driver/panel/on2.bmp");
    s.Digits.InfoStopOrderOn = 1;
    s.Digits.InfoTicketNumberOn = 1;
    s.Digits.InfoTicketNumberCell = 1;
    s.Sound.RouteSetSound = QStringLiteral("/home/driver/sounds/route.wav");
    s.Sound.ResetSound = QStringLiteral("/home/driver/sounds/reset.wav");
    s.Sound.StepSound = QStringLiteral("/home/driver/sounds/step.wav");
    s.Sound.PreBroadcastSound = QStringLiteral("/home/driver/sounds/chime.wav");
    s.TicketPreview.TicketPluginPath = QStringLiteral("/home/driver/plugins/standard.4SP");
    return s;
}

// The dialog with the settings in use put in; built: shown once (and hidden
// again), so that its controls hold them.
struct Dialog {
    explicit Dialog(bool built)
        : dialog(host, clock, colors)
    {
        dialog.SetOptionInfo(inUse());
        if (built) {
            dialog.show();
            dialog.hide();
        }
    }
    SilentModalHost host;
    SystemClock clock; // its pending-event run finds nothing to do
    CustomColors colors{};
    frmOption dialog;
};

// range(0): 0 the record held before the controls are made, 1 the controls.
void OptionsCurrent(benchmark::State &state)
{
    Dialog d(state.range(0) != 0);
    for (auto _ : state) {
        Settings s = d.dialog.current();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(OptionsCurrent)->ArgName("built")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One stop shown, the settings read from the record's defaults (range(0) 0),
// from the dialog before its controls are made (1) or from its controls (2).
void DispDataSettingsFrom(benchmark::State &state)
{
    // The rows of an empty table are shown as well as a route's: what is
    // measured is the difference between the sources.
    Dialog d(state.range(0) == 2);
    FareTable table;
    RunState runState;
    runState.RouteText = QStringLiteral("00001");
    runState.StartSection = 1;
    FareRun run(table, runState, d.clock, d.host); // the board's hosts are silent stand-ins
    if (state.range(0) != 0) {
        run.setSettings(&d.dialog);
    }
    qint16 n = 1;
    for (auto _ : state) {
        run.DispData(n);
        n = static_cast<qint16>(n % FareTable::RowCount + 1);
    }
    benchmark::DoNotOptimize(runState.StopIndex);
}
BENCHMARK(DispDataSettingsFrom)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Made as at start-up, with the settings in use put in.
void BM_OptionsDialog(benchmark::State &state)
{
    SilentModalHost host;
    SystemClock clock;
    Settings settings;
    for (auto _ : state) {
        frmOption dialog(host, clock, settings.CustomColors);
        dialog.SetOptionInfo(inUse());
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_OptionsDialog)->Unit(benchmark::kMicrosecond);

// The same, then shown for the first time (its controls made, the settings
// put into them) and hidden again.
void BM_OptionsDialogFirstShown(benchmark::State &state)
{
    SilentModalHost host;
    SystemClock clock;
    Settings settings;
    {
        frmOption first(host, clock, settings.CustomColors); // the fonts, loaded once per process
        first.show();
        first.hide();
    }
    for (auto _ : state) {
        frmOption dialog(host, clock, settings.CustomColors);
        dialog.SetOptionInfo(inUse());
        dialog.show();
        dialog.hide();
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_OptionsDialogFirstShown)->Unit(benchmark::kMillisecond);

} // namespace
