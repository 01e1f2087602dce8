// What a file of the wrong kind or size costs each reader of a user's file:
// a named pipe, a 2 GiB sparse file, and the largest file each reader takes.
// The counter peak_rss_MB is the process's peak resident memory so far; run
// one benchmark per process (--benchmark_filter) to read it per reader.
#include "board/panelpictureloader.h"
#include "run/farefile.h"
#include "sound/broadcastfile.h"
#include "sound/midirenderer.h"
#include "sound/readingdictionary.h"
#include "ticket/plugin/pluginreader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace mireka;

namespace {

enum Kind {
    Pipe,
    Sparse2GiB,
    LargestAccepted
};

double peakRssMB()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A file of the kind in a fresh folder; LargestAccepted is filled with
// newlines up to bound bytes (the worst case of the broadcast reader: every
// byte a row).
QString makeFile(const QTemporaryDir &dir, Kind kind, qint64 bound)
{
    const QString path = dir.filePath(QStringLiteral("file"));
    QFile::remove(path);
    switch (kind) {
    case Pipe:
        mkfifo(QFile::encodeName(path).constData(), 0600);
        break;
    case Sparse2GiB: {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(2LL * 1024 * 1024 * 1024);
        break;
    }
    case LargestAccepted: {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(bound, '\n'));
        break;
    }
    }
    return path;
}

template<typename Read>
void measure(benchmark::State &state, qint64 bound, Read read)
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, Kind(state.range(0)), bound);
    for (auto _ : state) {
        read(path);
    }
    state.counters["peak_rss_MB"] = peakRssMB();
}

void BM_FareFile(benchmark::State &state)
{
    measure(state, farefile::MaxFileBytes,
            [](const QString &path) { benchmark::DoNotOptimize(farefile::readFareFile(path, 1)); });
}

void BM_BroadcastFile(benchmark::State &state)
{
    measure(state, BroadcastFile::MaxFileBytes,
            [](const QString &path) { benchmark::DoNotOptimize(BroadcastFile::read(path)); });
}

void BM_ReadingDictionary(benchmark::State &state)
{
    measure(state, ReadingDictionary::MaxFileBytes,
            [](const QString &path) { benchmark::DoNotOptimize(ReadingDictionary::load(path)); });
}

void BM_PanelPicture(benchmark::State &state)
{
    measure(state, MaxPanelPictureBytes, [](const QString &path) { benchmark::DoNotOptimize(loadPanelPicture(path)); });
}

void BM_Plugin(benchmark::State &state)
{
    measure(state, PluginReader::MaxFileBytes,
            [](const QString &path) { benchmark::DoNotOptimize(PluginReader::readFile(path)); });
}

void BM_Midi(benchmark::State &state)
{
    MidiRenderer renderer;
    measure(state, MidiRenderer::MaxFileBytes,
            [&renderer](const QString &path) { benchmark::DoNotOptimize(renderer.render(path, 48000)); });
}

} // namespace

BENCHMARK(BM_FareFile)->DenseRange(Pipe, LargestAccepted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BroadcastFile)->DenseRange(Pipe, LargestAccepted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingDictionary)->DenseRange(Pipe, LargestAccepted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelPicture)->DenseRange(Pipe, LargestAccepted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plugin)->DenseRange(Pipe, LargestAccepted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Midi)->DenseRange(Pipe, LargestAccepted)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
