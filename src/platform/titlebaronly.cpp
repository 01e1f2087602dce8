/*
 * Writes the window type property straight to the X server over Qt's own connection, after looking
 * up the needed atoms by name. If any lookup fails, the window is left as it was.
 */
#include "platform/titlebaronly.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace mireka {

namespace {

// Waits for the server's reply, which the caller of xcb must free. The 0 lets the server create an
// unknown name, so XCB_ATOM_NONE here means the request failed.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

void askForTitleBarOnly(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t property = internAtom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t kinds[] = {internAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                internAtom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    if (property == XCB_ATOM_NONE || kinds[0] == XCB_ATOM_NONE || kinds[1] == XCB_ATOM_NONE) {
        return;
    }
    // Two 32-bit items in order of preference, replacing any earlier list.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), property, XCB_ATOM_ATOM, 32,
                        2, kinds);
    xcb_flush(connection);
}

} // namespace mireka
