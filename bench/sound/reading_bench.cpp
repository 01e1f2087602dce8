// The cost of reading announcements into kana: a 60-character sentence with
// a fare, a time, a platform, letters and a ヶ name (under 5 ms is the goal),
// making the reader as the speech component does at start-up (no dictionary
// is loaded then), and the first reading in a fresh reader, which loads it.
// Then what hostile input costs: a reading dictionary near its size bound
// whose entries all share a first character (loading it, and reading with
// it), and long runs of letters, digits and kanji numerals read as one text
// at growing lengths; the time a character should stay flat as they grow.

#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"

#include "crowdeddictionary.h"

#include <benchmark/benchmark.h>

namespace mireka {
namespace {

const QString Sentence = QStringLiteral(
    "次は、JR星ヶ丘駅前です。運賃は1,200円、8時30分発の市立病院行きは3番線から発車します。お降りの方は、お知らせ。");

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

void LoadCrowdedDictionary(benchmark::State &state)
{
    const QString text = bench::crowdedDictionary();
    for (auto _ : state) {
        const ReadingDictionary dictionary = ReadingDictionary::parse(text);
        benchmark::DoNotOptimize(dictionary.size());
    }
    state.counters["bytes"] = double(text.toUtf8().size());
}
BENCHMARK(LoadCrowdedDictionary)->Unit(benchmark::kMillisecond)->Iterations(1);

void ReadWithCrowdedDictionary(benchmark::State &state)
{
    const MecabReader reader;
    const KanaConverter converter(reader);
    const ReadingDictionary dictionary = ReadingDictionary::parse(bench::crowdedDictionary());
    const QString text = QStringLiteral("東町から東口を通って東京駅へ。").repeated(60); // 900 characters
    benchmark::DoNotOptimize(converter.toKana(Sentence, dictionary)); // loads the word reader
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.toKana(text, dictionary));
    }
}
BENCHMARK(ReadWithCrowdedDictionary)->Unit(benchmark::kMillisecond);

// A run of one character, state.range(0) long; the time a thousand
// characters take (per_1000_chars) is what should not grow with the length.
void ReadLongRun(benchmark::State &state, QChar ch)
{
    const MecabReader reader;
    const KanaConverter converter(reader);
    const QString text(state.range(0), ch);
    benchmark::DoNotOptimize(converter.toKana(Sentence)); // loads the word reader
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.toKana(text));
    }
    state.counters["per_1000_chars"] = benchmark::Counter(
        double(state.range(0)) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void ReadLongRunOfLetters(benchmark::State &state)
{
    ReadLongRun(state, QLatin1Char('A'));
}
void ReadLongRunOfDigits(benchmark::State &state)
{
    ReadLongRun(state, QLatin1Char('1'));
}
void ReadLongRunOfKanjiOnes(benchmark::State &state)
{
    ReadLongRun(state, QChar(u'一'));
}
BENCHMARK(ReadLongRunOfLetters)->Arg(1000)->Arg(13000)->Arg(130000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadLongRunOfDigits)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadLongRunOfKanjiOnes)->Arg(1000)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace mireka

BENCHMARK_MAIN();
