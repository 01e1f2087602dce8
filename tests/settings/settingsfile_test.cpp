// Reading and writing the settings file through recording fakes of the
// windows: where the file lives, the order in which a read applies, and what
// survives the failures.
#include "fakeboard.h"
#include "support/fakemodalhost.h"
#include "support/hostilefiles.h"

#include "settings/settingscodec.h"
#include "settings/settingsfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace mireka {
namespace {

using test::FakeBoard;
using test::FakeModalHost;

// The windows as the settings file sees them; every call goes to the log.
class FakeTargets : public SettingsTargets
{
public:
    FakeTargets()
        : board(log)
    {
    }

    DigitCellProperties &fareCell(int n) override { return board.fare.at(n - 1); }
    DigitCellProperties &clockCell(int i) override { return board.clock.at(i); }
    StopNameProperties &stopName() override { return board.stopName; }
    void GetOptionInfo(Settings &s) override
    {
        log << QStringLiteral("GetOptionInfo");
        const Settings keep = s;
        s = options;
        s.ControlPanel = keep.ControlPanel;
        s.Board = keep.Board;
        s.CustomColors = keep.CustomColors;
        s.CellFormats = keep.CellFormats;
    }
    SettingsOutcome SetOptionInfo(const Settings &s) override
    {
        log << QStringLiteral("SetOptionInfo");
        options = s;
        return optionFailure;
    }
    void GetCtrlDataInfo(ControlPanelSettings &p) override
    {
        log << QStringLiteral("GetCtrlDataInfo");
        p = panel;
    }
    SettingsOutcome SetCtrlDataInfo(const ControlPanelSettings &p) override
    {
        log << QStringLiteral("SetCtrlDataInfo");
        panel = p;
        return panelFailure;
    }
    void GetFormInfo(BoardPosition &b) override
    {
        log << QStringLiteral("GetFormInfo");
        b = position;
    }
    void SetFormInfo(const BoardPosition &b) override
    {
        log << QStringLiteral("SetFormInfo");
        position = b;
    }
    void SetProp() override { log << QStringLiteral("SetProp"); }

    QStringList log;
    FakeBoard board;
    Settings options;
    ControlPanelSettings panel;
    BoardPosition position;
    SettingsOutcome optionFailure;
    SettingsOutcome panelFailure;
};

class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
    }
    QString exe() const { return dir.filePath(QStringLiteral("bin/T52-000")); }
    QString config() const { return dir.filePath(QStringLiteral("config/Mireka")); }
    SettingsFileLocation location() const { return SettingsFileLocation(exe(), config()); }
    QString filePath() const { return dir.filePath(QStringLiteral("bin/T52-000.in4")); }

    void writeFile(const QByteArray &bytes)
    {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes() const
    {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A stored file with values of its own in every part the read applies.
    static Settings stored()
    {
        Settings s;
        s.Digits.DigitBackColor = 0x000102;
        s.Digits.DigitUnlitColor = 0x000304;
        s.Digits.DigitLitColor = 0x000506;
        s.StopName.StopNameBackColor = 0x111111;
        s.StopName.StopNameForeColor = 0x222222;
        s.StopName.StopNameFontMode = 3;
        s.StopName.StopNameBold = 1;
        s.StopName.NextPrefixMode = 2;
        s.StopName.NextPrefixColor = 0x333333;
        s.StopName.NextPrefixFontMode = 1;
        s.StopName.NextPrefixBold = 1;
        s.Folders.FareDataFolder = QStringLiteral("/data/運賃");
        s.ControlPanel.ScrollSpeed = 500;
        s.ControlPanel.ControlPanelLeft = 1500;
        s.Board.BoardLeft = 300;
        s.Board.BoardTop = 450;
        s.CustomColors[16] = 0x00ABCDEF;
        for (int i = 0; i < 30; ++i) {
            s.CellFormats[i] = {qint16(i % 4), qint16(i % 4 == 0 ? 3 : 1), qint16(i % 5)};
        }
        return s;
    }

    QTemporaryDir dir;
    Settings settings;
    FakeTargets targets;
    FakeModalHost host;
};

TEST_F(SettingsFileTest, LivesBesideTheExecutableUnderItsBaseName)
{
    EXPECT_EQ(location().path(), filePath());
    EXPECT_TRUE(location().besideExecutable());
    EXPECT_EQ(SettingsFileLocation(QStringLiteral("/opt/x/Board.exe"), config()).fileName(), QStringLiteral("Board.in4"));
    // At the root of the file system: one slash (when the root can be written).
    const SettingsFileLocation atRoot(QStringLiteral("/T52-000"), config());
    EXPECT_EQ(atRoot.path(), atRoot.besideExecutable() ? QStringLiteral("/T52-000.in4") : config() + QStringLiteral("/T52-000.in4"));
}

TEST_F(SettingsFileTest, UnwritableExecutableFolderUsesTheConfigurationFolder)
{
    // A folder that cannot be written whoever runs the test: it does not exist
    // and cannot be made (its parent is a file).
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SettingsFileLocation installed(dir.filePath(QStringLiteral("blocker/bin/T52-000")), config());
    EXPECT_FALSE(installed.besideExecutable());
    EXPECT_EQ(installed.path(), config() + QStringLiteral("/T52-000.in4"));

    // Written there (the folder made on the way) and read back from there.
    targets.position = {77, 88};
    SettingsFile(installed, settings, targets, host).WriteSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    ASSERT_TRUE(QFile::exists(installed.path()));

    FakeTargets next;
    Settings fresh;
    SettingsFile(installed, fresh, next, host).ReadSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(next.position, (BoardPosition{77, 88}));
}

TEST_F(SettingsFileTest, MissingFileIsSilentAndAppliesNothing)
{
    settings.Board.BoardLeft = 99;
    SettingsFile(location(), settings, targets, host).ReadSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(targets.log.isEmpty());
    EXPECT_EQ(settings.Board.BoardLeft, 99);
}

TEST_F(SettingsFileTest, ReadAppliesInOrder)
{
    writeFile(SettingsCodec::encode(stored()));
    SettingsFile(location(), settings, targets, host).ReadSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(settings, stored());

    QStringList expected;
    for (int n = 1; n <= 30; ++n) {
        const CellFormat f = stored().CellFormats[n - 1];
        const QString c = QStringLiteral("Degit(%1).").arg(n);
        expected << c + QStringLiteral("ZeroMode=%1").arg(f.ZeroMode) << c + QStringLiteral("Shift=%1").arg(f.Shift)
                 << c + QStringLiteral("FillZero=%1").arg(f.FillZero) << c + QStringLiteral("BackColor=000102")
                 << c + QStringLiteral("BaseForeColor=000304") << c + QStringLiteral("DegitForeColor=000506")
                 << c + QStringLiteral("Value=\" \"");
    }
    for (int i = 0; i < 2; ++i) {
        const QString c = QStringLiteral("TimeDegit(%1).").arg(i);
        expected << c + QStringLiteral("BackColor=000102") << c + QStringLiteral("BaseForeColor=000304")
                 << c + QStringLiteral("DegitForeColor=000506");
    }
    expected << QStringLiteral("ChimeiCtl.BackColor=111111") << QStringLiteral("ChimeiCtl.ForeColor=222222")
             << QStringLiteral("ChimeiCtl.TsugiwaMode=2") << QStringLiteral("ChimeiCtl.TsugiwaColor=333333")
             << QStringLiteral("ChimeiCtl.TsugiwaBold=true") << QStringLiteral("ChimeiCtl.TsugiwaFontMode=1")
             << QStringLiteral("SetOptionInfo") << QStringLiteral("SetCtrlDataInfo") << QStringLiteral("SetFormInfo")
             << QStringLiteral("SetProp");
    EXPECT_EQ(targets.log, expected);

    EXPECT_EQ(targets.options.Folders.FareDataFolder, QStringLiteral("/data/運賃"));
    EXPECT_EQ(targets.panel.ScrollSpeed, 500);
    EXPECT_EQ(targets.position, (BoardPosition{300, 450}));
    for (const test::FakeCell &cell : targets.board.fare) {
        EXPECT_EQ(cell.value, QStringLiteral(" ")) << cell.name.toStdString();
    }
}

TEST_F(SettingsFileTest, WriteGathersEverythingAndReadRestoresIt)
{
    for (int n = 1; n <= 30; ++n) {
        test::FakeCell &cell = targets.board.fare[n - 1];
        cell.zeroMode = qint16(n % 4);
        cell.shift = qint16(n % 3);
        cell.fillZero = qint16(n % 5);
    }
    targets.options.Sound.StepSound = QStringLiteral("次.wav");
    targets.options.StopName.NextPrefixMode = 1;
    targets.panel.InputMode = 1;
    targets.panel.ScrollStartWait = 3000;
    targets.position = {-150, 15000};
    settings.CustomColors[3] = 0x00123456;

    SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(targets.log, (QStringList{QStringLiteral("GetOptionInfo"), QStringLiteral("GetCtrlDataInfo"),
                                        QStringLiteral("GetFormInfo")}));
    EXPECT_EQ(fileBytes().size(), SettingsCodec::EmptyStringsFileSize + 6);

    FakeTargets next;
    Settings fresh;
    SettingsFile(location(), fresh, next, host).ReadSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(fresh, settings);
    EXPECT_EQ(fresh.CustomColors[3], 0x00123456u);
    EXPECT_EQ(next.options.Sound.StepSound, QStringLiteral("次.wav"));
    EXPECT_EQ(next.options.StopName.NextPrefixMode, 1);
    EXPECT_EQ(next.panel, targets.panel);
    EXPECT_EQ(next.position, targets.position);
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(next.board.fare[n - 1].zeroMode, n % 4);
        EXPECT_EQ(next.board.fare[n - 1].shift, n % 3);
        EXPECT_EQ(next.board.fare[n - 1].fillZero, n % 5);
    }
}

TEST_F(SettingsFileTest, ShortFileIsReportedAndAppliesNothing)
{
    const QByteArray full = SettingsCodec::encode(stored());
    for (const qsizetype length : {qsizetype(0), qsizetype(1), full.size() / 2, full.size() - 1}) {
        writeFile(full.left(length));
        FakeTargets fresh;
        FakeModalHost messages;
        Settings record;
        record.Board.BoardLeft = 42;
        SettingsFile(location(), record, fresh, messages).ReadSettingsFile();
        ASSERT_EQ(messages.messages.size(), 1u) << length;
        EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("エラー Code:62\r\n内容:")));
        EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(fresh.log.isEmpty()) << length;
        EXPECT_EQ(record.Board.BoardLeft, 42);
    }
}

TEST_F(SettingsFileTest, RejectedOptionEndsTheReadAndKeepsWhatWasApplied)
{
    writeFile(SettingsCodec::encode(stored()));
    targets.optionFailure = SettingsFailure{380, QStringLiteral("プロパティの値が無効です。")};
    SettingsFile(location(), settings, targets, host).ReadSettingsFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("エラー Code:380\r\n内容:プロパティの値が無効です。"));
    EXPECT_EQ(targets.log.last(), QStringLiteral("SetOptionInfo"));
    EXPECT_FALSE(targets.log.contains(QStringLiteral("SetProp")));
    EXPECT_EQ(targets.board.fare[0].back, 0x000102u); // the cells keep the stored colours
}

TEST_F(SettingsFileTest, RejectedPanelValueSkipsBoardAndSetProp)
{
    writeFile(SettingsCodec::encode(stored()));
    targets.panelFailure = SettingsFailure{380, QStringLiteral("HScroll1(0)")};
    SettingsFile(location(), settings, targets, host).ReadSettingsFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(targets.log.last(), QStringLiteral("SetCtrlDataInfo"));
    EXPECT_EQ(targets.position, BoardPosition{});
}

// Anything in the file's place that cannot be read as a settings file is
// reported at start-up (so that the operator learns before the quit that the
// run's changes cannot be kept), at once, and nothing of it is applied.
struct HostileSettingsCase {
    test::HostileKind kind;
    int number; // 0: no message
};

const HostileSettingsCase kHostileSettingsCases[] = {
    {test::HostileKind::Fifo, 75},
    {test::HostileKind::Folder, 75},
    {test::HostileKind::LinkLoop, 75},
    {test::HostileKind::Oversize, 75},
    {test::HostileKind::Empty, 62},
};

TEST_F(SettingsFileTest, HostileFilesAreReportedAndNothingIsApplied)
{
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    for (const HostileSettingsCase &c : kHostileSettingsCases) {
        SCOPED_TRACE(test::hostileKindName(c.kind));
        host.messages.clear();
        ASSERT_TRUE(test::makeHostileFile(filePath(), c.kind));
        SettingsFile(location(), settings, targets, host).ReadSettingsFile();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラー Code:%1\r\n").arg(c.number)))
            << host.messages[0].text.toStdString();
        EXPECT_TRUE(targets.log.isEmpty());
        if (c.kind == test::HostileKind::Folder) {
            QDir(dir.path()).rmdir(QStringLiteral("bin/T52-000.in4"));
        } else {
            QFile::remove(filePath());
        }
    }
}

TEST_F(SettingsFileTest, UnreadableFileIsReported)
{
    writeFile(SettingsCodec::encode(stored()));
    QFile::setPermissions(filePath(), QFileDevice::Permissions());
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root from reading";
    }
    SettingsFile(location(), settings, targets, host).ReadSettingsFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラー Code:75\r\n")));
    EXPECT_TRUE(targets.log.isEmpty());
}

// A failed write must leave the last run's file as it was.
TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFile)
{
    const QByteArray old = SettingsCodec::encode(stored());
    writeFile(old);
    targets.options.Folders.FareDataFolder = QString(300, QLatin1Char('x'));

    // The disk fills up in the middle of the write (the file-size limit holds
    // for every user, root included).
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラー Code:75\r\n内容:")));
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("bin"))).entryList(QDir::Files), QStringList{QStringLiteral("T52-000.in4")})
        << "no temporary file left behind";
}

TEST_F(SettingsFileTest, UnwritableFolderKeepsTheOldFile)
{
    const QByteArray old = SettingsCodec::encode(stored());
    writeFile(old);
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0) {
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions do not stop root from writing";
    }
    // Unwritable beside the executable: the file goes to the configuration folder.
    SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(fileBytes(), old);
    EXPECT_TRUE(QFile::exists(config() + QStringLiteral("/T52-000.in4")));
}

TEST_F(SettingsFileTest, NowhereToWriteIsReported)
{
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SettingsFileLocation nowhere(dir.filePath(QStringLiteral("blocker/bin/T52-000")),
                                       dir.filePath(QStringLiteral("blocker/config")));
    SettingsFile(nowhere, settings, targets, host).WriteSettingsFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラー Code:75\r\n内容:")));
    EXPECT_TRUE(host.messages[0].caption.isEmpty()); // the program's title
}

} // namespace
} // namespace mireka
