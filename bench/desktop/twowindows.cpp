// The least Qt Widgets program with the simulator's two top-level windows:
// a frameless window the size of the board and a normal, titled window the
// size of the control panel, both empty. The desktop measurement starts it
// beside the simulator, so that what the simulator costs is read as a ratio
// to what any Qt program with the same windows costs on the same machine
// in the same run.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // The board: 652 x 264 client area, no frame.
    QWidget board(nullptr, Qt::Window | Qt::FramelessWindowHint);
    board.setWindowTitle(QStringLiteral("twowindows - board"));
    board.setFixedSize(652, 264);
    board.move(0, 0);

    // The control panel: 353 x 173 client area in a normal frame.
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("twowindows - panel"));
    panel.setFixedSize(353, 173);

    panel.show();
    board.show();
    return app.exec();
}
