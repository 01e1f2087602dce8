// tptool as people run it: the built program, with its own configuration
// folder so that the user's voice settings are the test's.
#include "sound/espeakengine.h"
#include "sound/voicesettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/testfiles.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

class TpToolProgram : public ::testing::Test
{
protected:
    struct Result {
        int exitCode;
        QString out, err;
    };
    Result tool(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TPTOOL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        return test::writeTestFile(dir, name, bytes);
    }
    static QByteArray cp932(const QString &text)
    {
        QStringEncoder encoder("Shift_JIS");
        return encoder.encode(text);
    }
    QTemporaryDir dir;
};

TEST_F(TpToolProgram, ReadPrintsOneLineOfKanaForEachText)
{
    Result r = tool({QStringLiteral("read"), QStringLiteral("次は、JR駅前です。"), QStringLiteral("運賃は1,200円、3番線")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("つぎわ、ジェイアールえきまえです。\nうんちんわせんにひゃくえん、さんばんせん\n"));

    const QString yomi = write(QStringLiteral("mine.txt"), "東町\tひがしまち\n");
    r = tool({QStringLiteral("read"), QStringLiteral("--dictionary"), yomi, QStringLiteral("東町")});
    EXPECT_EQ(r.out, QStringLiteral("ひがしまち\n"));
    r = tool({QStringLiteral("read"), QStringLiteral("東町")});
    EXPECT_EQ(r.out, QStringLiteral("あずままち\n")) << "without the dictionary";

    r = tool({QStringLiteral("read"), QStringLiteral("--dictionary"), dir.filePath(QStringLiteral("none.txt")), QStringLiteral("東町")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: cannot read the reading dictionary"))) << r.err.toStdString();
}

TEST_F(TpToolProgram, CheckPrintsEveryRowWithItsReadingAsARouteSettingReadsIt)
{
    const QString file = write(QStringLiteral("12tp.csv"), cp932(QStringLiteral("\"次は、東町です。\",1,2\r\n中央3丁目, 0, 0\r\n")));
    Result r = tool({QStringLiteral("check"), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\t1\t2\t次は、東町です。\tつぎわ、あずままちです。\n"
                                    "2\t0\t0\t中央3丁目\tちゅうおうさんちょうめ\n"));

    // The reading dictionary of the file's folder, as the program takes it.
    write(QStringLiteral("yomi.txt"), "東町\tひがしまち\n");
    r = tool({QStringLiteral("check"), file});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1\t1\t2\t次は、東町です。\tつぎわ、ひがしまちです。\n"))) << r.out.toStdString();
    const QString other = write(QStringLiteral("other.txt"), "東町\tとうちょう\n");
    r = tool({QStringLiteral("check"), file, QStringLiteral("--dictionary"), other});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1\t1\t2\t次は、東町です。\tつぎわ、とうちょうです。\n"))) << r.out.toStdString();
}

TEST_F(TpToolProgram, CheckNamesTheWordsReadByTheUsualReadingsOfTheirKanji)
{
    const QString file = write(QStringLiteral("7tp.csv"), cp932(QStringLiteral("次は、臨江閣前です。,1,1\r\n次は、市役所前です。,1,1\r\n")));
    const Result r = tool({QStringLiteral("check"), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1\t1\t1\t次は、臨江閣前です。\tつぎわ、りんこうかくまえです。\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("row 1: no dictionary knows 臨江; it is read by the usual readings of its kanji")))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("row 2"))) << r.err.toStdString();
}

TEST_F(TpToolProgram, CheckRefusesWhatTheRouteSettingRefuses)
{
    Result r = tool({QStringLiteral("check"), write(QStringLiteral("bad.csv"), cp932(QStringLiteral("駅前,0,0\r\n市役所前,x,1\r\n")))});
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
    const Result r = tool({QStringLiteral("check"), write(QStringLiteral("long.csv"), cp932(text + QStringLiteral(",0,0\r\n")))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("row 1 has 1200 characters; only the first 1000 are spoken"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("\t") + QString(1000, QChar(u'あ')) + QStringLiteral("\n")));
}

struct Wave {
    bool valid = false;
    int sampleRate = 0;
    qsizetype samples = 0;
};

Wave readWave(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray b = f.readAll();
    const auto *h = reinterpret_cast<const uchar *>(b.constData());
    Wave w;
    w.valid = b.size() >= 44 && b.startsWith("RIFF") && b.mid(8, 8) == "WAVEfmt " && qFromLittleEndian<quint16>(h + 20) == 1
        && qFromLittleEndian<quint16>(h + 22) == 1 && qFromLittleEndian<quint16>(h + 34) == 16 && b.mid(36, 4) == "data"
        && qFromLittleEndian<quint32>(h + 4) == quint32(b.size() - 8) && qFromLittleEndian<quint32>(h + 40) == quint32(b.size() - 44);
    w.sampleRate = int(qFromLittleEndian<quint32>(h + 24));
    w.samples = (b.size() - 44) / 2;
    return w;
}

TEST_F(TpToolProgram, SayWritesTheAnnouncementAsAWaveInTheUsersVoice)
{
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
    const double expected = double(engine->synthesize(QStringLiteral("つぎわ、しやくしょまえです。"), VoiceSettings()).size());
    EXPECT_NEAR(double(w.samples) / expected, 1.0, 0.05);

    // The user's faster voice makes a shorter file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config/Mireka")));
    write(QStringLiteral("config/Mireka/voice.ini"), "[Voice]\nRate=350\n");
    r = tool({QStringLiteral("say"), QStringLiteral("次は、市役所前です。"), QStringLiteral("-o"), wav});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_LT(double(readWave(wav).samples), expected * 0.7);
}

TEST_F(TpToolProgram, SayWritesNothingWhenItFails)
{
    const QString wav = dir.filePath(QStringLiteral("no/such/folder/say.wav"));
    Result r = tool({QStringLiteral("say"), QStringLiteral("次は"), QStringLiteral("-o"), wav});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: cannot write"))) << r.err.toStdString();
    const QString empty = dir.filePath(QStringLiteral("empty.wav"));
    r = tool({QStringLiteral("say"), QStringLiteral("※★"), QStringLiteral("-o"), empty});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(empty));
    r = tool({QStringLiteral("say"), QStringLiteral("次は")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("say needs -o FILE.wav")));
}

TEST_F(TpToolProgram, ScorePrintsTheMissesThenHowManyPassedAndFailed)
{
    const QString list = write(QStringLiteral("names.tsv"),
                               "# name and reading\n市役所前\tシヤクショマエ\n東京駅\tとーきょー えき\n東町\tひがしまち\n");
    Result r = tool({QStringLiteral("score"), list});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("東町\tひがしまち\tあずままち\n2 passed, 1 failed\n"));

    const QString yomi = write(QStringLiteral("mine.txt"), "東町\tひがしまち\n");
    r = tool({QStringLiteral("score"), list, QStringLiteral("--dictionary"), yomi});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("3 passed, 0 failed\n"));
}

TEST_F(TpToolProgram, ScoreRefusesWhatIsNotANameList)
{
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
    r = tool({QStringLiteral("speak"), QStringLiteral("x")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("tptool: unknown command or option: speak\nusage:")));
    r = tool({QStringLiteral("read")});
    EXPECT_EQ(r.exitCode, 2);
    r = tool({QStringLiteral("check"), QStringLiteral("--dictionary")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--dictionary needs a file name")));
}

} // namespace
} // namespace mireka
