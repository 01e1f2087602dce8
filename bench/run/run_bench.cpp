// Loading a full fare data file (301 stops) and showing one stop.
#include "platform/clock.h"
#include "platform/silentmodalhost.h"
#include "reslib/cp932.h"
#include "run/farefile.h"
#include "run/farefileparser.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/runstate.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace mireka;

namespace {

// Time stands still and block() returns at once, so a pause asked of this clock adds nothing to
// the measured time.
struct StillClock : Clock {
    qint64 elapsedMs() const override { return 0; }
    QDateTime now() const override { return QDateTime(QDate(2026, 4, 1), QTime(9, 30)); }
    void block(int) override {}
    void processEvents() override {}
};

// Hosts that only count what they are asked.
struct CountingCells : FareCells {
    void ResetDegit(int, bool) override { ++calls; }
    // Adds the fare itself, not 1, so the total depends on the values passed and not just on the
    // number of calls.
    void setValue(int, qint16 v) override { calls += v; }
    void setValueText(int, const QString &t) override { calls += t.size(); }
    long calls = 0;
};

// The mode is kept, so that what is set is read back as from a real display; the names only add
// their lengths.
struct CountingStopName : StopNameDisplay {
    qint16 TsugiwaMode() const override { return mode; }
    void setTsugiwaMode(qint16 m) override { mode = m; }
    void SetChimei(const QString &name) override { chars += name.size(); }
    qint16 mode = 0;
    long chars = 0;
};

// Every answer is constant: late-night fare on, empty list texts, index 0. Each stop is thus shown
// under the same conditions.
struct LateNightPanel : RunPanel {
    void setControlEnabled(RunControl, bool) override {}
    QString List2Text(int) const override { return {}; }
    QString List3Text(int) const override { return {}; }
    QString Label2Caption(int) const override { return {}; }
    bool LateNightFare() const override { return true; }
    int Combo1ListIndex() const override { return 0; }
};

std::vector<StopRecord> fullRoute()
{
    static const QString names[] = {QStringLiteral("美礼香駅前"), QStringLiteral("県立中央病院東口"),
                                    QStringLiteral("南ニュータウン第二団地前"), QStringLiteral("本町一丁目")};
    std::vector<StopRecord> records(FareTable::RowCount);
    for (int r = 0; r < FareTable::RowCount; ++r) {
        StopRecord &s = records[static_cast<std::size_t>(r)];
        s.Name = names[r % 4];
        s.TicketNumber = static_cast<qint16>(r + 1);
        for (int k = 0; k < StopRecord::ColumnCount; ++k) {
            // Fares run from 170 to 960 in steps of 10 and shift by one step per row and column:
            // row 300, column 5 gives 305 % 80 = 65, so 820.
            s.Columns[static_cast<std::size_t>(k)] = static_cast<qint16>(170 + 10 * ((r + k) % 80));
        }
    }
    return records;
}

void LoadFareFile301(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("301.hy3"));
    {
        // The inner block closes the file, so its bytes are all on disk before the first load.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(farefile::write(fullRoute()).bytes);
    }
    FareTable table;
    SilentModalHost modal;
    for (auto _ : state) {
        const bool ok = LoadFareFile(table, modal, path, 1);
        benchmark::DoNotOptimize(ok);
    }
    // Checked once after the loop, to keep it out of the timing. The same table is loaded again in
    // each iteration, so this sees the state after the last load.
    if (table.StopCount() != FareTable::RowCount) {
        state.SkipWithError("the file did not load");
    }
}
BENCHMARK(LoadFareFile301)->Unit(benchmark::kMicrosecond);

// Parses from memory, with no file access, table or modal host; set against LoadFareFile301, it
// shows what those add.
void ParseFareFile301(benchmark::State &state)
{
    const QByteArray bytes = farefile::write(fullRoute()).bytes;
    for (auto _ : state) {
        auto r = farefile::parse(bytes, 1, FareTable::RowCount);
        benchmark::DoNotOptimize(r.records.data());
    }
}
BENCHMARK(ParseFareFile301)->Unit(benchmark::kMicrosecond);

void DispDataOneStop(benchmark::State &state)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("1.hy3")));
        f.open(QIODevice::WriteOnly);
        f.write(farefile::write(fullRoute()).bytes);
    }
    FareTable table;
    RunState runState;
    StillClock clock;
    SilentModalHost modal;
    LoadFareFile(table, modal, dir.filePath(QStringLiteral("1.hy3")), 1);
    runState.RouteText = QStringLiteral("00001");
    runState.StartSection = 1;
    CountingCells cells;
    CountingStopName stopName;
    LateNightPanel panel;
    // The run is given pointers to the three hosts, which are declared before it and so outlive
    // it.
    FareRun run(table, runState, clock, modal);
    run.setFareCells(&cells);
    run.setStopNameDisplay(&stopName);
    run.setPanel(&panel);
    qint16 n = 1;
    for (auto _ : state) {
        run.DispData(n);
        // Steps through the stops from 1 and wraps after the last: with 301 rows, 300 gives 301
        // and 301 gives 301 % 301 + 1 = 1.
        n = static_cast<qint16>(n % FareTable::RowCount + 1);
    }
    // Using the totals here keeps the compiler from dropping the hosts' counting.
    benchmark::DoNotOptimize(cells.calls);
    benchmark::DoNotOptimize(stopName.chars);
}
BENCHMARK(DispDataOneStop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
