// The command line of T52-000: --help and --version answer without a window
// (and without a display), anything else left after Qt's own options is an
// error; with no arguments the program starts as always.
#include "app/commandline.h"
#include "app/firststart.h"
#include "mirekaversion.h"
#include "settings/settingscodec.h"
#include "settings/settingsfilelocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace mireka;

namespace {

// One command line and what handleInformational must do with it. A row with ends set expects an
// exit code back; one without expects no code and no output. printed is read only when ends is
// true.
struct InformationalCase {
    QStringList arguments;
    bool ends;
    const char *printed; // a part of what is printed
};

TEST(CommandLineTest, HelpAndVersionEndTheProgramOthersStartIt)
{
    // The pieces are joined at compile time, so MIREKA_VERSION has to be a string literal macro.
    // The newline belongs to the expected text, because the last check of this test compares the
    // whole output.
    const QString version = QStringLiteral("T52-000 (Mireka) " MIREKA_VERSION "\n");
    const InformationalCase cases[] = {
        {{"T52-000"}, false, ""},
        {{"T52-000", "--help"}, true, "Usage: T52-000 [--help] [--version]"},
        {{"T52-000", "-h"}, true, "-v, --version"},
        {{"T52-000", "--version"}, true, "T52-000 (Mireka) " MIREKA_VERSION},
        {{"T52-000", "-v"}, true, "T52-000 (Mireka) " MIREKA_VERSION},
        // Qt's options are left for QApplication, also when --version follows.
        {{"T52-000", "-platform", "offscreen"}, false, ""},
        {{"T52-000", "-platform", "offscreen", "--version"}, true, MIREKA_VERSION},
    };
    for (const InformationalCase &c : cases) {
        // A new string and stream for each row, so the check for no output cannot see what an
        // earlier row printed. QTextStream appends straight to the string, so no flush is needed
        // before reading it.
        QString printed;
        QTextStream out(&printed);
        const auto code = CommandLine::handleInformational(c.arguments, out);
        // Adds the command line to every failure reported in the rest of this pass, since the
        // checks themselves do not name the row.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(code.has_value(), c.ends);
        if (c.ends) {
            EXPECT_EQ(*code, 0);
            EXPECT_TRUE(printed.contains(QString::fromUtf8(c.printed))) << printed.toStdString();
        } else {
            EXPECT_TRUE(printed.isEmpty());
        }
    }
    // The rows above look only for a part of the text. This compares all of it, so an extra line
    // or a missing newline fails too.
    QString printed;
    QTextStream out(&printed);
    CommandLine::handleInformational({"T52-000", "--version"}, out);
    EXPECT_EQ(printed, version);
}

TEST(CommandLineTest, ArgumentsLeftAfterQtAreRejectedWithAHint)
{
    QString err;
    QTextStream stream(&err);
    // Both calls share one stream. The accepted line must leave it empty, so whatever is found in
    // err further down was written by the refusing call.
    EXPECT_FALSE(CommandLine::rejectUnknown({"T52-000"}, stream).has_value());
    EXPECT_TRUE(err.isEmpty());
    const auto code = CommandLine::rejectUnknown({"T52-000", "--fullscreen"}, stream);
    // ASSERT rather than EXPECT: the next line dereferences code, which must not happen when it is
    // empty.
    ASSERT_TRUE(code.has_value());
    // A refused command line ends with 2, here and in readStartOptions, which keeps it apart from
    // the 1 that rejectNoDisplay gives.
    EXPECT_EQ(*code, 2);
    EXPECT_TRUE(err.contains(QStringLiteral("'--fullscreen'")));
    EXPECT_TRUE(err.contains(QStringLiteral("T52-000 --help")));
}

TEST(CommandLineTest, RouteAndSectionToStartWith)
{
    struct Case {
        QStringList arguments;
        QString route; // empty: no route
        int section;
    };
    // The value may follow as its own argument or after an equals sign, and the two options may
    // come in either order. Without --section the section is 1. The route is kept as text, so
    // 00101 does not lose its zeros, and 300 is the highest section taken: 301 is refused below.
    const Case taken[] = {
        {{"T52-000"}, QString(), 1},
        {{"T52-000", "--route", "12"}, "12", 1},
        {{"T52-000", "--route", "305", "--section", "11"}, "305", 11},
        {{"T52-000", "--section=11", "--route=305"}, "305", 11},
        {{"T52-000", "--route", "00101", "--section", "300"}, "00101", 300},
    };
    for (const Case &c : taken) {
        QString err;
        QTextStream stream(&err);
        CommandLine::StartRoute start;
        EXPECT_FALSE(CommandLine::readStartOptions(c.arguments, stream, start).has_value())
            << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(start.route, c.route);
        EXPECT_EQ(start.section, c.section);
        EXPECT_TRUE(err.isEmpty());
    }
    // In order: a missing value, six digits where five are accepted above, a letter, a negative
    // number, sections just outside 1 to 300, a section that is no number, a section without a
    // route, and an option that is not known.
    const QStringList refused[] = {
        {"T52-000", "--route"},
        {"T52-000", "--route", "123456"},
        {"T52-000", "--route", "12a"},
        {"T52-000", "--route", "-1"},
        {"T52-000", "--route", "12", "--section", "0"},
        {"T52-000", "--route", "12", "--section", "301"},
        {"T52-000", "--route", "12", "--section", "x"},
        {"T52-000", "--section", "3"},
        {"T52-000", "--route", "12", "--auto"},
    };
    for (const QStringList &arguments : refused) {
        QString err;
        QTextStream stream(&err);
        // Starts fresh for each row, so that a route found in it afterwards can only come from
        // this refused line.
        CommandLine::StartRoute start;
        const auto code = CommandLine::readStartOptions(arguments, stream, start);
        ASSERT_TRUE(code.has_value()) << arguments.join(u' ').toStdString();
        EXPECT_EQ(*code, 2);
        // Matters most for rows such as "--route 12 --section 301": the route alone is good, yet
        // it must not stay in start once the section is refused.
        EXPECT_TRUE(start.route.isEmpty()) << "nothing taken from a refused line";
        EXPECT_TRUE(err.contains(QStringLiteral("T52-000 --help")));
    }
    EXPECT_TRUE(CommandLine::helpText().contains(QStringLiteral("--route N")));
}

// The environment is handed over as NAME=value strings instead of being read from the process, so
// the outcome does not depend on the machine running the test.
struct DisplayCase {
    const char *what;
    QStringList arguments;
    QStringList environment;
    bool refused;
};

TEST(CommandLineTest, NoDisplayIsSaidWithTheWayToRunWithoutAScreen)
{
    // The chosen platform decides which variable counts: xcb with only WAYLAND_DISPLAY set is
    // refused. A -platform option wins over QT_QPA_PLATFORM, and -display stands in for DISPLAY. A
    // variable set to nothing counts as not set, and names must match in full, so XDISPLAY does
    // not help.
    const DisplayCase cases[] = {
        {"nothing set", {"T52-000"}, {"HOME=/root"}, true},
        {"X11 display", {"T52-000"}, {"DISPLAY=:0"}, false},
        {"Wayland display", {"T52-000"}, {"WAYLAND_DISPLAY=wayland-0"}, false},
        {"empty DISPLAY", {"T52-000"}, {"DISPLAY="}, true},
        {"offscreen", {"T52-000"}, {"QT_QPA_PLATFORM=offscreen"}, false},
        {"offscreen by option", {"T52-000", "-platform", "offscreen"}, {}, false},
        {"xcb chosen, only Wayland there", {"T52-000"}, {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"}, true},
        {"xcb by option over offscreen", {"T52-000", "-platform", "xcb"}, {"QT_QPA_PLATFORM=offscreen"}, true},
        {"xcb with -display", {"T52-000", "-platform", "xcb", "-display", ":1"}, {}, false},
        {"a list of platforms, Wayland first", {"T52-000"}, {"QT_QPA_PLATFORM=wayland;xcb"}, false},
        {"a variable whose name ends in DISPLAY", {"T52-000"}, {"XDISPLAY=:0"}, true},
    };
    for (const DisplayCase &c : cases) {
        QString err;
        QTextStream stream(&err);
        const auto code = CommandLine::rejectNoDisplay(c.arguments, c.environment, stream);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(code.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(*code, 1);
            EXPECT_TRUE(err.contains(QStringLiteral("no display was found")));
            EXPECT_TRUE(err.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen T52-000")));
        } else {
            EXPECT_TRUE(err.isEmpty());
        }
    }
}

// This process's environment without any display or platform, but display
// as DISPLAY when given.
QProcessEnvironment environmentWithDisplay(const char *display)
{
    // Starts from the real environment so the child keeps the rest of it, such as its search
    // paths. A null display leaves DISPLAY unset, which is not the same as setting it to an empty
    // value.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (display) {
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    }
    return env;
}

// The built program with no display it can open, none named or one that is
// not there: it says so and ends with 1, never with Qt's abort.
TEST(CommandLineTest, BuiltProgramWithoutADisplayEndsWithAHint)
{
    struct Case {
        const char *what;
        const char *display;
    };
    // The second row names a display, which is enough for rejectNoDisplay, as its ":0" row shows.
    // Here the program must also notice that the named display cannot be opened.
    static const Case cases[] = {
        {"no display named", nullptr},
        {"a display that is not there", ":7919"},
    };
    for (const Case &c : cases) {
        QProcess p;
        QProcessEnvironment env = environmentWithDisplay(c.display);
        // A throwaway home, deleted at the end of each pass, keeps the started program away from
        // the settings of whoever runs the test.
        QTemporaryDir home;
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(T52_000_PATH), {});
        // False after 20 seconds or when the program could not be started, so a program that keeps
        // running instead of ending fails here.
        ASSERT_TRUE(p.waitForFinished(20000)) << c.what;
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // An abort would show as CrashExit. The exit code checked next means something only after
        // a normal exit.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.what << ": " << err.toStdString();
        EXPECT_EQ(p.exitCode(), 1) << c.what;
        EXPECT_TRUE(err.contains(QStringLiteral("no display was found"))) << c.what << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen"))) << c.what;
        // The word comes from Qt's own message about a platform plugin that would not load, so
        // finding it means Qt gave up before the program could give its hint.
        EXPECT_FALSE(err.contains(QStringLiteral("Reinstalling"))) << c.what;
    }
}

// scripts/start writes the first settings with samplesettings before it
// starts the program: without a display that step must write them and end
// well, so that the program itself can say how to run without one.
TEST(CommandLineTest, SampleSettingsAreWrittenWithoutADisplay)
{
    struct Case {
        const char *what;
        const char *display;
        QStringList options;
    };
    const Case cases[] = {
        {"no display named", nullptr, {}},
        {"a display that is not there", ":7919", {}},
        {"the offscreen platform asked for", nullptr, {QStringLiteral("-platform"), QStringLiteral("offscreen")}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("T52-000.in4"));
        QProcess p;
        QProcessEnvironment env = environmentWithDisplay(c.display);
        p.setProcessEnvironment(env);
        // The samples folder comes first, then the file to write, and the platform options last.
        p.start(QStringLiteral(SAMPLESETTINGS_PATH),
                QStringList{QStringLiteral(MIREKA_SOURCE_DIR "/samples"), file} + c.options);
        ASSERT_TRUE(p.waitForFinished(20000)) << c.what;
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.what << ": " << err.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << c.what << ": " << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Reinstalling"))) << c.what;
        // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
        // missing and an empty file.
        EXPECT_GT(QFileInfo(file).size(), 0) << c.what;
    }
}

// The built program itself, with no display to open: it must print and end
// before Qt would look for one.
TEST(CommandLineTest, BuiltProgramAnswersWithoutADisplay)
{
    for (const QString &option : {QStringLiteral("--version"), QStringLiteral("--help")}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Forces the platform that needs an X display while none is named. A program that set up
        // Qt's window system before looking at its arguments would fail here instead of answering.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(T52_000_PATH), {option});
        ASSERT_TRUE(p.waitForFinished(20000)) << option.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral(MIREKA_VERSION)) || out.contains(QStringLiteral("Usage:")))
            << out.toStdString();
    }
}

// An installed program: bin/T52-000 with share/mireka/samples beside bin.
class FirstStartTest : public ::testing::Test
{
protected:
    // Builds the folders only; no file is created at m_exe, since just its path is used. A failed
    // ASSERT here keeps the test body from running on a half-made tree.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("usr/bin")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("usr/share/mireka/samples/sounds")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("home/.config/Mireka")));
        m_exe = root.filePath(QStringLiteral("usr/bin/T52-000"));
        m_samples = root.filePath(QStringLiteral("usr/share/mireka/samples"));
        m_user = root.filePath(QStringLiteral("home/.config/Mireka"));
    }

    // Each test gets its own fixture object and so its own tree, which is deleted together with
    // this member.
    QTemporaryDir m_dir;
    QString m_exe;
    QString m_samples;
    QString m_user;
};

TEST_F(FirstStartTest, InstalledSamplesAreFoundBesideTheBinFolderOnly)
{
    // From usr/bin/T52-000 the answer is usr/share/mireka/samples. The same step from home/T52-000
    // would lead to share/mireka/samples right under the temporary folder, which SetUp does not
    // make.
    EXPECT_EQ(FirstStart::installedSamples(m_exe), QDir::cleanPath(m_samples));
    // A build folder has no share/mireka beside it.
    EXPECT_TRUE(FirstStart::installedSamples(QDir(m_dir.path()).filePath(QStringLiteral("home/T52-000"))).isEmpty());
}

// The steps build on each other: each prepare call depends on which settings files the steps
// before it left or removed.
TEST_F(FirstStartTest, SampleSettingsOnlyWhenNoSettingsFileExistsAnywhere)
{
    const SettingsFileLocation location(m_exe, m_user);
    ASSERT_TRUE(FirstStart::prepare(location, m_samples, QSize(1280, 1024)));
    QFile written(location.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    Settings s;
    // decode returns a value when it fails, so an empty result means the written file could be
    // read back.
    ASSERT_FALSE(SettingsCodec::decode(written.readAll(), s).has_value());
    EXPECT_EQ(s.Folders.FareDataFolder, QDir::cleanPath(m_samples));
    EXPECT_EQ(s.Sound.StepSound, QDir::cleanPath(m_samples) + QStringLiteral("/sounds/step.wav"));

    // A second start, or a file in the user's folder, keeps the user's own.
    EXPECT_FALSE(FirstStart::prepare(location, m_samples, QSize(1280, 1024)));
    // Takes away the file from the first call, so that in the loop only the file placed there can
    // influence the result.
    QFile::remove(location.path());
    const QString user = QDir(m_user).filePath(QStringLiteral("T52-000.in4"));
    const QString beside = QDir(m_dir.path()).filePath(QStringLiteral("usr/bin/T52-000.in4"));
    for (const QString &existing : {user, beside}) {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A single byte that is no real settings file: its presence alone must decide. The size
        // check after prepare then shows that it was not overwritten.
        f.write("x");
        f.close();
        // A file someone left beside the installed program is nobody's:
        // the user still gets first settings, in the user's folder.
        EXPECT_EQ(FirstStart::prepare(location, m_samples, QSize(1280, 1024)), existing == beside)
            << existing.toStdString();
        EXPECT_EQ(QFileInfo(existing).size(), 1);
        QFile::remove(existing);
        // In the second pass prepare has written first settings here. They must go, or the last
        // check would find them; in the first pass the file is already gone and the call does
        // nothing.
        QFile::remove(user);
    }
    // Nothing installed: nothing written.
    EXPECT_FALSE(FirstStart::prepare(location, QString(), QSize(1280, 1024)));
    EXPECT_FALSE(QFileInfo::exists(location.path()));
}

} // namespace
