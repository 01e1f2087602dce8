#include "app/application.h"
#include "app/commandline.h"
#include "app/firststart.h"
#include "app/fontconfigwarmup.h"
#include "board/boardviewsettingsstore.h"
#include "mirekaversion.h"
#include "platform/systemclock.h"
#include "reslib/widgetmodalhost.h"
#include "settings/ridealongsettingsstore.h"
#include "sound/sdlaudiooutput.h"
#include "sound/voicesettingsstore.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// While QApplication connects to the display: Qt's own answer to a display
// that cannot be opened is an abort telling the user to reinstall. Say what
// is wrong and how to run without a screen instead, and end with 1.
QtMessageHandler previousHandler = nullptr;

void noDisplayHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message); // which display could not be reached
        return;
    }
    std::fputs(mireka::CommandLine::noDisplayText().toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    {
        // --help and --version answer before any display is opened.
        QTextStream out(stdout);
        if (const auto code = mireka::CommandLine::handleInformational(arguments, out)) {
            return *code;
        }
    }
    {
        // No display named at all: said before Qt tries one.
        QTextStream err(stderr);
        if (const auto code = mireka::CommandLine::rejectNoDisplay(
                arguments, QProcessEnvironment::systemEnvironment().toStringList(), err)) {
            return *code;
        }
    }

    // fontconfig starts while the application connects to the display, and
    // is ready before the first window measures its first text.
    mireka::FontConfigWarmUp fonts;
    previousHandler = qInstallMessageHandler(noDisplayHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    app.setApplicationName(QStringLiteral("Mireka"));
    app.setApplicationVersion(QStringLiteral(MIREKA_VERSION));
    mireka::CommandLine::StartRoute startRoute;
    {
        QTextStream err(stderr);
        if (const auto code = mireka::CommandLine::readStartOptions(QCoreApplication::arguments(), err, startRoute)) {
            return *code;
        }
    }
    // Qt's painter shares a large fill out over the global pool, a thread
    // for every core, each with a stack and a heap of its own for the rest
    // of the run; for windows this size two paint as fast.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(QThreadPool::globalInstance()->maxThreadCount(), 2));
    // Only the control panel's quit ends the program.
    app.setQuitOnLastWindowClosed(false);

    const mireka::SettingsFileLocation location = mireka::SettingsFileLocation::forApplication();
    QSize screen(1024, 768);
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screen = primary->geometry().size();
    }
    mireka::FirstStart::prepare(location, mireka::FirstStart::installedSamples(location.executablePath()), screen);

    mireka::SystemClock clock;
    mireka::WidgetModalHost modal;
    // Opened once a sound may come (see SoundWarmUp), not before.
    mireka::SdlAudioOutput audio(256, mireka::SdlAudioOutput::Opening::WhenWanted);
    mireka::Platform platform{clock,
                              modal,
                              audio,
                              location,
                              mireka::VoiceSettingsStore::defaultPath(),
                              mireka::BoardViewSettingsStore::defaultPath(),
                              mireka::RideAlongSettingsStore::defaultPath(),
                              QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                  + QStringLiteral("/bell.wav")};
    fonts.finish();
    // Both windows go on the screen before their controls are made.
    mireka::Application mireka(platform, mireka::Application::Opening::WindowsFirst);
    mireka.start();
    if (!startRoute.route.isEmpty()) {
        // Once the windows are up, as the operator would set it.
        QTimer::singleShot(0, &app,
                           [&mireka, &startRoute] { mireka.setRouteAsEntered(startRoute.route, startRoute.section); });
    }
    return app.exec();
}
