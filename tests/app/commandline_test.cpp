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
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace mireka;

namespace {

struct InformationalCase {
    QStringList arguments;
    bool ends;
    const char *printed; // a part of what is printed
};

TEST(CommandLineTest, HelpAndVersionEndTheProgramOthersStartIt)
{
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
        QString printed;
        QTextStream out(&printed);
        const auto code = CommandLine::handleInformational(c.arguments, out);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(code.has_value(), c.ends);
        if (c.ends) {
            EXPECT_EQ(*code, 0);
            EXPECT_TRUE(printed.contains(QString::fromUtf8(c.printed))) << printed.toStdString();
        } else {
            EXPECT_TRUE(printed.isEmpty());
        }
    }
    QString printed;
    QTextStream out(&printed);
    CommandLine::handleInformational({"T52-000", "--version"}, out);
    EXPECT_EQ(printed, version);
}

TEST(CommandLineTest, ArgumentsLeftAfterQtAreRejectedWithAHint)
{
    QString err;
    QTextStream stream(&err);
    EXPECT_FALSE(CommandLine::rejectUnknown({"T52-000"}, stream).has_value());
    EXPECT_TRUE(err.isEmpty());
    const auto code = CommandLine::rejectUnknown({"T52-000", "--fullscreen"}, stream);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 2);
    EXPECT_TRUE(err.contains(QStringLiteral("'--fullscreen'")));
    EXPECT_TRUE(err.contains(QStringLiteral("T52-000 --help")));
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

    QTemporaryDir m_dir;
    QString m_exe;
    QString m_samples;
    QString m_user;
};

TEST_F(FirstStartTest, InstalledSamplesAreFoundBesideTheBinFolderOnly)
{
    EXPECT_EQ(FirstStart::installedSamples(m_exe), QDir::cleanPath(m_samples));
    // A build folder has no share/mireka beside it.
    EXPECT_TRUE(FirstStart::installedSamples(QDir(m_dir.path()).filePath(QStringLiteral("home/T52-000"))).isEmpty());
}

TEST_F(FirstStartTest, SampleSettingsOnlyWhenNoSettingsFileExistsAnywhere)
{
    const SettingsFileLocation location(m_exe, m_user);
    ASSERT_TRUE(FirstStart::prepare(location, m_samples, QSize(1280, 1024)));
    QFile written(location.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    Settings s;
    ASSERT_FALSE(SettingsCodec::decode(written.readAll(), s).has_value());
    EXPECT_EQ(s.Folders.FareDataFolder, QDir::cleanPath(m_samples));
    EXPECT_EQ(s.Sound.StepSound, QDir::cleanPath(m_samples) + QStringLiteral("/sounds/step.wav"));

    // A second start, or a file in the user's folder, keeps the user's own.
    EXPECT_FALSE(FirstStart::prepare(location, m_samples, QSize(1280, 1024)));
    QFile::remove(location.path());
    const QString user = QDir(m_user).filePath(QStringLiteral("T52-000.in4"));
    const QString beside = QDir(m_dir.path()).filePath(QStringLiteral("usr/bin/T52-000.in4"));
    for (const QString &existing : {user, beside}) {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // A file someone left beside the installed program is nobody's:
        // the user still gets first settings, in the user's folder.
        EXPECT_EQ(FirstStart::prepare(location, m_samples, QSize(1280, 1024)), existing == beside)
            << existing.toStdString();
        EXPECT_EQ(QFileInfo(existing).size(), 1);
        QFile::remove(existing);
        QFile::remove(user);
    }
    // Nothing installed: nothing written.
    EXPECT_FALSE(FirstStart::prepare(location, QString(), QSize(1280, 1024)));
    EXPECT_FALSE(QFileInfo::exists(location.path()));
}

} // namespace
