#include "platform/earlywindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace mireka {

namespace {

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Takes the background off again at the window's first exposure, when the
// window system has cleared it for the last time: from then on
// an exposure (a window moved away from over it) keeps what was shown until
// the repaint, instead of flashing black first.
class BackgroundRemover : public QObject
{
public:
    explicit BackgroundRemover(QWidget *window)
        : QObject(window)
        , m_window(window)
        , m_native(window->windowHandle())
    {
        // The native window's, not the widget's: a child that covers the
        // whole window (the zoomed view) leaves the window no paint of its own.
        m_native->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_native && event->type() == QEvent::Expose && m_window) {
            m_native->removeEventFilter(this);
            if (xcb_connection_t *connection = x11Connection()) {
                const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
                xcb_change_window_attributes(connection, xcb_window_t(m_window->winId()), XCB_CW_BACK_PIXMAP, &none);
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_native;
};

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
    new BackgroundRemover(window);
}

void flushWindowSystem()
{
    if (xcb_connection_t *connection = x11Connection()) {
        xcb_flush(connection);
    }
}

} // namespace mireka
