// The cost of reading announcements into kana: a 60-character sentence with
// a fare, a time, a platform, letters and a ヶ name (under 5 ms is the goal),
// making the reader as the speech component does at start-up (no dictionary
// is loaded then), and the first reading in a fresh reader, which loads it.

#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"

#include <benchmark/benchmark.h>

namespace mireka {
namespace {

const QString Sentence = QStringLiteral("次は、JR星ヶ丘駅前です。運賃は1,200円、8時30分発の市立病院行きは3番線から発車します。お降りの方は、お知らせ。");

void ReadSixtyCharacterSentence(benchmark::State &state)
{
    const MecabReader reader;
    const KanaConverter converter(reader);
    const ReadingDictionary dictionary = ReadingDictionary::parse(QStringLiteral("本町\tほんまち\n東町\tひがしまち\n"));
    benchmark::DoNotOptimize(converter.toKana(Sentence, dictionary)); // loads the dictionary
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.toKana(Sentence, dictionary));
    }
    state.counters["characters"] = double(Sentence.size());
}
BENCHMARK(ReadSixtyCharacterSentence)->Unit(benchmark::kMicrosecond);

void MakeReaderAtStartUp(benchmark::State &state)
{
    for (auto _ : state) {
        const MecabReader reader;
        const KanaConverter converter(reader);
        benchmark::DoNotOptimize(&converter);
    }
}
BENCHMARK(MakeReaderAtStartUp)->Unit(benchmark::kMicrosecond);

void FirstReadingLoadsTheDictionary(benchmark::State &state)
{
    for (auto _ : state) {
        const MecabReader reader;
        const KanaConverter converter(reader);
        benchmark::DoNotOptimize(converter.toKana(Sentence));
    }
}
BENCHMARK(FirstReadingLoadsTheDictionary)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace mireka

BENCHMARK_MAIN();
