// Takes the board's screenshots: the board as route setting leaves it during
// the lamp test (built-in panel, default labels, every cell lit, "系統設定"
// on the stop-name display), and the same with the three digit faces, one
// per row. On a window system the board is grabbed from the screen, so the
// picture shows what the window system draws, window region included.
#include "board/form1.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"
#include "platform/silentmodalhost.h"
#include "platform/systemclock.h"
#include "settings/settings.h"
#include "shotsupport/nostartdefaults.h"
#include "shotsupport/screengrab.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: boardshot <board.png> <board-faces.png>\n");
        return 2;
    }
    mireka::SystemClock clock;
    // Nothing is asked while the screenshots are taken; a message would be a
    // fault, so it is printed.
    mireka::SilentModalHost host(QStringLiteral("boardshot"));
    // The options dialog is not part of the screenshot.
    mireka::NoStartDefaults options;
    mireka::Form1 board(host, clock);
    board.ResetAllDegits();
    board.SetStartDefaults(options);
    board.move(0, 0);
    board.SetWindowRegion();
    board.show();
    board.ChimeiCtl()->SetChimei(QStringLiteral("系統設定"));
    for (int i = 1; i <= mireka::FareCellCount; ++i) {
        board.Degit(i)->ResetDegit(true);
    }

    int status = 0;
    QTimer::singleShot(800, &app, [&] {
        if (!mireka::grabOnScreen(board).save(QString::fromLocal8Bit(argv[1]))) {
            status = 1;
        }
        for (int i = 1; i <= mireka::FareCellCount; ++i) {
            board.Degit(i)->setDegitStyle(qint16((i - 1) / 10));
            board.Degit(i)->ResetDegit(true);
        }
        QTimer::singleShot(400, &app, [&] {
            if (!mireka::grabOnScreen(board).save(QString::fromLocal8Bit(argv[2]))) {
                status = 1;
            }
            app.quit();
        });
    });
    app.exec();
    if (status != 0) {
        std::fprintf(stderr, "boardshot: cannot write the screenshots\n");
    }
    return status;
}
