// tptool as people run it: the built program, with its own configuration
// folder so that the user's voice settings are the test's.
#include "sound/broadcastfile.h"
#include "sound/espeakengine.h"
#include "sound/readingdictionary.h"
#include "sound/voicesettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>

#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

// Each test has a fresh folder for its input files and for the configuration the tool sees. A test
// writes its inputs with write, runs the built program with tool and compares exit code, output
// and error text. The exit codes expected throughout are 0 for success, 1 for a file or text that
// cannot be used or written, and 2 for a wrong command line.
class TpToolProgram : public ::testing::Test
{
protected:
    struct Result {
        int exitCode;
        QString out, err;
    };
    // memoryLimit: the most address space the tool may take (0: no limit), so
    // that a read beyond a bound fails instead of swamping the machine.
    Result tool(const QStringList &args, rlim_t memoryLimit = 0)
    {
        QProcess p;
        if (memoryLimit > 0) {
            // Runs in the child after the fork and before the tool takes its place, so the limit
            // binds the tool and not the tests. Nothing but calls allowed between fork and exec
            // belongs here.
            p.setChildProcessModifier([memoryLimit] {
                // The soft and the hard limit are the same, so the tool cannot raise its own.
                const struct rlimit limit = {memoryLimit, memoryLimit};
                ::setrlimit(RLIMIT_AS, &limit);
            });
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Added to the inherited environment, so that the rest of it still reaches the tool. The
        // folder need not exist: until a test writes a voice.ini there, the tool finds no user
        // settings.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TPTOOL_PATH), args);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A run of over a minute is a failure.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QString write(const QString &name, const QByteArray &bytes) { return test::writeTestFile(dir, name, bytes); }
    // Bytes in the encoding most broadcast files of these tests are written in; dictionaries and
    // name lists are given as UTF-8 instead.
    static QByteArray cp932(const QString &text)
    {
        QStringEncoder encoder("Shift_JIS");
        return encoder.encode(text);
    }
    QTemporaryDir dir;
};

TEST_F(TpToolProgram, ReadPrintsOneLineOfKanaForEachText)
{
    // Two texts give two lines, in the order of the arguments. The comma inside 1,200円 belongs to
    // the number, which is read as a whole, while the Japanese comma stays in the reading as a
    // pause.
    Result r =
        tool({QStringLiteral("read"), QStringLiteral("次は、JR駅前です。"), QStringLiteral("運賃は1,200円、3番線")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("つぎわ、ジェイアールえきまえです。\nうんちんわせんにひゃくえん、さんばんせん\n"));

    // One entry a line: the word, a tab, its reading. Without this file 東町 is read あずままち, so ひがしまち
    // can come from nowhere else.
    const QString yomi = write(QStringLiteral("mine.txt"), "東町\tひがしまち\n");
    r = tool({QStringLiteral("read"), QStringLiteral("--dictionary"), yomi, QStringLiteral("東町")});
    EXPECT_EQ(r.out, QStringLiteral("ひがしまち\n"));
    r = tool({QStringLiteral("read"), QStringLiteral("東町")});
    EXPECT_EQ(r.out, QStringLiteral("あずままち\n")) << "without the dictionary";

    r = tool({QStringLiteral("read"), QStringLiteral("--dictionary"), dir.filePath(QStringLiteral("none.txt")),
              QStringLiteral("東町")});
    EXPECT_EQ(r.exitCode, 1);
    // A dictionary that was asked for but cannot be read ends the run; the text is not read
    // without it.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: cannot read the reading dictionary"))) << r.err.toStdString();
}

TEST_F(TpToolProgram, CheckPrintsEveryRowWithItsReadingAsARouteSettingReadsIt)
{
    // One text is quoted and the other row has blanks before its numbers. Neither the quotes nor
    // the blanks may show up in the output.
    const QString file =
        write(QStringLiteral("12tp.csv"), cp932(QStringLiteral("\"次は、東町です。\",1,2\r\n中央3丁目, 0, 0\r\n")));
    Result r = tool({QStringLiteral("check"), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The columns are the row's number, its two numbers, its text and the reading, with tabs
    // between them.
    EXPECT_EQ(r.out,
              QStringLiteral("1\t1\t2\t次は、東町です。\tつぎわ、あずままちです。\n"
                             "2\t0\t0\t中央3丁目\tちゅうおうさんちょうめ\n"));

    // The reading dictionary of the file's folder, as the program takes it.
    write(QStringLiteral("yomi.txt"), "東町\tひがしまち\n");
    r = tool({QStringLiteral("check"), file});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1\t1\t2\t次は、東町です。\tつぎわ、ひがしまちです。\n")))
        << r.out.toStdString();
    const QString other = write(QStringLiteral("other.txt"), "東町\tとうちょう\n");
    // yomi.txt still lies in the folder, so this also shows that --dictionary goes before it:
    // とうちょう and not ひがしまち.
    r = tool({QStringLiteral("check"), file, QStringLiteral("--dictionary"), other});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1\t1\t2\t次は、東町です。\tつぎわ、とうちょうです。\n")))
        << r.out.toStdString();
}

TEST_F(TpToolProgram, CheckNamesTheWordsReadByTheUsualReadingsOfTheirKanji)
{
    const QString file = write(QStringLiteral("7tp.csv"),
                               cp932(QStringLiteral("次は、臨江閣前です。,1,1\r\n次は、市役所前です。,1,1\r\n")));
    const Result r = tool({QStringLiteral("check"), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1\t1\t1\t次は、臨江閣前です。\tつぎわ、りんこうかくまえです。\n")))
        << r.out.toStdString();
    // This is a note on the error output and no refusal: the row is still printed with its reading
    // and the exit code stays 0.
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("row 1: no dictionary knows 臨江; it is read by the usual readings of its kanji")))
        << r.err.toStdString();
    // The words of row 2 are known, so a note on it would be a false alarm.
    EXPECT_FALSE(r.err.contains(QStringLiteral("row 2"))) << r.err.toStdString();
}

TEST_F(TpToolProgram, CheckRefusesWhatTheRouteSettingRefuses)
{
    // The second row has an x where a number belongs. One such row refuses the whole file, so the
    // good first row is not printed either.
    Result r = tool({QStringLiteral("check"),
                     write(QStringLiteral("bad.csv"), cp932(QStringLiteral("駅前,0,0\r\n市役所前,x,1\r\n")))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 2 cannot be read"))) << r.err.toStdString();

    r = tool({QStringLiteral("check"), write(QStringLiteral("empty.csv"), QByteArray())});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: refused:"))) << r.err.toStdString();

    r = tool({QStringLiteral("check"), dir.filePath(QStringLiteral("none.csv"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("does not exist"))) << r.err.toStdString();
}

TEST_F(TpToolProgram, CheckWarnsOfARowLongerThanIsSpoken)
{
    const QString text = QString(1200, QChar(u'あ'));
    const Result r =
        tool({QStringLiteral("check"), write(QStringLiteral("long.csv"), cp932(text + QStringLiteral(",0,0\r\n")))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("row 1 has 1200 characters; only the first 1000 are spoken")))
        << r.err.toStdString();
    // The tab right before the kana makes the check exact: a reading of 1001 characters would fail
    // it as well as one of 999.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("\t") + QString(1000, QChar(u'あ')) + QStringLiteral("\n")));
}

// Every file is read as the program reads it, up to its bound and only when
// it is a regular file, and the tool says what is wrong with one it cannot
// use: a FILE or a --dictionary.
TEST_F(TpToolProgram, SaysWhatIsWrongWithAFileItCannotUse)
{
    // Both texts are compared in full with what the tool prints, since the same file gets a
    // different message as a dictionary and as a broadcast file.
    struct Case {
        test::HostileKind kind;
        const char *dictionaryProblem; // empty: the file is used
        const char *fileProblem; // after the file's name
    };
    // The two bounds differ, 1 MiB for a dictionary and 2 MiB for a broadcast file, so the
    // oversize file has to be beyond both. The empty file is the one kind that is fine in one role
    // and refused in the other.
    static const Case cases[] = {
        {test::HostileKind::Fifo, "it is a FIFO (named pipe), not a file", ": it is a FIFO (named pipe), not a file"},
        {test::HostileKind::Folder, "it is a folder, not a file", ": it is a folder, not a file"},
        {test::HostileKind::LinkLoop, "Too many levels of symbolic links", ": Too many levels of symbolic links"},
        {test::HostileKind::Oversize, "it is larger than 1048576 bytes (1 MiB), the most a reading dictionary may hold",
         ": it is larger than 2097152 bytes (2 MiB), the most a broadcast file may hold; a route setting does not use "
         "it, so the route has no announcements: remove or shorten rows"},
        {test::HostileKind::Empty, "", " holds no row: a broadcast file has one announcement a line"},
    };
    // A valid broadcast file, so that in the second run of each case the dictionary is the only
    // thing that can be wrong.
    const QString good = write(QStringLiteral("good.csv"), "駅前,0,0\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(test::hostileKindName(c.kind));
        // A folder for each case, because the files all take the same name.
        QTemporaryDir here;
        const QString path = here.filePath(QStringLiteral("12tp.csv"));
        ASSERT_TRUE(test::makeHostileFile(path, c.kind));
        // A gigabyte is far more than the tool needs, far less than the file.
        Result r = tool({QStringLiteral("check"), path}, rlim_t(1) << 30);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.toStdString(),
                  QStringLiteral("tptool: refused: %1%2\n").arg(path, QString::fromUtf8(c.fileProblem)).toStdString());

        r = tool({QStringLiteral("check"), good, QStringLiteral("--dictionary"), path}, rlim_t(1) << 30);
        // An empty dictionary is accepted, so there is no message to compare.
        if (*c.dictionaryProblem == 0) {
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            continue;
        }
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.toStdString(),
                  QStringLiteral("tptool: cannot read the reading dictionary %1: ").arg(path).toStdString()
                      + c.dictionaryProblem + "\n");
    }

    // Reading /dev/zero to its end would never finish, so the tool has to refuse it for the kind
    // of file it is.
    Result r = tool(
        {QStringLiteral("read"), QStringLiteral("--dictionary"), QStringLiteral("/dev/zero"), QStringLiteral("東町")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.err,
        QStringLiteral("tptool: cannot read the reading dictionary /dev/zero: it is a character device, not a file\n"));
    const QString none = dir.filePath(QStringLiteral("none.txt"));
    r = tool({QStringLiteral("read"), QStringLiteral("--dictionary"), none, QStringLiteral("東町")});
    EXPECT_EQ(r.err, QStringLiteral("tptool: cannot read the reading dictionary %1: it does not exist\n").arg(none));
}

// A broadcast file that is valid but just over its bound is refused for its
// size, as the route setting refuses it.
TEST_F(TpToolProgram, CheckRefusesABroadcastFileOverItsBoundForItsSize)
{
    // A row takes 22 bytes in this encoding. 95325 rows make 2097150 bytes, just within the
    // 2097152 allowed, and the one added brings them to 2097172. As each row is valid, the size is
    // the sole reason to refuse.
    const QByteArray row = cp932(QStringLiteral("次は、東町です。,1,0\r\n"));
    const QString file =
        write(QStringLiteral("12tp.csv"), row.repeated(int(BroadcastFile::MaxFileBytes / row.size()) + 1));
    const Result r = tool({QStringLiteral("check"), file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("it is larger than 2097152 bytes (2 MiB), the most a broadcast file may hold")))
        << r.err.toStdString();
}

// The yomi.txt beside FILE that the program would not use (here too big) is
// not used by check either, and check says so.
TEST_F(TpToolProgram, CheckSaysWhenTheDictionaryBesideTheFileIsNotUsed)
{
    const QString file = write(QStringLiteral("12tp.csv"), cp932(QStringLiteral("次は、東町です。,1,0\r\n")));
    // The run of # fills the bound to its last byte, so the entry for 東町 lies wholly beyond it. A
    // reading of ひがしまち below would mean that the file was used after all.
    const QString yomi =
        write(QStringLiteral("yomi.txt"), QByteArray(ReadingDictionary::MaxFileBytes, '#') + "\n東町\tひがしまち\n");
    const Result r = tool({QStringLiteral("check"), file});
    // Unlike a file named with --dictionary, one that is merely found beside FILE does not end the
    // run when it cannot be used.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\t1\t0\t次は、東町です。\tつぎわ、あずままちです。\n"));
    EXPECT_EQ(
        r.err,
        QStringLiteral("tptool: the reading dictionary %1 is not used: it is larger than 1048576 bytes (1 MiB), "
                       "the most a reading dictionary may hold; the program reads the announcements without it too\n")
            .arg(yomi));
}

// read and say speak what an announcement speaks: the first thousand
// characters, with a warning for a longer text.
TEST_F(TpToolProgram, ReadAndSayTakeTheFirstThousandCharactersOfALongText)
{
    // The warning counts the texts from 1, so it names text 2 and leaves JR alone. The bound is on
    // the characters of the text and not on its reading: 1000 letters A are spoken as 2000 kana.
    Result r = tool({QStringLiteral("read"), QStringLiteral("JR"), QString(130000, QLatin1Char('A'))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ジェイアール\n") + QStringLiteral("エー").repeated(1000) + QStringLiteral("\n"));
    EXPECT_EQ(r.err, QStringLiteral("tptool: text 2 has 130000 characters; only the first 1000 are spoken\n"));

    const QString wav = dir.filePath(QStringLiteral("long.wav"));
    r = tool({QStringLiteral("say"), QStringLiteral("あ").repeated(1200), QStringLiteral("-o"), wav});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("tptool: the text has 1200 characters; only the first 1000 are spoken\n"));
    // The comma and blank before the kana show that exactly 1000 are read. The failure message is
    // cut to 60 characters to stay legible.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral(", ") + QStringLiteral("あ").repeated(1000) + QStringLiteral("\n")))
        << r.out.left(60).toStdString();
}

struct Wave {
    bool valid = false;
    int sampleRate = 0;
    qsizetype samples = 0;
};

// Reads back a wave file whose samples start at byte 44. A file that cannot be opened gives a Wave
// with valid false and zeros.
Wave readWave(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray b = f.readAll();
    const auto *h = reinterpret_cast<const uchar *>(b.constData());
    Wave w;
    // Asks for PCM (20), one channel (22) and 16 bits a sample (34). Both sizes must agree with
    // the file: the one at 4 leaves out the first 8 bytes, the one at 40 the whole header of 44.
    // The length is tested first, so that a shorter file ends the chain before the fields are
    // read.
    w.valid = b.size() >= 44 && b.startsWith("RIFF") && b.mid(8, 8) == "WAVEfmt "
        && qFromLittleEndian<quint16>(h + 20) == 1 && qFromLittleEndian<quint16>(h + 22) == 1
        && qFromLittleEndian<quint16>(h + 34) == 16 && b.mid(36, 4) == "data"
        && qFromLittleEndian<quint32>(h + 4) == quint32(b.size() - 8)
        && qFromLittleEndian<quint32>(h + 40) == quint32(b.size() - 44);
    w.sampleRate = int(qFromLittleEndian<quint32>(h + 24));
    // Two bytes a sample on a single channel: a file of 44144 bytes holds 22050 samples.
    w.samples = (b.size() - 44) / 2;
    return w;
}

TEST_F(TpToolProgram, SayWritesTheAnnouncementAsAWaveInTheUsersVoice)
{
    // The test speaks the same reading with an engine of its own, as a measure for the length of
    // the tool's file. It therefore needs espeak-ng with its Japanese voice where the tests run.
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    ASSERT_TRUE(engine) << "espeak-ng or its Japanese voice is missing";
    const QString wav = dir.filePath(QStringLiteral("say.wav"));
    Result r = tool({QStringLiteral("say"), QStringLiteral("次は、市役所前です。"), QStringLiteral("-o"), wav});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    Wave w = readWave(wav);
    ASSERT_TRUE(w.valid);
    EXPECT_EQ(w.sampleRate, engine->sampleRate());
    // As long as the voice speaking the reading (the voice has a little
    // noise in it, so within a few per cent).
    const double expected =
        double(engine->synthesize(QStringLiteral("つぎわ、しやくしょまえです。"), VoiceSettings()).size());
    EXPECT_NEAR(double(w.samples) / expected, 1.0, 0.05);

    // The user's faster voice makes a shorter file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config/Mireka")));
    write(QStringLiteral("config/Mireka/voice.ini"), "[Voice]\nRate=350\n");
    r = tool({QStringLiteral("say"), QStringLiteral("次は、市役所前です。"), QStringLiteral("-o"), wav});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The measure is still the length in the default voice; the faster one has to save at least 30
    // per cent of it.
    EXPECT_LT(double(readWave(wav).samples), expected * 0.7);
}

TEST_F(TpToolProgram, SayWritesNothingWhenItFails)
{
    const QString wav = dir.filePath(QStringLiteral("no/such/folder/say.wav"));
    Result r = tool({QStringLiteral("say"), QStringLiteral("次は"), QStringLiteral("-o"), wav});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: cannot write"))) << r.err.toStdString();
    const QString empty = dir.filePath(QStringLiteral("empty.wav"));
    // A text of signs alone is a failure too, and no file may be left behind for it, not even one
    // with a bare header.
    r = tool({QStringLiteral("say"), QStringLiteral("※★"), QStringLiteral("-o"), empty});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(empty));
    // Leaving out -o is a wrong command line, hence 2 and not the 1 of the failures above.
    r = tool({QStringLiteral("say"), QStringLiteral("次は")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("say needs -o FILE.wav")));
}

TEST_F(TpToolProgram, ScorePrintsTheMissesThenHowManyPassedAndFailed)
{
    // The line starting with # is not counted. The next two pass although written differently from
    // the tool's own readings: one is in katakana, the other has long-vowel marks and a blank. 東町
    // misses, as it is read あずままち without a dictionary.
    const QString list =
        write(QStringLiteral("names.tsv"),
              "# name and reading\n市役所前\tシヤクショマエ\n東京駅\tとーきょー えき\n東町\tひがしまち\n");
    Result r = tool({QStringLiteral("score"), list});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A miss shows the name, the reading the list wants and the one the tool gave. Misses do not
    // make the run fail: the exit code above is 0.
    EXPECT_EQ(r.out, QStringLiteral("東町\tひがしまち\tあずままち\n2 passed, 1 failed\n"));

    const QString yomi = write(QStringLiteral("mine.txt"), "東町\tひがしまち\n");
    r = tool({QStringLiteral("score"), list, QStringLiteral("--dictionary"), yomi});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("3 passed, 0 failed\n"));
}

TEST_F(TpToolProgram, ScoreRefusesWhatIsNotANameList)
{
    // The second line has a comma in place of the tab. The whole list is refused, so no score is
    // printed for the good first line.
    Result r = tool({QStringLiteral("score"), write(QStringLiteral("bad.tsv"), "駅前\tえきまえ\n駅前,えきまえ\n")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 2 is not a name, a tab and its reading"))) << r.err.toStdString();

    r = tool({QStringLiteral("score"), dir.filePath(QStringLiteral("none.tsv"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: cannot read the name list"))) << r.err.toStdString();

    r = tool({QStringLiteral("score")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("score needs one LIST")));
}

TEST_F(TpToolProgram, HelpVersionAndWrongUse)
{
    Result r = tool({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: tptool read")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("check FILE")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("score LIST")));
    r = tool({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("tptool (Mireka) " MIREKA_VERSION "\n"));
    // Wrong use prints the usage after the message on the error output, whereas --help prints it
    // on the standard output with exit code 0.
    r = tool({QStringLiteral("speak"), QStringLiteral("x")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: unknown command or option: speak\nusage:")));
    r = tool({QStringLiteral("read")});
    EXPECT_EQ(r.exitCode, 2);
    // FILE is missing as well, but the message has to be about the option left without its value.
    r = tool({QStringLiteral("check"), QStringLiteral("--dictionary")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--dictionary needs a file name")));
}

} // namespace
} // namespace mireka
