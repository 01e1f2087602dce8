/*
 * Records the owner relation twice: in Qt's window objects and, for a visible window on X11,
 * directly in the window's property.
 */
#include "platform/transientwindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace mireka {

void keepAboveOwner(QWidget *window, QWidget *owner)
{
    // winId() creates the native window, so both calls must come before windowHandle() is used
    // below.
    const WId ownerId = owner->winId();
    const WId windowId = window->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());

    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !window->isVisible()) {
        return; // read from Qt's relation when the window is mapped
    }
    const auto owned = xcb_window_t(ownerId);
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(windowId), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owned);
    xcb_flush(x11->connection());
}

} // namespace mireka
