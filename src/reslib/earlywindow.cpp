#include "reslib/earlywindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace mireka {

namespace {

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void showLateChildren(QWidget *window)
{
    if (!window->isVisible()) {
        return;
    }
    for (QObject *object : window->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // A child hidden or shown by hand keeps it; one made under a
        // hidden parent shows with it already.
        if (child && !child->isWindow() && child->testAttribute(Qt::WA_WState_Hidden)
            && !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            child->show();
        }
    }
}

void setNativeBackgroundBlack(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection) {
        return;
    }
    // Black is pixel 0 in every true-colour visual.
    const std::uint32_t pixel = 0;
    xcb_change_window_attributes(connection, xcb_window_t(window->winId()), XCB_CW_BACK_PIXEL, &pixel);
}

void flushWindowSystem()
{
    if (xcb_connection_t *connection = x11Connection()) {
        xcb_flush(connection);
    }
}

} // namespace mireka
