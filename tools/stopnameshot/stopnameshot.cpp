// Takes screenshots of the stop-name display as the board shows it: a short
// name, a name with each prefix mode, and a long name while it scrolls on
// the real timer. Run under a virtual X server:
//   xvfb-run -a -s "-screen 0 800x600x24" stopnameshot docs
// Each picture is what the X server shows of the control's window.
#include "controls/stopname/chimeictl_c2.h"
#include "platform/systemclock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

using mireka::ChimeiCtl_C2;

// The board's instance: ForeColor 0x0080C0FF, the rest at their defaults.
void boardDesign(ChimeiCtl_C2 &ctl)
{
    ctl.readProperties({{QStringLiteral("ForeColor"), quint32(0x0080C0FF)}});
}

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the screen shows of the widget (the X server's pixels where it has
// them, else the widget's own rendering).
QImage shot(QWidget &widget)
{
    runEvents(50);
    QPixmap pixmap;
    if (QScreen *screen = widget.screen(); screen && QGuiApplication::platformName() == QLatin1String("xcb")) {
        pixmap = screen->grabWindow(widget.winId());
    }
    if (pixmap.isNull()) {
        pixmap = widget.grab();
    }
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

bool save(const QImage &image, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "stopnameshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The same picture three times the size, pixels kept square, to show the dots.
QImage magnified(const QImage &image)
{
    return image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    mireka::SystemClock clock;
    bool ok = true;

    ChimeiCtl_C2 ctl(clock);
    boardDesign(ctl);
    ctl.setWindowTitle(QStringLiteral("ChimeiCtl"));
    ctl.move(136, 36);
    ctl.show();

    ctl.SetChimei(QStringLiteral("市役所前"));
    const QImage shortName = shot(ctl);
    ok &= save(shortName, dir, QStringLiteral("stopname-short.png"));
    ok &= save(magnified(shortName), dir, QStringLiteral("stopname-short-3x.png"));

    ctl.setTsugiwaMode(1);
    ctl.SetChimei(QStringLiteral("市民病院"));
    ok &= save(shot(ctl), dir, QStringLiteral("stopname-prefix-small.png"));

    ctl.setTsugiwaMode(2);
    ctl.SetChimei(QStringLiteral("市民病院"));
    ok &= save(shot(ctl), dir, QStringLiteral("stopname-prefix-same.png"));

    // A long name on the real timer at the control panel's default bar value
    // (Speed 1) after a pause of 1000 ms: three moments of one pass.
    ctl.setTsugiwaMode(1);
    ctl.setSpeed(1);
    ctl.setScrollStartWait(1000);
    QElapsedTimer sinceStart;
    sinceStart.start();
    ctl.SetChimei(QStringLiteral("県立中央病院前バスターミナル"));
    QImage sheet(ChimeiCtl_C2::kWidth, ChimeiCtl_C2::kHeight * 3 + 8, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, shot(ctl)); // the pause at left 0
    runEvents(2500);
    painter.drawImage(0, ChimeiCtl_C2::kHeight + 4, shot(ctl));
    runEvents(3000);
    painter.drawImage(0, 2 * (ChimeiCtl_C2::kHeight + 4), shot(ctl));
    painter.end();
    ok &= save(sheet, dir, QStringLiteral("stopname-scrolling.png"));
    std::printf("strip left %lld px after %lld ms (1000 ms of them the pause)\n",
                static_cast<long long>(ctl.stripLeft()), static_cast<long long>(sinceStart.elapsed()));

    // The same display with a black background, as many boards are set up.
    ctl.setSpeed(5);
    ctl.setTsugiwaMode(2);
    ctl.setBackColor(0x00000000);
    ctl.setForeColor(0x0000BEFF);
    ctl.SetChimei(QStringLiteral("駅前広場"));
    ok &= save(shot(ctl), dir, QStringLiteral("stopname-dark.png"));
    return ok ? 0 : 1;
}
