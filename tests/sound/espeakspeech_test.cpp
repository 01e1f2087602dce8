// The speech engine and component over a recording sink: no sound device is
// needed; the voice is checked by its PCM.
#include "sound/espeakspeech.h"

#include "sound/announcementpanel.h"
#include "sound/announcements.h"
#include "sound/espeakengine.h"
#include "sound/readingdictionary.h"
#include "sound/speechaudiosink.h"
#include "sound/speechcomponentfactory.h"
#include "sound/speechpieces.h"
#include "sound/speechtext.h"
#include "sound/threadspeechworker.h"
#include "sound/voicesettingsstore.h"

#include "sound/manualspeechworker.h"
#include "support/fakemodalhost.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <dlfcn.h>

namespace mireka {
namespace {

// Stands in for the audio device on the test's own thread. A play replaces what was kept and an
// append adds to it, so played holds the samples since the last play. Nothing ends by itself here:
// playing stays true until stop is called.
class RecordingSink : public SpeechAudioSink
{
public:
    void play(std::vector<qint16> samples, int sampleRate) override
    {
        played = std::move(samples);
        rate = sampleRate;
        ++plays;
        playing = true;
    }
    // The rate is dropped, so the recorded one is that of the last play. The playing flag is left
    // as it is too: only play sets it.
    void append(std::vector<qint16> samples, int) override
    {
        played.insert(played.end(), samples.begin(), samples.end());
        ++appends;
    }
    // Counts a stop even when nothing plays, and keeps the samples, so a test can still measure
    // them after a cancel.
    void stop() override
    {
        ++stops;
        playing = false;
    }
    bool isPlaying() const override { return playing; }

    std::vector<qint16> played;
    int rate = 0;
    int plays = 0;
    int appends = 0;
    int stops = 0;
    bool playing = false;
};

// The sink as the worker's thread reaches it: every hand-over counted under
// a lock, with the thread that made it, for a test to wait on.
class ThreadSink : public SpeechAudioSink
{
public:
    // Play and append count alike, so a wait for n hand-overs need not know which piece opened the
    // announcement.
    void play(std::vector<qint16> samples, int) override { handOver(samples); }
    void append(std::vector<qint16> samples, int) override { handOver(samples); }
    void stop() override {}
    bool isPlaying() const override { return false; }

    // Waits for at least n hand-overs, at most timeout.
    bool waitFor(int n, std::chrono::milliseconds timeout)
    {
        // The condition is checked under the lock before the first sleep and after each wake-up. A
        // count already reached therefore returns at once, and a timeout gives false.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return pieces >= n; });
    }
    int count()
    {
        const std::lock_guard lock(mutex);
        return pieces;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int pieces = 0;
    // The thread of the latest hand-over, which tells the worker's thread from the test's.
    std::thread::id thread;

private:
    void handOver(const std::vector<qint16> &samples)
    {
        {
            // The lock ends with the inner block, before the notify, so that the woken test does
            // not run straight into a mutex still held here.
            const std::lock_guard lock(mutex);
            ++pieces;
            thread = std::this_thread::get_id();
            EXPECT_FALSE(samples.empty());
        }
        changed.notify_all();
    }
};

// The root mean square, a measure of loudness: samples of 1000 and -1000 in turn give 1000,
// silence gives 0. The sum is a double because two squares of -32768 already exceed an int. Empty
// PCM gives 0, so a check for audible voice fails on it instead of dividing by zero.
double rms(const std::vector<qint16> &pcm)
{
    double sum = 0;
    for (qint16 s : pcm) {
        sum += double(s) * s;
    }
    return pcm.empty() ? 0.0 : std::sqrt(sum / double(pcm.size()));
}

// The voice has a little noise in it, so the same text comes out a few
// hundred samples longer or shorter from one synthesis to the next.
bool nearlyAsLong(const std::vector<qint16> &a, const std::vector<qint16> &b)
{
    // The order of the two does not matter. Lengths of 20000 and 19200 give 0.96 and pass, 20000
    // and 18000 give 0.9 and fail. The check for more than 0 keeps two empty results from passing
    // as equal, and from being divided 0 by 0.
    const double longer = double(std::max(a.size(), b.size()));
    const double shorter = double(std::min(a.size(), b.size()));
    return shorter > 0 && shorter / longer > 0.95;
}

TEST(EspeakEngine, SynthesisesTheJapaneseVoiceIntoPcm)
{
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    ASSERT_TRUE(engine) << "espeak-ng or its Japanese voice is missing";
    EXPECT_GT(engine->sampleRate(), 8000);
    ASSERT_FALSE(engine->voices().empty());
    EXPECT_EQ(engine->voices().front().id, QStringLiteral("ja"));

    bool ok = false;
    const std::vector<qint16> pcm =
        engine->synthesize(QStringLiteral("つぎわ、しやくしょまえです。"), VoiceSettings(), &ok);
    EXPECT_TRUE(ok);
    // About a second and a half of clearly audible voice.
    EXPECT_GT(pcm.size(), size_t(engine->sampleRate()));
    EXPECT_GT(rms(pcm), 500.0);

    // Blank text gives no samples and is still a success, so only ok tells a failure from having
    // nothing to say.
    EXPECT_TRUE(engine->synthesize(QStringLiteral("  "), VoiceSettings(), &ok).empty());
    EXPECT_TRUE(ok);
}

TEST(EspeakEngine, SpeedAndVolumeShapeTheVoice)
{
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    ASSERT_TRUE(engine);
    const QString text = QStringLiteral("おおりのかたわおしらせください。");
    VoiceSettings slow;
    slow.rate = 120;
    VoiceSettings fast;
    fast.rate = 300;
    // The slow voice must be more than half as long again as the fast one. The rates, 120 and 300,
    // are a factor of 2.5 apart, which leaves room for parts of the speech that do not scale with
    // the rate.
    EXPECT_GT(engine->synthesize(text, slow).size(), engine->synthesize(text, fast).size() * 3 / 2);

    VoiceSettings quiet;
    quiet.volume = 20;
    EXPECT_LT(rms(engine->synthesize(text, quiet)), rms(engine->synthesize(text, VoiceSettings())) / 2);

    VoiceSettings unknown;
    unknown.voice = QStringLiteral("xx+none");
    bool ok = false;
    EXPECT_TRUE(nearlyAsLong(engine->synthesize(text, unknown, &ok), engine->synthesize(text, VoiceSettings())))
        << "an unknown voice falls back to ja";
    EXPECT_TRUE(ok);
}

TEST(EspeakEngine, NoneWithoutItsVoice)
{
    // The failing create comes first on purpose: the two after it must work all the same, in the
    // same process.
    EXPECT_FALSE(EspeakEngine::create(QStringLiteral("zz-none")));
    std::unique_ptr<EspeakEngine> first = EspeakEngine::create();
    std::unique_ptr<EspeakEngine> second = EspeakEngine::create();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second) << "engines share the one library state";
    // The first engine is used while the second exists, so making another must not take the
    // library from those already made.
    EXPECT_FALSE(first->synthesize(QStringLiteral("つぎ"), VoiceSettings()).empty());
}

TEST(EspeakEngine, NoneWithoutItsLibrary)
{
    const QString missing = QStringLiteral("libespeak-ng-missing.so.1");
    EXPECT_FALSE(EspeakEngine::load(QStringLiteral("ja"), missing));
    EXPECT_FALSE(EspeakEngine::create(QStringLiteral("ja"), missing));
    EXPECT_FALSE(EspeakEngine::create(QStringLiteral("ja"), missing)) << "the same answer the second time";
    // Asked last, after the missing name has failed three times: that failure must not count for
    // the installed library.
    EXPECT_TRUE(EspeakEngine::load()) << "the library itself still loads";
}

// What the panel's load is told from the files alone is what loading the
// engine finds, and finding it opens nothing.
TEST(EspeakEngine, ItsProbeAndItsLoadAgree)
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process, and loads nothing
    // itself. A test run earlier in the same process may have opened it, and then the check below
    // could not tell who did, so it is left out.
    const bool openedBefore = dlopen("libespeak-ng.so.1", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    ASSERT_TRUE(EspeakEngine::isInstalled()) << "espeak-ng or its Japanese voice is missing";
    if (!openedBefore) {
        EXPECT_EQ(dlopen("libespeak-ng.so.1", RTLD_LAZY | RTLD_NOLOAD), nullptr) << "the probe opened the library";
    }
    struct Case {
        const char *voice;
        const char *library; // empty: the installed one
        bool present;
    };
    static const Case cases[] = {
        {"ja", "", true},
        {"zz-none", "", false},
        {"ja", "libespeak-ng-missing.so.1", false},
    };
    for (const Case &c : cases) {
        const QString voice = QString::fromLatin1(c.voice);
        // An empty name in the table picks the default library, so the first two rows differ in
        // the voice alone and the third in the library alone.
        const QString library = *c.library ? QString::fromLatin1(c.library) : EspeakEngine::defaultLibrary();
        SCOPED_TRACE(std::string(c.voice) + " " + c.library);
        // The probe is asked before the load in each row, and both are held to the same expected
        // answer.
        EXPECT_EQ(EspeakEngine::isInstalled(voice, library), c.present);
        EXPECT_EQ(EspeakEngine::load(voice, library), c.present);
    }
}

// The probe looks where the library does (ESPEAK_DATA_PATH first) and wants
// every file the library's start and the voice read.
TEST(EspeakEngine, ItsProbeWantsTheDataTheLibraryReads)
{
    const QString installed = QStringLiteral("/usr/lib/x86_64-linux-gnu/espeak-ng-data");
    // The dictionary file serves as the sign that the data is in this place. On a system with
    // another layout there is nothing to copy from, so the test is skipped and does not fail.
    if (!QFileInfo(installed + QStringLiteral("/ja_dict")).isFile()) {
        GTEST_SKIP() << "espeak-ng-data is not where Debian installs it";
    }
    const QStringList files = {QStringLiteral("phontab"),  QStringLiteral("phonindex"),
                               QStringLiteral("phondata"), QStringLiteral("intonations"),
                               QStringLiteral("ja_dict"),  QStringLiteral("lang/jpx/ja")};
    const QByteArray saved = qgetenv("ESPEAK_DATA_PATH");
    // The saved value is empty both for an unset variable and for one set to nothing. This flag
    // keeps them apart, so that the end can unset the variable where it was not there before.
    const bool wasSet = qEnvironmentVariableIsSet("ESPEAK_DATA_PATH");
    // Seven rounds: -1 matches no index, so all six files are copied, and 0 to 5 each leave out
    // one. A new temporary folder in each round keeps files of the round before from filling the
    // gap.
    for (qsizetype left = -1; left < files.size(); ++left) {
        SCOPED_TRACE(left < 0 ? std::string("all there") : "without " + files[left].toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("espeak-ng-data"));
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (i != left) {
                const QString to = data + QLatin1Char('/') + files[i];
                // The voice file lies two folders deeper than the others, and QFile::copy makes no
                // folders, so the path is made for each file.
                ASSERT_TRUE(QDir().mkpath(QFileInfo(to).absolutePath()));
                ASSERT_TRUE(QFile::copy(installed + QLatin1Char('/') + files[i], to));
            }
        }
        // The variable names the folder that holds espeak-ng-data, not that folder itself. It is
        // set for the whole process, hence the restoring after the loop.
        qputenv("ESPEAK_DATA_PATH", dir.path().toLocal8Bit());
        EXPECT_EQ(EspeakEngine::isInstalled(), left < 0);
    }
    if (wasSet) {
        qputenv("ESPEAK_DATA_PATH", saved);
    } else {
        qunsetenv("ESPEAK_DATA_PATH");
    }
}

TEST(EspeakEngine, LoadedOnAnotherThreadItServesThisOne)
{
    // As the desktop loads it: on a thread of its own, then made here.
    bool loaded = false;
    // The join comes before the flag is read, so a plain bool is enough to carry the result over.
    std::thread([&loaded] { loaded = EspeakEngine::load(); }).join();
    ASSERT_TRUE(loaded);
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    ASSERT_TRUE(engine);
    EXPECT_FALSE(engine->synthesize(QStringLiteral("つぎ"), VoiceSettings()).empty());
    // The voice dialog's list, looked for at its first use, the same each time.
    const std::vector<EspeakEngine::VoiceChoice> &voices = engine->voices();
    // An assertion that ends the test, because the second entry is read by index below.
    ASSERT_GE(voices.size(), 2u) << "the variants of the Japanese voice";
    EXPECT_EQ(voices.front().id, QStringLiteral("ja"));
    EXPECT_EQ(voices[1].id, QStringLiteral("ja+m1"));
    // The same address, not only equal contents: the engine keeps its list and hands out a
    // reference to it.
    EXPECT_EQ(&engine->voices(), &voices);
    EXPECT_EQ(EspeakEngine::create()->voices().size(), voices.size());
}

// The speech component over a worker that runs a job only when the test says so, which lets a test
// look at the state between two pieces. Members are destroyed in reverse order, so the component
// goes before the store and the sink it was given.
class EspeakSpeechTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<VoiceSettingsStore>(dir.filePath(QStringLiteral("voice.ini")));
        auto made = std::make_unique<test::ManualSpeechWorker>();
        // The component takes the worker over, and this plain pointer is kept to drive it. It must
        // not be used once speech has been reset.
        worker = made.get();
        speech = EspeakSpeech::create(sink, *store, QStringLiteral("ja"), std::move(made));
        ASSERT_TRUE(speech);
    }

    // Synthesises what was spoken, as the worker's thread would.
    void synthesize()
    {
        worker->runAll();
        QCoreApplication::sendPostedEvents(); // the end comes back queued
    }

    QTemporaryDir dir;
    RecordingSink sink;
    std::unique_ptr<VoiceSettingsStore> store;
    test::ManualSpeechWorker *worker = nullptr;
    std::unique_ptr<EspeakSpeech> speech;
};

TEST_F(EspeakSpeechTest, SpeaksTheKanaReadingOnTheSinkAndCancelsAtOnce)
{
    speech->Speak(QStringLiteral("次は、市役所前です。"));
    // With the manual worker nothing can run between the two lines, so a play counted here could
    // only come from Speak itself.
    EXPECT_EQ(sink.plays, 0) << "Speak only hands the text to the worker";
    synthesize();
    EXPECT_EQ(speech->Status(), 0);
    ASSERT_EQ(sink.plays, 1);
    EXPECT_EQ(sink.rate, speech->engine().sampleRate());
    EXPECT_GT(rms(sink.played), 500.0);
    EXPECT_TRUE(sink.isPlaying());

    // What is played is the voice of the kana reading, not of the kanji
    // (which espeak-ng would read as the English words "Chinese letter").
    const std::vector<qint16> spoken = sink.played;
    speech->Speak(QStringLiteral("つぎわ、しやくしょまえです。"));
    synthesize();
    EXPECT_TRUE(nearlyAsLong(sink.played, spoken));
    // The engine is given the kanji directly, past the component's reading. Its result is more
    // than twice as long, so the lengths compared above do tell the two readings apart.
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    EXPECT_GT(engine->synthesize(QStringLiteral("次は、市役所前です。"), VoiceSettings()).size(), spoken.size() * 2);

    speech->Cancel();
    EXPECT_FALSE(sink.isPlaying());
}

TEST_F(EspeakSpeechTest, LettersAndNumbersAreSpokenInJapaneseWithoutSpellingTheRest)
{
    // Given the letters themselves the voice switched language and spelt
    // the kana after them, almost twice as long.
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    speech->Speak(QStringLiteral("次は、JR駅前です。運賃は300円です。"));
    synthesize();
    ASSERT_GE(sink.plays, 1);
    EXPECT_EQ(speech->readingOf(QStringLiteral("次は、JR駅前です。運賃は300円です。")),
              QStringLiteral("つぎわ、ジェイアールえきまえです。うんちんわさんびゃくえんです。"));
    // Spoken sentence by sentence, as long as the kana in one go (spelt, it
    // was almost twice as long).
    const size_t whole =
        engine
            ->synthesize(QStringLiteral("つぎわ、ジェイアールえきまえです。うんちんわさんびゃくえんです。"),
                         VoiceSettings())
            .size();
    // With a whole of 100000 samples, 80000 to 130000 pass. The band allows for the sentences
    // being made one by one, and still shuts out speech of almost twice the length.
    EXPECT_GT(sink.played.size(), whole * 8 / 10);
    EXPECT_LT(sink.played.size(), whole * 13 / 10);
}

TEST_F(EspeakSpeechTest, EachPieceIsPlayedAsSoonAsItIsMade)
{
    const QString text = QStringLiteral("次は、市役所前です。お降りの方は、お知らせください。発車します。");
    speech->Speak(text);
    ASSERT_EQ(worker->waiting(), 1u) << "the reading";
    EXPECT_TRUE(speech->isSynthesizing());
    // Running the reading is what queues the rest: one job for each sentence, then one that marks
    // the end.
    ASSERT_TRUE(worker->runOne());
    EXPECT_EQ(sink.plays, 0) << "read, nothing made yet";
    ASSERT_EQ(worker->waiting(), 4u) << "three sentences and the end";

    ASSERT_TRUE(worker->runOne());
    EXPECT_EQ(sink.plays, 1) << "the first sentence sounds while the rest is not made yet";
    EXPECT_EQ(sink.appends, 0);
    const size_t first = sink.played.size();
    EXPECT_GT(rms(sink.played), 500.0);
    ASSERT_TRUE(worker->runOne());
    ASSERT_TRUE(worker->runOne());
    EXPECT_EQ(sink.plays, 1);
    EXPECT_EQ(sink.appends, 2) << "the next sentences queue behind it";
    // The samples kept are those of all three pieces, since an append adds to the first play.
    EXPECT_GT(sink.played.size(), first * 2);

    // Only the end job is left by now. It must run, and its queued event must be delivered, before
    // the component counts as done.
    synthesize();
    EXPECT_FALSE(speech->isSynthesizing());
    EXPECT_EQ(speech->Status(), 0);

    // The whole, made in one go, is as long as its pieces together.
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    EXPECT_GT(sink.played.size(), engine->synthesize(speech->readingOf(text), VoiceSettings()).size() * 8 / 10);
}

TEST_F(EspeakSpeechTest, CancelStopsTheSynthesisWithinOnePiece)
{
    speech->Speak(QStringLiteral("次は、市役所前です。お降りの方は、お知らせください。発車します。"));
    ASSERT_TRUE(worker->runOne()); // the reading
    ASSERT_TRUE(worker->runOne());
    ASSERT_EQ(sink.plays, 1);
    // Taken just before the cancel, so that stops made earlier, for whatever reason, do not count.
    const int stops = sink.stops;
    speech->Cancel();
    EXPECT_EQ(sink.stops, stops + 1);
    EXPECT_FALSE(sink.isPlaying());
    EXPECT_FALSE(speech->isSynthesizing());
    // Whatever the cancelled announcement left with the worker is run here, and must hand nothing
    // to the sink.
    synthesize();
    EXPECT_EQ(sink.plays, 1);
    EXPECT_EQ(sink.appends, 0) << "nothing of the cancelled announcement reaches the voice";

    // A new announcement cancels the one still being made.
    speech->Speak(QStringLiteral("次は、市役所前です。お降りの方は、お知らせください。"));
    ASSERT_TRUE(worker->runOne()); // the reading
    ASSERT_TRUE(worker->runOne());
    speech->Speak(QStringLiteral("発車します。"));
    synthesize();
    // One play each for the cancelled announcement, the first piece of the second and the only
    // piece of the third. A new announcement begins with a play, which replaces what sounds, and
    // not with an append.
    EXPECT_EQ(sink.plays, 3);
    EXPECT_EQ(sink.appends, 0) << "the rest of the first never follows the second";
}

TEST_F(EspeakSpeechTest, OnlyTheFirstThousandCharactersOfARowAreSpoken)
{
    // Ten million characters: only the first thousand are read and cut into
    // pieces; Speak returns once they are handed to the worker.
    const QString row = QString(10'000'000, QChar(u'あ'));
    speech->Speak(row);
    ASSERT_EQ(worker->waiting(), 1u) << "the reading";
    ASSERT_TRUE(worker->runOne());
    // Division rounded up, as the last piece may be short: with limits of 1000 and 60 it would be
    // 1059 / 60 = 17. The row has no punctuation, so length alone decides the cuts. The end job
    // makes one more.
    const size_t pieces =
        (speechtext::kMaxSpokenCharacters + speechpieces::kMaxPieceCharacters - 1) / speechpieces::kMaxPieceCharacters;
    EXPECT_EQ(worker->waiting(), pieces + 1);
    speech->Cancel();
    synthesize();
    EXPECT_EQ(sink.plays, 0);
}

TEST(EspeakSpeechThread, SynthesisRunsOnTheWorkerAndACancelEndsIt)
{
    QTemporaryDir dir;
    VoiceSettingsStore store(dir.filePath(QStringLiteral("voice.ini")));
    ThreadSink sink;
    auto made = std::make_unique<ThreadSpeechWorker>();
    ThreadSpeechWorker *worker = made.get();
    std::unique_ptr<EspeakSpeech> speech = EspeakSpeech::create(sink, store, QStringLiteral("ja"), std::move(made));
    ASSERT_TRUE(speech);
    // An upper limit for each wait, not a delay: the waits return as soon as their condition
    // holds.
    constexpr auto Bound = std::chrono::seconds(30);

    // A row as long as is spoken: a hundred sentences, a piece each.
    const QString sentence = QStringLiteral("次は、市役所前です。");
    const int sentences = speechtext::kMaxSpokenCharacters / int(sentence.size());
    speech->Speak(sentence.repeated(sentences));
    ASSERT_TRUE(sink.waitFor(1, Bound)) << "the first piece never came";
    EXPECT_NE(sink.thread, std::this_thread::get_id());
    speech->Cancel();
    // The piece being made at the cancel may still arrive. The count is final only when the worker
    // is idle, and the sum further down relies on that.
    ASSERT_TRUE(worker->waitUntilIdle(Bound));
    const int delivered = sink.count();
    EXPECT_LT(delivered, sentences) << "the cancel did not stop the synthesis";

    // Delivers the end of the first announcement before the second starts, so that the later
    // checks see the second one's alone.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(speech->isSynthesizing());
    speech->Speak(QStringLiteral("発車します。"));
    ASSERT_TRUE(worker->waitUntilIdle(Bound));
    EXPECT_EQ(sink.count(), delivered + 1);
    EXPECT_TRUE(speech->isSynthesizing()) << "the end is not known before the window thread runs its events";
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(speech->isSynthesizing());
    EXPECT_EQ(speech->Status(), 0);
}

TEST_F(EspeakSpeechTest, ReadingDictionaryOfTheLoadedFolderIsReadAtEachAnnouncement)
{
    EXPECT_EQ(speech->readingOf(QStringLiteral("次は東町です。")), QStringLiteral("つぎわあずままちです。"));
    speech->setReadingFolder(dir.path() + QLatin1Char('/'));
    QFile f(dir.filePath(QStringLiteral("yomi.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One entry to a line: the word, a tab, then its reading. It is written after the folder was
    // set and must be used all the same.
    f.write("東町\tひがしまち\n");
    f.close();
    EXPECT_EQ(speech->readingOf(QStringLiteral("次は東町です。")), QStringLiteral("つぎわひがしまちです。"));
}

// A yomi.txt that is there but not used (here too big) is told of once, at
// the first announcement that meets this version of the file, as the run
// tells a failure; the file is read on the worker, never by Speak itself.
TEST(EspeakSpeechNotice, AReadingDictionaryNotUsedIsToldOnceForEachVersionOfTheFile)
{
    QTemporaryDir dir;
    VoiceSettingsStore store(dir.filePath(QStringLiteral("voice.ini")));
    RecordingSink sink;
    test::FakeModalHost modal;
    test::ManualSpeechWorker *worker = nullptr;
    const std::unique_ptr<SpeechComponent> speech =
        espeakSpeechFactory(sink, modal, store, QStringLiteral("ja"), [&worker] {
            auto made = std::make_unique<test::ManualSpeechWorker>();
            worker = made.get();
            return made;
        })();
    ASSERT_TRUE(speech);
    auto announce = [&] {
        // The count is taken afresh at each call, because messages told earlier stay in the list.
        const size_t told = modal.messages.size();
        speech->Speak(QStringLiteral("次は東町です。"));
        EXPECT_EQ(modal.messages.size(), told) << "Speak reads nothing itself";
        worker->runAll();
        QCoreApplication::sendPostedEvents();
    };

    // The entry at the end is a proper one, and only the size, 24 bytes over the limit, keeps the
    // file from being used.
    const QString yomi = test::writeTestFile(dir, ReadingDictionary::FileName,
                                             QByteArray(ReadingDictionary::MaxFileBytes, '#') + "\n東町\tひがしまち\n");
    speech->setReadingFolder(dir.path() + QLatin1Char('/'));
    worker->runAll();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(modal.messages.empty()) << "the route setting reads it ahead and tells nothing";

    announce();
    ASSERT_EQ(modal.messages.size(), 1u);
    const QString tooBig = RegularFile::describe(RegularFile::Failure::TooBig, 0, ReadingDictionary::MaxFileBytes);
    EXPECT_EQ(modal.messages[0].text, EspeakSpeech::dictionaryNotice(yomi, tooBig));
    EXPECT_TRUE(modal.messages[0].text.contains(yomi)) << modal.messages[0].text.toStdString();
    EXPECT_TRUE(modal.messages[0].text.contains(QStringLiteral("1048576"))) << modal.messages[0].text.toStdString();
    EXPECT_EQ(modal.messages[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(modal.messages[0].caption.isEmpty()) << "the program's title";

    announce();
    announce();
    EXPECT_EQ(modal.messages.size(), 1u) << "not at every announcement";

    // 100 bytes over the limit instead of 24, so the two versions differ in size as well and not
    // only in the time of writing.
    test::writeTestFile(dir, ReadingDictionary::FileName, QByteArray(ReadingDictionary::MaxFileBytes + 100, '#'));
    announce();
    EXPECT_EQ(modal.messages.size(), 2u) << "the file changed and is still too big";

    // A file that can be used brings no notice, and its entry takes effect without the folder
    // being set again.
    test::writeTestFile(dir, ReadingDictionary::FileName, "東町\tひがしまち\n");
    announce();
    EXPECT_EQ(modal.messages.size(), 2u);
    // The factory hands out the general interface. The cast to a reference throws if the object is
    // of another class, which fails the test.
    EXPECT_EQ(dynamic_cast<EspeakSpeech &>(*speech).readingOf(QStringLiteral("次は東町です。")),
              QStringLiteral("つぎわひがしまちです。"));
}

TEST_F(EspeakSpeechTest, VoiceSettingsAreKeptBetweenRuns)
{
    EXPECT_EQ(speech->voiceSettings(), VoiceSettings());
    VoiceSettings changed;
    changed.voice = speech->engine().voices().back().id;
    changed.rate = 220;
    changed.pitch = 70;
    changed.volume = 150;
    speech->setVoiceSettings(changed);
    // Ends the first run. The second store shares nothing with the first but the file path, so the
    // settings can only have come through the file.
    speech.reset();

    // The next run.
    VoiceSettingsStore again(store->filePath());
    EXPECT_EQ(again.load(), changed);
    speech = EspeakSpeech::create(sink, again);
    ASSERT_TRUE(speech);
    EXPECT_EQ(speech->voiceSettings(), changed);
}

TEST(VoiceSettingsStore, DefaultsAndLimits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voice.ini"));
    EXPECT_EQ(VoiceSettingsStore(path).load(), VoiceSettings());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One line for each case: a rate above the range is cut to the maximum, a pitch that is no
    // number gives the default, and a volume below the range is raised to the minimum.
    f.write("[Voice]\nVoice=ja+f2\nRate=9999\nPitch=abc\nVolume=-5\n");
    f.close();
    const VoiceSettings s = VoiceSettingsStore(path).load();
    EXPECT_EQ(s.voice, QStringLiteral("ja+f2"));
    EXPECT_EQ(s.rate, VoiceSettings::MaxRate);
    EXPECT_EQ(s.pitch, VoiceSettings::DefaultPitch);
    EXPECT_EQ(s.volume, VoiceSettings::MinVolume);
    // Only the end of the path is compared, as the folder before it depends on the user's system.
    // Nothing is loaded or saved there.
    EXPECT_TRUE(VoiceSettingsStore().filePath().endsWith(QStringLiteral("Mireka/voice.ini")));
}

// Records what the announcements set on the panel. The frame starts enabled, so the disabled state
// expected without an engine has to be set by the code under test.
class CaptionPanel : public AnnouncementPanel
{
public:
    void setTapeFrameCaption(const QString &c) override { caption = c; }
    void setTapeFrameEnabled(bool e) override { frameEnabled = e; }
    void setTapeButtonsEnabled(bool) override {}
    QWidget *voiceDialogOwner() override { return nullptr; }
    QString caption;
    bool frameEnabled = true;
};

TEST(EspeakSpeechAvailability, WithoutTheEngineAnnouncementsAreUnavailable)
{
    QTemporaryDir dir;
    RecordingSink sink;
    VoiceSettingsStore store(dir.filePath(QStringLiteral("voice.ini")));
    CaptionPanel panel;
    // The missing voice comes first and the panel is kept for both rounds, so the second round
    // must also turn the caption and the frame back.
    for (const QString &voice : {QStringLiteral("zz-none"), QStringLiteral("ja")}) {
        Announcements announcements([&] { return EspeakSpeech::create(sink, store, voice); });
        announcements.setPanel(&panel);
        announcements.InitSpeechComponent();
        const bool present = voice == QStringLiteral("ja");
        EXPECT_EQ(announcements.SpeechAvailable(), present);
        EXPECT_EQ(panel.caption, present ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
        EXPECT_EQ(panel.frameEnabled, present);
    }
}

} // namespace
} // namespace mireka
