// samplesettings SAMPLES_DIR SETTINGS_FILE
//
// Writes a first settings file that sets the simulator up for the bundled
// sample data (see samplesettings.h). An existing file is left alone, so
// whatever the operator changed since is kept.
//
// The screen's size only places the control panel. Without a display (none
// named, or one that cannot be reached) the file is written for a screen of
// 1024x768, so that scripts/start goes on to the simulator, which says that
// no display was found and how to run without one, instead of this tool
// ending in Qt's abort.
#include "settings/samplesettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList arguments;

int writeFor(const QSize &screen)
{
    if (const auto failed = mireka::writeSampleSettings(arguments[1], screen, arguments[2])) {
        const QString text =
            QStringLiteral("samplesettings: cannot write %1: %2\n").arg(arguments[2], failed->reason());
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 0;
}

const QSize noScreen(1024, 768);

// The arguments without Qt's own display options; true when one was given.
bool takeDisplayOptions()
{
    bool named = false;
    for (qsizetype i = 0; i < arguments.size();) {
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("-display")) {
            arguments.remove(i, std::min<qsizetype>(2, arguments.size() - i));
            named = true;
        } else {
            ++i;
        }
    }
    return named;
}

bool displayNamed(bool optionGiven)
{
    if (optionGiven) {
        return true;
    }
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            return true;
        }
    }
    return false;
}

// While QGuiApplication connects: a display that cannot be opened is fatal
// to Qt, so the file is written for no screen and the tool ends here.
QtMessageHandler previousHandler = nullptr;

void noDisplayHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    std::_Exit(writeFor(noScreen));
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const bool optionGiven = takeDisplayOptions();
    if (arguments.size() != 3) {
        std::fputs("usage: samplesettings SAMPLES_DIR SETTINGS_FILE\n", stderr);
        return 2;
    }
    if (!displayNamed(optionGiven)) {
        return writeFor(noScreen);
    }
    previousHandler = qInstallMessageHandler(noDisplayHandler);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    QSize screen = noScreen;
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screen = primary->geometry().size();
    }
    return writeFor(screen);
}
