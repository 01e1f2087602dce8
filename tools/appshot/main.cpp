// appshot SAMPLES_DIR OUT_DIR [PLUGIN]
//
// Runs the whole simulator as an operator would, on the screen it is given
// (a virtual X server for the documentation), and takes pictures of it:
// the lamp test of a route setting (lamp-test.png), the board and panel
// after a few steps of sample route 101 and one announcement
// (board-and-panel.png), and the panel's open ticket preview
// (preview-PLUGIN.png). The settings are the sample settings, with the
// ticket plug-in PLUGIN of samples/plugins (default barcode.4SP), in a folder
// of its own, so no user file is touched.
#include "app/application.h"
#include "board/form1.h"
#include "controls/widgets/pushbutton.h"
#include "platform/systemclock.h"
#include "reslib/widgetmodalhost.h"
#include "run/panel/frmctl.h"
#include "settings/samplesettings.h"
#include "sound/sdlaudiooutput.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace mireka;

namespace {

// The part of the screen that holds both windows.
QImage grabWindows(Application &app)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = app.board().frameGeometry().united(app.panel().frameGeometry());
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

void waitMs(int ms)
{
    SystemClock clock;
    clock.block(ms);
}

void press(QAbstractButton *button)
{
    button->click();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QTextStream err(stderr);
    const QStringList args = qapp.arguments();
    if (args.size() != 3 && args.size() != 4) {
        err << "usage: appshot SAMPLES_DIR OUT_DIR [PLUGIN]\n";
        return 2;
    }
    const QString samples = QDir(args.at(1)).absolutePath();
    const QDir out(args.at(2));
    const QString plugin = args.size() == 4 ? args.at(3) : QStringLiteral("barcode.4SP");
    QTemporaryDir home;
    const QString exe = home.filePath(QStringLiteral("T52-000"));
    Settings settings = sampleSettings(samples, QGuiApplication::primaryScreen()->geometry().size());
    settings.TicketPreview.TicketPluginPath = samples + QStringLiteral("/plugins/") + plugin;
    if (const auto failed = writeSettingsFile(settings, exe + QStringLiteral(".in4"))) {
        err << failed->reason() << "\n";
        return 1;
    }

    SystemClock clock;
    WidgetModalHost modal;
    SdlAudioOutput audio;
    Platform platform{clock, modal, audio, SettingsFileLocation(exe, home.filePath(QStringLiteral("config"))),
                      home.filePath(QStringLiteral("voice.ini"))};
    Application app(platform);
    app.start();
    waitMs(800);

    frmCtl &panel = app.panel();
    press(panel.CommandButton1(10)); // 系統
    press(panel.CommandButton1(1));
    press(panel.CommandButton1(0));
    press(panel.CommandButton1(1));
    press(panel.CommandButton1(11)); // 区間
    press(panel.CommandButton1(1));
    // The lamp test blocks for three seconds; take its picture half-way.
    QTimer::singleShot(1500, [&] { grabWindows(app).save(out.filePath(QStringLiteral("lamp-test.png"))); });
    press(panel.Command1(1)); // リセット
    waitMs(1000);
    for (int i = 0; i < 3; ++i) {
        press(panel.Command2(1)); // データ送り
        waitMs(700);
    }
    press(panel.cmdTapeNext()); // 送り: chime, announcement, step
    waitMs(2500); // a long name has started to scroll
    grabWindows(app).save(out.filePath(QStringLiteral("board-and-panel.png")));
    const QRect preview = panel.frameGeometry();
    QGuiApplication::primaryScreen()
        ->grabWindow(0, preview.x(), preview.y(), preview.width(), preview.height())
        .save(out.filePath(QStringLiteral("preview-%1.png").arg(QFileInfo(plugin).completeBaseName())));
    return 0;
}
