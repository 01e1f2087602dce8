// The least Qt Widgets program with the simulator's two top-level windows:
// a frameless window the size of the board and a normal, titled window the
// size of the control panel, both empty. The desktop measurement starts it
// beside the simulator, so that what the simulator costs is read as a ratio
// to what any Qt program with the same windows costs on the same machine
// in the same run.
//
// Built with TWOWINDOWS_FIRST_PAINT_DELAY_MS (as latepaint), it waits that
// long before its first paint, a program whose windows are mapped well
// before anything shows in them.
#include <QApplication>
#include <QWidget>

#ifdef TWOWINDOWS_FIRST_PAINT_DELAY_MS
#include <QEvent>
#include <QThread>

namespace {

// Holds up the first exposure of any window, which is what starts its paint.
class FirstPaintDelay : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_waited && event->type() == QEvent::Expose) {
            m_waited = true;
            QThread::msleep(TWOWINDOWS_FIRST_PAINT_DELAY_MS);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_waited = false;
};

} // namespace
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef TWOWINDOWS_FIRST_PAINT_DELAY_MS
    FirstPaintDelay delay;
    app.installEventFilter(&delay);
#endif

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
