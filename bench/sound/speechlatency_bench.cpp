// How soon an announcement starts and how long it holds the window thread:
// Speak's own time on the calling thread, and the time from Speak until the
// first synthesised voice reaches the sink from the speech worker's thread,
// beside the time a whole synthesis of the same row takes (what the voice
// once waited for). Rows: a long sample announcement and a row of ten
// million characters, of which only the first thousand are spoken.

#include "sound/espeakengine.h"
#include "sound/espeakspeech.h"
#include "sound/speechaudiosink.h"
#include "sound/speechpieces.h"
#include "sound/threadspeechworker.h"
#include "sound/voicesettingsstore.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace mireka {
namespace {

using SteadyClock = std::chrono::steady_clock;

const QString kLongRow = QStringLiteral("次は、美礼香市総合福祉センター前です。福祉センターへお越しの方は、こちらでお降りください。"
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

void runSpeak(benchmark::State &state, const QString &row, bool untilFirstPiece)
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

void BM_SpeakReturns_LongRow(benchmark::State &state) { runSpeak(state, kLongRow, false); }
void BM_SpeakReturns_HugeRow(benchmark::State &state) { runSpeak(state, hugeRow(), false); }
void BM_FirstVoice_LongRow(benchmark::State &state) { runSpeak(state, kLongRow, true); }
void BM_FirstVoice_HugeRow(benchmark::State &state) { runSpeak(state, hugeRow(), true); }
void BM_WholeSynthesis_LongRow(benchmark::State &state) { runWholeSynthesis(state, kLongRow); }
void BM_WholeSynthesis_HugeRow(benchmark::State &state) { runWholeSynthesis(state, hugeRow()); }

BENCHMARK(BM_SpeakReturns_LongRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SpeakReturns_HugeRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstVoice_LongRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstVoice_HugeRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeSynthesis_LongRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeSynthesis_HugeRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace mireka
