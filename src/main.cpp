#include "app/application.h"
#include "reslib/systemclock.h"
#include "reslib/widgetmodalhost.h"
#include "sound/sdlaudiooutput.h"
#include "sound/voicesettingsstore.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Mireka"));
    // Only the control panel's quit ends the program.
    app.setQuitOnLastWindowClosed(false);

    mireka::SystemClock clock;
    mireka::WidgetModalHost modal;
    mireka::SdlAudioOutput audio;
    mireka::Platform platform{clock, modal, audio, mireka::SettingsFileLocation::forApplication(),
                              mireka::VoiceSettingsStore::defaultPath()};
    mireka::Application mireka(platform);
    mireka.start();
    return app.exec();
}
