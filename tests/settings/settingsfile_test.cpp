// Reading and writing the settings file through recording fakes of the
// windows: where the file lives, the order in which a read applies, and what
// survives the failures.
#include "fakeboard.h"
#include "support/fakemodalhost.h"
#include "support/filesizelimit.h"
#include "support/hostilefiles.h"

#include "settings/settingscodec.h"
#include "settings/settingsfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mireka {
namespace {

using test::FakeBoard;
using test::FakeModalHost;

// The windows as the settings file sees them; every call goes to the log.
class FakeTargets : public SettingsTargets
{
public:
    // Hands the board the same list that the window calls below write to, so one log shows the
    // order of cell changes and window calls together.
    FakeTargets()
        : board(log)
    {
    }

    // Fare cells are numbered from 1 and the list behind them from 0, so cell 30 is entry 29. The
    // clock cells below are numbered from 0 already.
    DigitCellProperties &fareCell(int n) override { return board.fare.at(n - 1); }
    DigitCellProperties &clockCell(int i) override { return board.clock.at(i); }
    StopNameProperties &stopName() override { return board.stopName; }
    // Fills in the option values but puts back the four parts that are not the options' to give.
    // Panel and board have calls of their own, and the custom colours and cell formats must
    // survive from the caller's record; without this a write would lose the colours set there.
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
    // Stores the values even when it is set to fail, so after a rejected call the options still
    // show what was handed over.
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
    // Like SetOptionInfo, it keeps the values and then answers with whatever failure the test has
    // set.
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
    // Carries no data; the tests look only at whether it was called and where it stands in the
    // log.
    void SetProp() override { log << QStringLiteral("SetProp"); }

    // Must stay declared before board: members are made in this order, and the board is given this
    // list when it is made.
    QStringList log;
    FakeBoard board;
    // What the windows hold, kept apart from the record given to SettingsFile, so a test can see
    // whether values really passed from one to the other.
    Settings options;
    ControlPanelSettings panel;
    BoardPosition position;
    // Empty means success. A test sets this one or the next to make the matching call fail.
    SettingsOutcome optionFailure;
    SettingsOutcome panelFailure;
};

class SettingsFileTest : public ::testing::Test
{
protected:
    // Makes only the bin folder. The configuration folder is left out on purpose of the set-up, so
    // a save that goes there has to create it or the test must do so itself.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
    }
    // Just a path: no test puts an executable there, since the location is worked out from the
    // name and the folder.
    QString exe() const { return dir.filePath(QStringLiteral("bin/T52-000")); }
    QString config() const { return dir.filePath(QStringLiteral("config/Mireka")); }
    // Built anew at each call, so a test can change the folder's permissions first and then ask
    // for the location.
    SettingsFileLocation location() const { return SettingsFileLocation(exe(), config()); }
    QString filePath() const { return dir.filePath(QStringLiteral("bin/T52-000.in4")); }

    // Opening for writing alone empties an existing file, so nothing of longer earlier contents
    // remains. The file is closed on return and can be read at once.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array for a missing file as well as for an empty one, so a test that must
    // tell them apart has to check for the file itself.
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
        // Index 16 is the last of the 17 colours, so a table that stops one short is noticed.
        s.CustomColors[16] = 0x00ABCDEF;
        // The three values run with different patterns, so swapped or shifted cells show up: i = 4
        // gives {0, 3, 4} and i = 5 gives {1, 1, 0}.
        for (int i = 0; i < 30; ++i) {
            s.CellFormats[i] = {qint16(i % 4), qint16(i % 4 == 0 ? 3 : 1), qint16(i % 5)};
        }
        return s;
    }

    // Removes itself and its contents at the end of a test, which needs write permission on the
    // folders inside. Tests that take that permission away must give it back.
    QTemporaryDir dir;
    // The record that SettingsFile works on: a read fills it from the file, and a write fills it
    // from the windows before encoding it.
    Settings settings;
    FakeTargets targets;
    FakeModalHost host;
};

TEST_F(SettingsFileTest, LivesBesideTheExecutableUnderItsBaseName)
{
    EXPECT_EQ(location().path(), filePath());
    EXPECT_TRUE(location().besideExecutable());
    // The extension is replaced rather than added to, so Board.exe gives Board.in4.
    EXPECT_EQ(SettingsFileLocation(QStringLiteral("/opt/x/Board.exe"), config()).fileName(),
              QStringLiteral("Board.in4"));
    // At the root of the file system: one slash (when the root can be written).
    const SettingsFileLocation atRoot(QStringLiteral("/T52-000"), config());
    EXPECT_EQ(atRoot.path(),
              atRoot.besideExecutable() ? QStringLiteral("/T52-000.in4") : config() + QStringLiteral("/T52-000.in4"));
}

TEST_F(SettingsFileTest, UnwritableExecutableFolderUsesTheConfigurationFolder)
{
    // A folder that cannot be written whoever runs the test: it does not exist
    // and cannot be made (its parent is a file).
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Even root cannot make a folder below a plain file, so this case needs no change of
    // permissions.
    const SettingsFileLocation installed(dir.filePath(QStringLiteral("blocker/bin/T52-000")), config());
    EXPECT_FALSE(installed.besideExecutable());
    // writePath is where the next save goes; path is where a read looks. They differ here until
    // the first save, after which both name the file in the configuration folder.
    EXPECT_EQ(installed.writePath(), config() + QStringLiteral("/T52-000.in4"));
    EXPECT_EQ(installed.path(), dir.filePath(QStringLiteral("blocker/bin/T52-000.in4"))); // nothing there yet

    // Written there (the folder made on the way) and read back from there.
    targets.position = {77, 88};
    SettingsFile(installed, settings, targets, host).WriteSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    ASSERT_TRUE(QFile::exists(installed.writePath()));
    EXPECT_EQ(installed.path(), installed.writePath());

    // A new set of windows and a new record, so that 77 and 88 can have come only from the file.
    FakeTargets next;
    Settings fresh;
    SettingsFile(installed, fresh, next, host).ReadSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(next.position, (BoardPosition{77, 88}));
}

// An installed program never reads or writes a file beside itself, even
// where its folder can be written (as /usr/bin by root): only a program run
// from its build or from a folder of the user's own does.
TEST_F(SettingsFileTest, InstalledProgramKeepsItsFileInTheUserFolderOnly)
{
    // One executable path and whether it should count as installed.
    struct Case {
        const char *what;
        QString executable;
        bool installed;
    };
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("prefix/bin")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("prefix/share/mireka/samples")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("build/src")));
    // The first row is recognised by share/mireka/samples next to its bin folder. The second
    // depends on the machine: the prefix's bin folder counts only where it exists as a folder, so
    // its expected answer is worked out at run time.
    const Case cases[] = {
        {"in a bin folder with the installed samples beside it", root.filePath(QStringLiteral("prefix/bin/T52-000")),
         true},
        {"in the install prefix's bin folder",
         QDir(SettingsFileLocation::installBinFolder()).filePath(QStringLiteral("T52-000")),
         QFileInfo(SettingsFileLocation::installBinFolder()).isDir()},
        {"in a build folder", root.filePath(QStringLiteral("build/src/T52-000")), false},
    };
    for (const Case &c : cases) {
        // The check answers that every folder can be written, so a move to the user's folder can
        // only come from the program counting as installed.
        const SettingsFileLocation where(c.executable, config(), [](const QString &) { return true; });
        EXPECT_EQ(SettingsFileLocation::installedProgram(c.executable), c.installed) << c.what;
        EXPECT_EQ(where.besideExecutable(), !c.installed) << c.what;
        const QString beside = QFileInfo(c.executable).absoluteDir().filePath(QStringLiteral("T52-000.in4"));
        const QString user = config() + QStringLiteral("/T52-000.in4");
        // For reading and for writing the expected place is the same, although none of these files
        // exists yet.
        EXPECT_EQ(where.path(), c.installed ? user : beside) << c.what;
        EXPECT_EQ(where.writePath(), c.installed ? user : beside) << c.what;
    }

    // A file left beside the installed program is neither read nor replaced.
    const SettingsFileLocation installed(root.filePath(QStringLiteral("prefix/bin/T52-000")), config(),
                                         [](const QString &) { return true; });
    const QString beside = root.filePath(QStringLiteral("prefix/bin/T52-000.in4"));
    // The stored record has the board at 300, 450. Had the file beside the program been read, that
    // position would show up in the check for 0, 0 below.
    Settings left = stored();
    {
        QFile f(beside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SettingsCodec::encode(left));
    }
    FakeTargets read;
    SettingsFile file(installed, settings, read, host);
    file.ReadSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(read.position, (BoardPosition{0, 0}));
    // Changed before the save so that the new file differs from the one left beside the program.
    read.position = {5, 6};
    file.WriteSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(QFileInfo::exists(config() + QStringLiteral("/T52-000.in4")));
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the same, so the save did not touch this file.
    EXPECT_EQ(f.readAll(), SettingsCodec::encode(left));
}

// Which file is read and which is written, beside the executable or in the
// user's folder, as the executable's folder can be written or not (the check
// is the location's own, answered here, as permissions do not stop root).
TEST_F(SettingsFileTest, ReadAndWriteFollowWhetherTheExecutableFolderIsWritable)
{
    // Where a row expects the read to come from or the save to go; Nowhere means that no file is
    // read.
    enum Where {
        Nowhere,
        Beside,
        User
    };
    struct Case {
        const char *what;
        bool writable;
        bool besideFile;
        bool userFile;
        Where read;
        Where written;
    };
    // The second row is the easily missed one: with a writable folder the user's file is not used
    // as a substitute, so nothing is read and the save makes a new file beside the executable.
    static const Case cases[] = {
        {"writable, both files", true, true, true, Beside, Beside},
        {"writable, only the user's file", true, false, true, Nowhere, Beside},
        {"read-only, only the file beside", false, true, false, Beside, User},
        {"read-only, both files: the user's was written last", false, true, true, User, User},
        {"read-only, only the user's file", false, false, true, User, User},
        {"read-only, no file", false, false, false, Nowhere, User},
    };
    const QString beside = filePath();
    const QString user = config() + QStringLiteral("/T52-000.in4");
    // The board's left edge marks which file was read: 111 for the one beside the executable and
    // 222 for the user's.
    const auto fileWith = [](qint32 left) {
        Settings s = stored();
        s.Board.BoardLeft = left;
        return SettingsCodec::encode(s);
    };
    const auto put = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const Case &c : cases) {
        // Both files go first, because the row before has left at least the one it saved.
        QFile::remove(beside);
        QFile::remove(user);
        if (c.besideFile) {
            ASSERT_TRUE(put(beside, fileWith(111)));
        }
        if (c.userFile) {
            ASSERT_TRUE(put(user, fileWith(222)));
        }
        // Copied into the check by value, so the check does not depend on the row or on this
        // variable.
        const bool writable = c.writable;
        const SettingsFileLocation where(exe(), config(), [writable](const QString &) { return writable; });
        EXPECT_EQ(where.besideExecutable(), c.writable) << c.what;

        FakeTargets read;
        Settings record;
        FakeModalHost messages;
        SettingsFile file(where, record, read, messages);
        file.ReadSettingsFile();
        EXPECT_TRUE(messages.messages.empty()) << c.what;
        // When no file is read the fake windows keep their starting position, hence 0.
        const qint32 expectedLeft = c.read == Beside ? 111 : c.read == User ? 222 : 0;
        EXPECT_EQ(read.position.BoardLeft, expectedLeft) << c.what;

        // Taken after the read and before the save, so the comparison below shows what the save
        // alone changed.
        const QByteArray besideBefore = bytesOf(beside);
        const QByteArray userBefore = bytesOf(user);
        read.position = {333, 444};
        file.WriteSettingsFile();
        EXPECT_TRUE(messages.messages.empty()) << c.what;
        const QByteArray written = c.written == Beside ? bytesOf(beside) : bytesOf(user);
        // Makes sure that there are enough bytes for the offset taken from the end in the next
        // check.
        ASSERT_GE(written.size(), SettingsCodec::EmptyStringsFileSize) << c.what;
        // Counted from the end, since the strings in front vary in length. The last 280 bytes are
        // 22 for the panel, 8 for the board, 68 for the colours, 2 for the cell count and 180 for
        // the cells. Skipping the 22 lands on the board's left edge.
        EXPECT_EQ(qFromLittleEndian<qint32>(written.constData() + written.size() - 280 + 22), 333) << c.what;
        EXPECT_EQ(c.written == Beside ? bytesOf(user) : bytesOf(beside),
                  c.written == Beside ? userBefore : besideBefore)
            << c.what << ": the other file is left alone";
        EXPECT_EQ(where.writePath(), c.written == Beside ? beside : user) << c.what;
    }
}

// The same with real permissions: an executable's folder this user cannot
// write (as root, the test drops to the user nobody in a child process).
TEST_F(SettingsFileTest, ReadOnlyExecutableFolderIsReadAndTheUsersFolderWritten)
{
    const QByteArray old = SettingsCodec::encode(stored());
    writeFile(old);
    const QString user = config() + QStringLiteral("/T52-000.in4");
    const QString bin = dir.filePath(QStringLiteral("bin"));
    // What a start and a quit do; an empty answer when all went as it should.
    const auto startAndQuit = [&]() -> QString {
        // The steps answer with a text instead of using test assertions because they may run in a
        // child process, where a failed expectation would not reach the parent's result.
        if (location().besideExecutable()) {
            return QStringLiteral("the executable's folder counts as writable");
        }
        FakeTargets first;
        Settings record;
        FakeModalHost messages;
        SettingsFile(location(), record, first, messages).ReadSettingsFile();
        // 300 and 450 are the position in stored(), the contents of the file beside the
        // executable.
        if (first.position != BoardPosition{300, 450}) {
            return QStringLiteral("the file beside the executable was not read");
        }
        first.position = {77, 88};
        SettingsFile(location(), record, first, messages).WriteSettingsFile();
        if (!messages.messages.empty()) {
            return QStringLiteral("writing said: ") + messages.messages[0].text;
        }
        // Both halves matter: the old file must be unchanged and the user's file must now exist.
        if (fileBytes() != old || !QFile::exists(user)) {
            return QStringLiteral("not written to the user's folder alone");
        }
        // New windows and a new record stand for the next start, so the position has to come from
        // the file just written.
        FakeTargets next;
        Settings fresh;
        SettingsFile(location(), fresh, next, messages).ReadSettingsFile();
        if (next.position != BoardPosition{77, 88}) {
            return QStringLiteral("the next start did not read the user's file");
        }
        return QString();
    };

    // An ordinary user is stopped by the folder's permissions, so the steps can run in this
    // process.
    if (::geteuid() != 0) {
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QString outcome = startAndQuit();
        // Write permission is given back before the result is checked, or the temporary folder
        // could not be cleared away.
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(outcome.toStdString(), "");
        return;
    }
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!nobody) {
        GTEST_SKIP() << "no user nobody to drop to";
    }
    // nobody may pass through the test's folder and read the file beside the
    // executable, but not write there; the user's folder is his.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // This makes config and config/Mireka as root, so both are handed over below; the user nobody
    // could not write into them otherwise.
    ASSERT_TRUE(QDir().mkpath(config()));
    ASSERT_EQ(
        ::chown(QFile::encodeName(dir.filePath(QStringLiteral("config"))).constData(), nobody->pw_uid, nobody->pw_gid),
        0);
    ASSERT_EQ(::chown(QFile::encodeName(config()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    // Copied out at once, because the record from getpwnam may be overwritten by a later lookup.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // The change of user happens in a child process, as it cannot be undone and would spoil the
    // tests that follow. The group is changed before the user: once root is given up, the process
    // may no longer change its group.
    EXPECT_EXIT(
        {
            if (::setgid(gid) != 0 || ::setuid(uid) != 0) {
                std::fputs("cannot become nobody\n", stderr);
                // Status 2 means that the change of user failed, 1 that a step went wrong with its
                // text on stderr, and 0 that all went well. _Exit leaves without running
                // destructors, so the child does not clear away what the parent still uses.
                std::_Exit(2);
            }
            const QString outcome = startAndQuit();
            std::fputs(qPrintable(outcome), stderr);
            std::_Exit(outcome.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsFileTest, MissingFileIsSilentAndAppliesNothing)
{
    // A value that no default has, to show that a missing file leaves the record alone instead of
    // resetting it.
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

    // The complete log, in order: 30 fare cells with 7 entries, 2 clock cells with 3, 6 for the
    // stop name and 4 window calls, 226 in all. As the lists are compared whole, an extra call
    // fails the test just as a missing or misplaced one does.
    QStringList expected;
    for (int n = 1; n <= 30; ++n) {
        const CellFormat f = stored().CellFormats[n - 1];
        const QString c = QStringLiteral("Degit(%1).").arg(n);
        // The three colours come from the digits part and are the same for each cell: background
        // 000102, unlit 000304 as BaseForeColor and lit 000506 as DegitForeColor. The blank value
        // is set after them.
        expected << c + QStringLiteral("ZeroMode=%1").arg(f.ZeroMode) << c + QStringLiteral("Shift=%1").arg(f.Shift)
                 << c + QStringLiteral("FillZero=%1").arg(f.FillZero) << c + QStringLiteral("BackColor=000102")
                 << c + QStringLiteral("BaseForeColor=000304") << c + QStringLiteral("DegitForeColor=000506")
                 << c + QStringLiteral("Value=\" \"");
    }
    // The clock cells get colours only, with no format and no value.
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
    // The read leaves the fare cells blank; the file holds no amounts to show.
    for (const test::FakeCell &cell : targets.board.fare) {
        EXPECT_EQ(cell.value, QStringLiteral(" ")) << cell.name.toStdString();
    }
}

TEST_F(SettingsFileTest, WriteGathersEverythingAndReadRestoresIt)
{
    // The formats are set on the cells themselves and not in the record, so they reach the file
    // only if the save collects them from there.
    for (int n = 1; n <= 30; ++n) {
        test::FakeCell &cell = targets.board.fare[n - 1];
        cell.zeroMode = qint16(n % 4);
        cell.shift = qint16(n % 3);
        cell.fillZero = qint16(n % 5);
    }
    targets.options.Sound.StepSound = QStringLiteral("次.wav");
    // Differs from the -1 that a default record writes for this field, so a lost value would be
    // noticed.
    targets.options.StopName.NextPrefixMode = 1;
    targets.panel.InputMode = 1;
    targets.panel.ScrollStartWait = 3000;
    // A negative position, to the left of the origin, must come back with its sign.
    targets.position = {-150, 15000};
    // The custom colours have no window of their own: they go from the record straight into the
    // file.
    settings.CustomColors[3] = 0x00123456;

    SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    // A save only asks the windows and sets nothing. Reading the cell formats leaves no entry in
    // the log.
    EXPECT_EQ(targets.log,
              (QStringList{QStringLiteral("GetOptionInfo"), QStringLiteral("GetCtrlDataInfo"),
                           QStringLiteral("GetFormInfo")}));
    // 次.wav is the one string that is not empty: 2 bytes for the first character and 4 for the
    // rest.
    EXPECT_EQ(fileBytes().size(), SettingsCodec::EmptyStringsFileSize + 6);

    FakeTargets next;
    Settings fresh;
    SettingsFile(location(), fresh, next, host).ReadSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    // The save has filled settings with what it gathered, so the record read back must equal it as
    // a whole.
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
    // An empty file, half of the first string count, a cut in the middle and a file short by its
    // last byte alone.
    for (const qsizetype length : {qsizetype(0), qsizetype(1), full.size() / 2, full.size() - 1}) {
        writeFile(full.left(length));
        FakeTargets fresh;
        FakeModalHost messages;
        // A record of its own for each length, marked with 42, which must still be there after the
        // failed read.
        Settings record;
        record.Board.BoardLeft = 42;
        SettingsFile(location(), record, fresh, messages).ReadSettingsFile();
        ASSERT_EQ(messages.messages.size(), 1u) << length;
        // One message with a code and a text on separate lines; the number is the same wherever
        // the cut falls.
        EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("エラー Code:62\r\n内容:")));
        EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(fresh.log.isEmpty()) << length;
        EXPECT_EQ(record.Board.BoardLeft, 42);
    }
}

TEST_F(SettingsFileTest, RejectedOptionEndsTheReadAndKeepsWhatWasApplied)
{
    writeFile(SettingsCodec::encode(stored()));
    // The number and the text given here must reach the message unchanged, in the form checked
    // below.
    targets.optionFailure = SettingsFailure{380, QStringLiteral("プロパティの値が無効です。")};
    SettingsFile(location(), settings, targets, host).ReadSettingsFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("エラー Code:380\r\n内容:プロパティの値が無効です。"));
    // The read stops at the first failure and takes nothing back. The cells come before the
    // options and keep their new colours, while panel, board and SetProp are not reached.
    EXPECT_EQ(targets.log.last(), QStringLiteral("SetOptionInfo"));
    EXPECT_FALSE(targets.log.contains(QStringLiteral("SetProp")));
    EXPECT_EQ(targets.board.fare[0].back, 0x000102u); // the cells keep the stored colours
}

TEST_F(SettingsFileTest, RejectedPanelValueSkipsBoardAndSetProp)
{
    writeFile(SettingsCodec::encode(stored()));
    // This call comes one step later than SetOptionInfo, so the options have been applied by now
    // and only the board and SetProp are left out.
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

// Four of the kinds cannot be taken as a settings file at all and give 75. The empty file can be
// opened but ends before the first string count, which gives 62 as for other short files.
const HostileSettingsCase kHostileSettingsCases[] = {
    {test::HostileKind::Fifo, 75},     {test::HostileKind::Folder, 75}, {test::HostileKind::LinkLoop, 75},
    {test::HostileKind::Oversize, 75}, {test::HostileKind::Empty, 62},
};

TEST_F(SettingsFileTest, HostileFilesAreReportedAndNothingIsApplied)
{
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    for (const HostileSettingsCase &c : kHostileSettingsCases) {
        SCOPED_TRACE(test::hostileKindName(c.kind));
        // The host is shared by the cases, so the messages of the case before must go or the count
        // of one would fail.
        host.messages.clear();
        ASSERT_TRUE(test::makeHostileFile(filePath(), c.kind));
        SettingsFile(location(), settings, targets, host).ReadSettingsFile();
        // Exactly one message for each kind. For the pipe, getting this far also shows that the
        // read does not wait for a writer.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラー Code:%1\r\n").arg(c.number)))
            << host.messages[0].text.toStdString();
        EXPECT_TRUE(targets.log.isEmpty());
        // The path must be free for the next kind, and a folder has to be taken away with rmdir
        // because QFile::remove does not delete folders.
        if (c.kind == test::HostileKind::Folder) {
            QDir(dir.path()).rmdir(QStringLiteral("bin/T52-000.in4"));
        } else {
            QFile::remove(filePath());
        }
    }
}

// The look at the file before anything is applied: the whole record of a
// good file, nothing of a missing, short or hostile one, and never a message.
TEST_F(SettingsFileTest, PeekGivesTheWholeRecordOrNothingSilently)
{
    // No file has been written yet, and a missing one gives an empty answer.
    EXPECT_FALSE(SettingsFile::peek(location()).has_value());

    const QByteArray full = SettingsCodec::encode(stored());
    writeFile(full);
    const std::optional<Settings> whole = SettingsFile::peek(location());
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->Board, stored().Board);
    EXPECT_EQ(whole->ControlPanel.ControlPanelLeft, stored().ControlPanel.ControlPanelLeft);
    // Encoding the record again and comparing the bytes covers the fields that are not checked one
    // by one above.
    EXPECT_EQ(SettingsCodec::encode(*whole), full);

    // A single missing byte must give nothing, not a record filled as far as the file went.
    writeFile(full.left(full.size() - 1));
    EXPECT_FALSE(SettingsFile::peek(location()).has_value());
    QFile::remove(filePath());
    for (const HostileSettingsCase &c : kHostileSettingsCases) {
        SCOPED_TRACE(test::hostileKindName(c.kind));
        ASSERT_TRUE(test::makeHostileFile(filePath(), c.kind));
        EXPECT_FALSE(SettingsFile::peek(location()).has_value());
        if (c.kind == test::HostileKind::Folder) {
            QDir(dir.path()).rmdir(QStringLiteral("bin/T52-000.in4"));
        } else {
            QFile::remove(filePath());
        }
    }
}

// A save never replaces what is no settings file: a pipe or a folder in its
// place stays, and the operator is told.
TEST_F(SettingsFileTest, SaveLeavesWhatIsNoFileAndReportsIt)
{
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    for (const test::HostileKind kind :
         {test::HostileKind::Fifo, test::HostileKind::Folder, test::HostileKind::LinkLoop}) {
        SCOPED_TRACE(test::hostileKindName(kind));
        host.messages.clear();
        ASSERT_TRUE(test::makeHostileFile(filePath(), kind));
        struct stat before {};
        // lstat looks at the entry itself. Following a link that leads back to itself would fail,
        // so plain stat could not be used for the link loop.
        ASSERT_EQ(::lstat(QFile::encodeName(filePath()).constData(), &before), 0);
        SettingsFile(location(), settings, targets, host).WriteSettingsFile();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text,
                  QStringLiteral("エラー Code:75\r\n内容:設定ファイルを作れません。(%1)")
                      .arg(QDir::toNativeSeparators(filePath())));
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(filePath()).constData(), &after), 0);
        // The same type and the same inode number show that the entry is the very one from before,
        // not a copy or something made in its place.
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_ino, before.st_ino);
        // Pipes and broken links are listed because of QDir::System, so the entry itself counts as
        // one. The folder is not a file and leaves the count at 0; anything more would be a
        // leftover.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("bin"))).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                  kind == test::HostileKind::Folder ? 0 : 1)
            << "no temporary file left behind";
        if (kind == test::HostileKind::Folder) {
            QDir(dir.path()).rmdir(QStringLiteral("bin/T52-000.in4"));
        } else {
            QFile::remove(filePath());
        }
    }
}

TEST_F(SettingsFileTest, UnreadableFileIsReported)
{
    writeFile(SettingsCodec::encode(stored()));
    // Takes away all permissions, the owner's included, so opening the file must fail.
    QFile::setPermissions(filePath(), QFileDevice::Permissions());
    // Root can open the file in spite of this, so the case cannot be set up for it.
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
    // These 300 bytes alone take the new file past the limit of 200 set below, so the write is
    // sure to break off.
    targets.options.Folders.FareDataFolder = QString(300, QLatin1Char('x'));

    // The disk fills up in the middle of the write (the file-size limit holds
    // for every user, root included).
    {
        // The limit is kept to this block, so that the checks after it and the later tests can
        // write files of normal size again.
        const test::FileSizeLimit limit(200);
        ASSERT_TRUE(limit.isSet());
        SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    }

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラー Code:75\r\n内容:")));
    // The old contents are complete, so the failed save cannot have been writing into the file
    // itself.
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("bin"))).entryList(QDir::Files),
              QStringList{QStringLiteral("T52-000.in4")})
        << "no temporary file left behind";
}

// A save killed before its rename leaves its temporary file: the next save
// removes such leftovers of the settings file, and nothing else.
TEST_F(SettingsFileTest, SaveRemovesTheLeftoversOfAnEarlierSave)
{
    // A file name in the bin folder and whether the next save should remove it.
    struct Case {
        const char *name;
        bool removed;
    };
    static const Case cases[] = {
        {"T52-000.in4.Ab3dE9", true},   {"T52-000.in4.zz0000", true},
        {"T52-000.in4.keep", false}, // not six letters or digits
        {"T52-000.in4.ABCDEFG", false}, // seven
        {"T52-000.in4.AB-DEF", false},  {"T52-000.in4", false}, // the file itself
        {"other.in4.ABCDEF", false}, // another program's
        {"T52-000.in4.HELD01", false}, // a save still writing it holds its lock
    };
    const QDir bin(dir.filePath(QStringLiteral("bin")));
    for (const Case &c : cases) {
        QFile f(bin.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
        // Any contents will do: the rows differ in name, and one also in its lock, so these must
        // decide what is removed.
        f.write("left");
    }
    // Opening for reading is enough, since flock does not ask for write access.
    const int held =
        ::open(QFile::encodeName(bin.filePath(QStringLiteral("T52-000.in4.HELD01"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The lock belongs to this opening of the file, so a save that opens it separately is refused
    // the lock even within the same process. It must be held until the save has returned.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    ::close(held);
    EXPECT_TRUE(host.messages.empty());
    for (const Case &c : cases) {
        EXPECT_EQ(!bin.exists(QString::fromLatin1(c.name)), c.removed) << c.name;
    }
    // The settings file held only the word left before. Its full size now shows that the save went
    // through as well as clearing up.
    EXPECT_EQ(fileBytes().size(), SettingsCodec::EmptyStringsFileSize);
}

// The new file must reach the disk before it replaces the old one: a failed
// flush is a failed save.
TEST_F(SettingsFileTest, FailedFlushToTheDiskKeepsTheOldFile)
{
    const QByteArray old = SettingsCodec::encode(stored());
    writeFile(old);
    int flushes = 0;
    SettingsFile file(location(), settings, targets, host);
    // Stands in for the flush and fails as a system call does, with -1 and a reason in errno. The
    // counter shows that the save really called it.
    file.setDataSync([&flushes](int) {
        ++flushes;
        errno = EIO;
        return -1;
    });
    file.WriteSettingsFile();
    // One call: a failed flush is not tried again but ends the save.
    EXPECT_EQ(flushes, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("エラー Code:75\r\n内容:設定ファイルをディスクに書き込めません。(%1)")
                  .arg(QDir::toNativeSeparators(filePath())));
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("bin"))).entryList(QDir::Files),
              QStringList{QStringLiteral("T52-000.in4")})
        << "no temporary file left behind";

    // The real flush: saved.
    file.setDataSync({});
    host.messages.clear();
    file.WriteSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    // The windows hold default values and the old file those of stored(), so a save that went
    // through must have changed the bytes.
    EXPECT_NE(fileBytes(), old);
}

// A save replaces the file as it was kept: its permissions stay, and a link
// to it stays a link, its target replaced.
TEST_F(SettingsFileTest, SaveKeepsPermissionsAndLinks)
{
    // The real file lies outside the bin folder, so replacing the link instead of its target would
    // be seen.
    const QString target = dir.filePath(QStringLiteral("kept/T52-000.in4"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("kept"))));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SettingsCodec::encode(stored()));
    }
    // Owner may read and write, group may read. This differs from what a new file usually gets, so
    // permissions that are not carried over show up.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, mode));
    ASSERT_TRUE(QFile::link(target, filePath()));

    targets.position = {15, 30};
    SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(QFileInfo(filePath()).isSymLink());
    // Qt reports the current user's rights next to the owner's. They were not part of mode and are
    // masked out before the comparison.
    EXPECT_EQ(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read through the target's own path, which shows that the new contents went there and not
    // into a separate file at the link's place.
    EXPECT_EQ(f.readAll(), SettingsCodec::encode(settings));
}

TEST_F(SettingsFileTest, UnwritableFolderKeepsTheOldFile)
{
    const QByteArray old = SettingsCodec::encode(stored());
    writeFile(old);
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // For root the folder is still writable, so the permissions are put back for the clean-up and
    // the test is skipped.
    if (::geteuid() == 0) {
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions do not stop root from writing";
    }
    // Unwritable beside the executable: the file goes to the configuration folder.
    SettingsFile(location(), settings, targets, host).WriteSettingsFile();
    // Given back before the checks, so that a failing one cannot leave a folder that the temporary
    // directory is unable to clear.
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(host.messages.empty());
    // The save went elsewhere, so the file beside the executable is unchanged and a second one now
    // exists in the configuration folder.
    EXPECT_EQ(fileBytes(), old);
    EXPECT_TRUE(QFile::exists(config() + QStringLiteral("/T52-000.in4")));
}

TEST_F(SettingsFileTest, NowhereToWriteIsReported)
{
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Both places lie below a plain file, so neither folder can be made and the save has nowhere
    // left to go, whoever runs the test.
    const SettingsFileLocation nowhere(dir.filePath(QStringLiteral("blocker/bin/T52-000")),
                                       dir.filePath(QStringLiteral("blocker/config")));
    SettingsFile(nowhere, settings, targets, host).WriteSettingsFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("エラー Code:75\r\n内容:")));
    EXPECT_TRUE(host.messages[0].caption.isEmpty()); // the program's title
}

} // namespace
} // namespace mireka
