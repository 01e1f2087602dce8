// How soon an announcement starts and how long it holds the window thread:
// Speak's own time on the calling thread, and the time from Speak until the
// first synthesised voice reaches the sink from the speech worker's thread,
// beside the time a whole synthesis of the same row takes (what the voice
// once waited for). Rows: a long sample announcement and a row of ten
// million characters, of which only the first thousand are spoken; the
// long row also with a reading dictionary near its size bound whose entries
// share one first character in the reading folder (read when the route is
// set, then only when the file changes).
//
// The first announcement of a run, each iteration in a fresh process (this
// program run again as a child), nothing warm in it:
//   BM_ColdProcess_FirstVoice_LoadedAhead: the engine and the word reader
//       loaded first (load_ms), as at a route setting, whose 3 s lamp test
//       covers the load; then the first row is spoken.
//   BM_ColdProcess_FirstVoice_LoadedAtThePress: the component made, its
//       engine and word reader loaded, when the first row is spoken.
// A load begun at an earlier moment, the first input event for instance,
// gives the first voice after max(0, load_ms - the time since) plus the
// first case's time.

#include "sound/espeakengine.h"
#include "sound/espeakspeech.h"
#include "sound/readingdictionary.h"
#include "sound/speechaudiosink.h"
#include "sound/speechpieces.h"
#include "sound/threadspeechworker.h"
#include "sound/voicesettingsstore.h"

#include "benchprocess.h"
#include "crowdeddictionary.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace mireka {
namespace {

using SteadyClock = std::chrono::steady_clock;

const QString kLongRow =
    QStringLiteral("次は、美礼香市総合福祉センター前です。福祉センターへお越しの方は、こちらでお降りください。"
                   "お降りの方は、お知らせください。");

QString hugeRow()
{
    return QString(10'000'000, QChar(u'あ'));
}

// Notes when the first piece arrives.
class FirstPieceSink : public SpeechAudioSink
{
public:
    void play(std::vector<qint16>, int) override { arrived(); }
    void append(std::vector<qint16>, int) override {}
    void stop() override {}
    bool isPlaying() const override { return false; }

    void arm()
    {
        const std::lock_guard lock(m_mutex);
        m_arrived = false;
    }
    bool wait(std::chrono::seconds timeout)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [this] { return m_arrived; });
    }

private:
    void arrived()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_arrived = true;
        }
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_arrived = false;
};

void runSpeak(benchmark::State &state, const QString &row, bool untilFirstPiece, const QString &dictionary = {})
{
    QTemporaryDir dir;
    VoiceSettingsStore store(dir.filePath(QStringLiteral("voice.ini")));
    FirstPieceSink sink;
    auto made = std::make_unique<ThreadSpeechWorker>();
    ThreadSpeechWorker *worker = made.get();
    std::unique_ptr<EspeakSpeech> speech = EspeakSpeech::create(sink, store, QStringLiteral("ja"), std::move(made));
    if (!speech) {
        state.SkipWithError("no espeak-ng Japanese voice");
        return;
    }
    if (!dictionary.isEmpty()) {
        QFile file(dir.filePath(ReadingDictionary::FileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(dictionary.toUtf8()) < 0) {
            state.SkipWithError("cannot write the reading dictionary");
            return;
        }
        file.close();
        speech->setReadingFolder(dir.path() + QLatin1Char('/')); // as a route setting does
        worker->waitUntilIdle(std::chrono::seconds(120));
    }
    for (auto _ : state) {
        sink.arm();
        const auto start = SteadyClock::now();
        speech->Speak(row);
        if (untilFirstPiece && !sink.wait(std::chrono::seconds(30))) {
            state.SkipWithError("no voice came");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
        speech->Cancel();
        worker->waitUntilIdle(std::chrono::seconds(30));
    }
}

void runWholeSynthesis(benchmark::State &state, const QString &row)
{
    QTemporaryDir dir;
    VoiceSettingsStore store(dir.filePath(QStringLiteral("voice.ini")));
    FirstPieceSink sink;
    std::unique_ptr<EspeakSpeech> speech = EspeakSpeech::create(sink, store);
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    if (!speech || !engine) {
        state.SkipWithError("no espeak-ng Japanese voice");
        return;
    }
    const QString reading = speech->readingOf(speechpieces::spokenPart(row));
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        benchmark::DoNotOptimize(engine->synthesize(reading, VoiceSettings()));
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
    }
}

void BM_SpeakReturns_LongRow(benchmark::State &state)
{
    runSpeak(state, kLongRow, false);
}
void BM_SpeakReturns_HugeRow(benchmark::State &state)
{
    runSpeak(state, hugeRow(), false);
}
void BM_FirstVoice_LongRow(benchmark::State &state)
{
    runSpeak(state, kLongRow, true);
}
void BM_FirstVoice_HugeRow(benchmark::State &state)
{
    runSpeak(state, hugeRow(), true);
}
void BM_SpeakReturns_LongRowCrowdedDictionary(benchmark::State &state)
{
    runSpeak(state, kLongRow, false, bench::crowdedDictionary());
}
void BM_FirstVoice_LongRowCrowdedDictionary(benchmark::State &state)
{
    runSpeak(state, kLongRow, true, bench::crowdedDictionary());
}
void BM_WholeSynthesis_LongRow(benchmark::State &state)
{
    runWholeSynthesis(state, kLongRow);
}
void BM_WholeSynthesis_HugeRow(benchmark::State &state)
{
    runWholeSynthesis(state, hugeRow());
}

BENCHMARK(BM_SpeakReturns_LongRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SpeakReturns_HugeRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstVoice_LongRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstVoice_HugeRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SpeakReturns_LongRowCrowdedDictionary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstVoice_LongRowCrowdedDictionary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeSynthesis_LongRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeSynthesis_HugeRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

constexpr const char *ChildOption = "--cold-child=";

// In the child: the first row spoken in a fresh process; prints the time to
// the first voice and how long the load ahead of it took.
int coldChild(bool loadAhead)
{
    QTemporaryDir dir;
    VoiceSettingsStore store(dir.filePath(QStringLiteral("voice.ini")));
    FirstPieceSink sink;
    double loadMs = 0;
    std::unique_ptr<EspeakSpeech> speech;
    ThreadSpeechWorker *worker = nullptr;
    auto make = [&] {
        auto made = std::make_unique<ThreadSpeechWorker>();
        worker = made.get();
        speech = EspeakSpeech::create(sink, store, QStringLiteral("ja"), std::move(made));
        if (speech) {
            speech->setReadingFolder(dir.path() + QLatin1Char('/'));
        }
    };
    if (loadAhead) {
        const auto start = SteadyClock::now();
        make();
        if (speech) {
            worker->waitUntilIdle(std::chrono::seconds(30)); // the word reader loaded
        }
        loadMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    }
    const auto start = SteadyClock::now();
    if (!loadAhead) {
        make();
    }
    if (!speech) {
        std::fprintf(stderr, "no espeak-ng Japanese voice\n");
        return 1;
    }
    sink.arm();
    speech->Speak(kLongRow);
    if (!sink.wait(std::chrono::seconds(30))) {
        std::fprintf(stderr, "no voice came\n");
        return 1;
    }
    std::printf("onset_ms %.3f load_ms %.3f\n",
                std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count(), loadMs);
    std::fflush(stdout);
    speech->Cancel();
    return 0;
}

void coldProcess(benchmark::State &state, const char *childCase)
{
    double worstMs = 0;
    double loadMs = 0;
    for (auto _ : state) {
        const std::string command = bench::selfPath() + " " + ChildOption + childCase;
        std::unique_ptr<FILE, int (*)(FILE *)> child(popen(command.c_str(), "r"), pclose);
        double onsetMs = -1;
        double load = 0;
        if (!child || std::fscanf(child.get(), "onset_ms %lf load_ms %lf", &onsetMs, &load) != 2) {
            state.SkipWithError("the child reported no voice");
            break;
        }
        worstMs = std::max(worstMs, onsetMs);
        loadMs = std::max(loadMs, load);
        state.SetIterationTime(onsetMs / 1000);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["longest_load_ms"] = loadMs;
}

void BM_ColdProcess_FirstVoice_LoadedAhead(benchmark::State &state)
{
    coldProcess(state, "loaded-ahead");
}
void BM_ColdProcess_FirstVoice_LoadedAtThePress(benchmark::State &state)
{
    coldProcess(state, "at-the-press");
}
BENCHMARK(BM_ColdProcess_FirstVoice_LoadedAhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_FirstVoice_LoadedAtThePress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
} // namespace mireka

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], mireka::ChildOption, std::strlen(mireka::ChildOption)) == 0) {
            const char *name = argv[i] + std::strlen(mireka::ChildOption);
            return mireka::coldChild(std::strcmp(name, "loaded-ahead") == 0);
        }
    }
    return mireka::bench::runBenchmarks(argc, argv);
}
