/*
 * Pictures a window by one of two routes, chosen by the platform name; window id 0 makes
 * grabWindow read the screen itself.
 */
#include "shotsupport/screengrab.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mireka {

QPixmap grabOnScreen(QWidget &window)
{
    QCoreApplication::processEvents();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return window.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height());
    }
    return window.grab();
}

} // namespace mireka
