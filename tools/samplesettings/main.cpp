// samplesettings SAMPLES_DIR SETTINGS_FILE
//
// Writes a first settings file that sets the simulator up for the bundled
// sample data (see samplesettings.h). An existing file is left alone, so
// whatever the operator changed since is kept.
#include "settings/samplesettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: samplesettings SAMPLES_DIR SETTINGS_FILE\n";
        return 2;
    }
    QSize screen(1024, 768);
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screen = primary->geometry().size();
    }
    if (const auto failed = mireka::writeSampleSettings(args[1], screen, args[2])) {
        err << "samplesettings: cannot write " << args[2] << ": " << failed->reason() << "\n";
        return 1;
    }
    return 0;
}
