// Takes the control panel's screenshots: the panel as an operator leaves it
// after setting sample route 12 from the ten-key ("系統" 1 2, "区間" 1,
// "リセット") and stepping three stops on, and the same moment with the
// board above it, as the two windows stand on the screen; given a third
// file, the same two windows once a passenger has rung the bell (止), the
// lamp 「次、止まります」 lit; given a fourth, the route list 「系統一覧」 of the
// sample folder after route 12 was set. The lamp test's wait is skipped; everything
// else is the program's own run.
#include "app/boardhosts.h"
#include "board/backlightswitch.h"
#include "board/form1.h"
#include "controls/widgets/pushbutton.h"
#include "platform/silentmodalhost.h"
#include "platform/systemclock.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/panel/frmctl.h"
#include "run/panel/routelistdialog.h"
#include "run/routelist.h"
#include "run/runstate.h"
#include "run/stoprequest.h"
#include "settings/defaultsettings.h"
#include "shotsupport/nostartdefaults.h"
#include "shotsupport/screengrab.h"
#include "sound/announcements.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

using namespace mireka;

// The lamp test would hold the screenshot for three seconds.
struct NoWaitClock : SystemClock {
    void block(int) override {}
};

// A speech component that says nothing: the announcement frame shows as it
// does where a voice is installed.
struct SilentSpeech : SpeechComponent {
    void Speak(const QString &) override {}
    void Cancel() override {}
    int Status() const override { return 0; }
    void VoiceDialog(QWidget *, const QString &) override {}
    void setReadingFolder(const QString &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr,
                     "usage: panelshot <panel.png> <board-and-panel.png> [<stop-request.png> [<route-list.png>]]\n");
        return 2;
    }
    const QString panelPath = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    const QString bothPath = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    const QString bellPath = argc >= 4 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[3])) : QString();
    const QString listPath = argc >= 5 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[4])) : QString();
    // With no folders set the route's files are read from the working folder.
    QDir::setCurrent(QStringLiteral(MIREKA_SAMPLES_DIR));
    setProgramTitle(QStringLiteral("T52-000"));

    NoWaitClock clock;
    // Nothing is asked while the screenshots are taken; a message would be a
    // fault, so it is printed.
    SilentModalHost host(QStringLiteral("panelshot"));
    NoStartDefaults options;
    FareTable table;
    RunState state;
    FareRun run(table, state, clock, host);

    Form1 board(host, clock);
    board.ResetAllDegits();
    board.SetStartDefaults(options);
    BoardHosts boardHosts(board);
    DefaultSettings backlightSettings; // those of a start without a settings file
    BacklightSwitch backlight(board, backlightSettings, host);
    Announcements announcements([] { return std::make_unique<SilentSpeech>(); });
    run.setFareCells(&boardHosts);
    run.setStopNameDisplay(&boardHosts);
    run.setClockCells(&boardHosts);
    run.setBroadcastLoader(&announcements);
    // The bell without its chime: the picture shows only the lamp.
    StopRequest bell;
    bell.setLamp(&boardHosts);
    run.setStopRequest(&bell);

    frmCtlHosts hosts{.run = run, .modal = host, .clock = clock};
    hosts.board = &boardHosts;
    hosts.backlight = &backlight;
    hosts.announcements = &announcements;
    hosts.stopRequest = &bell;
    frmCtl panel(hosts);
    board.setControlPanel(&panel);
    panel.Load();

    board.move(0, 0);
    board.SetWindowRegion();
    board.show();
    panel.move(board.width() - panel.width(), board.height() + 12);
    panel.show();

    for (int key : {10, 1, 2, 11, 1}) {
        panel.CommandButton1(key)->click();
    }
    panel.Command1(1)->click();
    for (int i = 0; i < 3; ++i) {
        panel.Command2(1)->click();
    }

    // The two windows as they stand: the board at the top left, the panel
    // under its right end.
    const auto bothWindows = [&](const QPixmap &panelShot) {
        QPixmap both(board.width(), panel.y() + panel.height());
        both.fill(QColor(0x3A, 0x6E, 0xA5));
        QPainter painter(&both);
        painter.drawPixmap(board.pos(), grabOnScreen(board));
        painter.drawPixmap(panel.pos(), panelShot);
        painter.end();
        return both;
    };
    int status = 0;
    std::unique_ptr<RouteListDialog> list;
    QTimer::singleShot(800, &app, [&] {
        const QPixmap panelShot = grabOnScreen(panel);
        if (!panelShot.save(panelPath)) {
            status = 1;
        }
        if (!bothWindows(panelShot).save(bothPath)) {
            status = 1;
        }
        if (bellPath.isEmpty()) {
            app.exit(status);
            return;
        }
        panel.cmdStopRequest()->click();
        QTimer::singleShot(400, &app, [&] {
            if (!bothWindows(grabOnScreen(panel)).save(bellPath)) {
                status = 1;
            }
            if (listPath.isEmpty()) {
                app.exit(status);
                return;
            }
            // The list as the key L opens it, route 12 set lately.
            list = std::make_unique<RouteListDialog>(routelist::read(QString(), {QStringLiteral("12")}), &panel);
            list->move(40, 40);
            list->show();
            QTimer::singleShot(600, &app, [&] {
                if (!grabOnScreen(*list).save(listPath)) {
                    status = 1;
                }
                app.exit(status);
            });
        });
    });
    app.exec();
    if (status != 0) {
        std::fprintf(stderr, "panelshot: cannot write the screenshots\n");
    }
    return status;
}
