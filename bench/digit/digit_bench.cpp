// Repainting one digit cell: what a fare change, the lamp test and the
// drawing alone cost. A fare cell's repaint must stay well under 50 us, so
// that 30 cells change within a frame.
#include "controls/digit/digitfaces.h"
#include "controls/digit/digitpainter.h"
#include "controls/digit/digittext.h"
#include "controls/digit/vel_degit.h"

#include <benchmark/benchmark.h>

namespace {

using mireka::DigitValue;
using mireka::Vel_Degit;

// A fare cell taking a new fare: the text rules and the whole repaint of
// its picture (not the screen blit), with the cell's painter caches warm.
void BM_CellSetValue(benchmark::State &state)
{
    Vel_Degit cell;
    cell.setZeroMode(1);
    const qint16 fares[] = {120, 1250, 0, -1, 340, 7};
    std::size_t i = 0;
    for (auto _ : state) {
        cell.setValue(fares[i++ % std::size(fares)]);
        benchmark::DoNotOptimize(cell.picture().constBits());
    }
}
BENCHMARK(BM_CellSetValue);

// A new cell given its design as the board's start-up and settings do it,
// a property at a time, then shown once.
void BM_CellDesignRun(benchmark::State &state)
{
    for (auto _ : state) {
        Vel_Degit cell;
        cell.ResetDegit(true);
        cell.setBackColor(0x00202020);
        cell.setBaseForeColor(0x00303030);
        cell.setDegitForeColor(0x0000A0FF);
        cell.setKeta(5);
        cell.setDegitSize(1);
        cell.setDegitStyle(0);
        cell.ResetDegit(false);
        benchmark::DoNotOptimize(cell.picture().constBits());
    }
}
BENCHMARK(BM_CellDesignRun);

void BM_CellLampTest(benchmark::State &state)
{
    Vel_Degit cell;
    for (auto _ : state) {
        cell.ResetDegit(true);
        benchmark::DoNotOptimize(cell.picture().constBits());
    }
}
BENCHMARK(BM_CellLampTest);

void BM_VisibleText(benchmark::State &state)
{
    const DigitValue value(QStringLiteral(" 1250 "));
    for (auto _ : state) {
        benchmark::DoNotOptimize(mireka::digitVisibleText(value, {4, 1, 1, 3}));
    }
}
BENCHMARK(BM_VisibleText);

// The drawing without the cell's caches (a cell's first paint, the settings
// dialog's preview), for each size class (4 positions, all lit).
void BM_PaintDigitsUncached(benchmark::State &state)
{
    const qint16 size = static_cast<qint16>(state.range(0));
    const mireka::DigitFont font(0, size, true);
    QImage surface(4 * font.positionWidth(), 30, QImage::Format_RGB32);
    const mireka::DigitPicture picture{QStringLiteral("8888"), 4, qRgb(128, 128, 128), qRgb(150, 150, 150),
                                       qRgb(248, 210, 114)};
    for (auto _ : state) {
        mireka::paintDigits(surface, font, picture);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_PaintDigitsUncached)->DenseRange(0, 3);

} // namespace
