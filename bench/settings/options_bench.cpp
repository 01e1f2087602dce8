// Building the options dialog "オプション" (hidden, as at start-up, where its
// controls hold the live settings), once its fonts are loaded: the part of
// the start-up that the dialog's 153 controls cost by themselves.
#include "settings/options/frmoption.h"
#include "settings/settings.h"

#include "reslib/silentmodalhost.h"
#include "reslib/systemclock.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OptionsDialog(benchmark::State &state)
{
    mireka::SilentModalHost host;
    mireka::SystemClock clock;
    mireka::Settings settings;
    { mireka::frmOption first(host, clock, settings.CustomColors); } // the fonts, loaded once per process
    for (auto _ : state) {
        mireka::frmOption dialog(host, clock, settings.CustomColors);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_OptionsDialog)->Unit(benchmark::kMillisecond);

} // namespace
