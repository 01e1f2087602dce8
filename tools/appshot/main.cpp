// appshot SAMPLES_DIR OUT_DIR
//
// Runs the whole simulator as an operator would, on the screen it is given
// (a virtual X server for the documentation), and takes pictures of it:
// the lamp test of a route setting, then the board and panel after a few
// steps of sample route 101. The settings are the sample settings in a
// folder of its own, so no user file is touched.
#include "app/application.h"
#include "board/form1.h"
#include "run/frmctl.h"
#include "run/panelbutton.h"
#include "reslib/systemclock.h"
#include "reslib/widgetmodalhost.h"
#include "samplesettings.h"
#include "sound/sdlaudiooutput.h"

#include <QApplication>
#include <QDir>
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
    if (qapp.arguments().size() != 3) {
        err << "usage: appshot SAMPLES_DIR OUT_DIR\n";
        return 2;
    }
    const QString samples = qapp.arguments().at(1);
    const QDir out(qapp.arguments().at(2));
    QTemporaryDir home;
    const QString exe = home.filePath(QStringLiteral("T52-000"));
    QString error;
    if (!writeSampleSettings(samples, QGuiApplication::primaryScreen()->geometry().size(), exe + QStringLiteral(".in4"),
                             &error)) {
        err << error << "\n";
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
    waitMs(2500); // a long name has started to scroll
    grabWindows(app).save(out.filePath(QStringLiteral("board-and-panel.png")));
    return 0;
}
