#include "x11stripblitter.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace mireka {

struct X11StripBlitter::Connection {
    xcb_connection_t *c = nullptr;
    xcb_gcontext_t gc = 0;
    xcb_window_t gcWindow = 0;  // the window the GC was made for
    xcb_pixmap_t pixmap = 0;
    xcb_window_t pixmapWindow = 0;
    qint64 stripKey = 0;        // QImage::cacheKey of the strip in the pixmap
    // What the last frame set and filled, so that a frame that only moves
    // the strip is one copy request.
    QRegion clip;
    QRegion filled;
    QRgb filledWith = 0;
    xcb_window_t checkedWindow = 0;
    bool windowOk = false;
};

std::unique_ptr<StripBlitter> X11StripBlitter::create()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->c = x11->connection();
    const xcb_setup_t *setup = xcb_get_setup(connection->c);
    // The strip's bytes go as they are: 32-bit pixels, least significant byte first.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return nullptr;
    }
    return std::unique_ptr<StripBlitter>(new X11StripBlitter(std::move(connection)));
}

X11StripBlitter::X11StripBlitter(std::unique_ptr<Connection> connection)
    : m_x(std::move(connection))
{
}

X11StripBlitter::~X11StripBlitter()
{
    // The connection may already be gone when the application ends first.
    if (!qGuiApp || !m_x->c) {
        return;
    }
    if (m_x->pixmap) {
        xcb_free_pixmap(m_x->c, m_x->pixmap);
    }
    if (m_x->gc) {
        xcb_free_gc(m_x->c, m_x->gc);
    }
    xcb_flush(m_x->c);
}

bool X11StripBlitter::windowFits(quint32 window)
{
    if (window != m_x->checkedWindow) {
        // Once per window: one round trip.
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_x->c, xcb_get_geometry(m_x->c, window), nullptr);
        m_x->windowOk = geometry && geometry->depth == 24;
        std::free(geometry);
        m_x->checkedWindow = window;
    }
    return m_x->windowOk;
}

bool X11StripBlitter::upload(const QImage &strip, quint32 window)
{
    if (m_x->pixmap && m_x->pixmapWindow == window && m_x->stripKey == strip.cacheKey()) {
        return true;
    }
    if (strip.format() != QImage::Format_RGB32 || strip.width() > 32767 || strip.height() > 32767) {
        return false;
    }
    if (m_x->pixmap) {
        xcb_free_pixmap(m_x->c, m_x->pixmap);
    }
    m_x->pixmap = xcb_generate_id(m_x->c);
    xcb_create_pixmap(m_x->c, 24, m_x->pixmap, window, quint16(strip.width()), quint16(strip.height()));
    if (m_x->gcWindow != window) {
        if (m_x->gc) {
            xcb_free_gc(m_x->c, m_x->gc);
        }
        m_x->gc = xcb_generate_id(m_x->c);
        const uint32_t noExposures[] = {0};
        xcb_create_gc(m_x->c, m_x->gc, window, XCB_GC_GRAPHICS_EXPOSURES, noExposures);
        m_x->gcWindow = window;
    }
    const uint32_t noClip[] = {XCB_NONE};
    xcb_change_gc(m_x->c, m_x->gc, XCB_GC_CLIP_MASK, noClip);
    m_x->clip = QRegion();
    m_x->filled = QRegion();
    // In as many rows at a time as one request may carry.
    const std::size_t maxBytes = std::size_t(xcb_get_maximum_request_length(m_x->c)) * 4 - sizeof(xcb_put_image_request_t);
    const int stride = static_cast<int>(strip.bytesPerLine());
    const int rowsPerPut = std::max(1, static_cast<int>(maxBytes / std::size_t(stride)));
    for (int y = 0; y < strip.height(); y += rowsPerPut) {
        const int rows = std::min(rowsPerPut, strip.height() - y);
        xcb_put_image(m_x->c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_x->pixmap, m_x->gc, quint16(strip.width()), quint16(rows), 0,
                      qint16(y), 0, 24, uint32_t(stride * rows), strip.constScanLine(y));
    }
    m_x->pixmapWindow = window;
    m_x->stripKey = strip.cacheKey();
    return true;
}

bool X11StripBlitter::show(QWidget &control, const QImage &strip, qint64 left, QRgb background)
{
    for (const QWidget *w = &control; w; w = w->parentWidget()) {
        if (w->graphicsProxyWidget()) {
            return false; // drawn by the view, scaled
        }
    }
    // The window the control is drawn in: its own when it has one.
    QWidget *native = control.internalWinId() ? &control : control.nativeParentWidget();
    if (!native || control.devicePixelRatioF() != 1.0 || !control.isVisible()) {
        return false;
    }
    QWindow *handle = native->windowHandle();
    if (!handle || !handle->isExposed() || handle->devicePixelRatio() != 1.0) {
        return false;
    }
    const auto window = static_cast<xcb_window_t>(native->winId());
    if (!windowFits(window) || !upload(strip, window)) {
        return false;
    }
    const QRegion visible = control.visibleRegion();
    if (visible.isEmpty()) {
        return true;
    }
    const QPoint origin = control.mapTo(native, QPoint(0, 0));
    const QRegion clipRegion = visible.translated(origin);
    if (clipRegion != m_x->clip) {
        std::vector<xcb_rectangle_t> clip;
        for (const QRect &r : clipRegion) {
            clip.push_back({qint16(r.x()), qint16(r.y()), quint16(r.width()), quint16(r.height())});
        }
        xcb_set_clip_rectangles(m_x->c, XCB_CLIP_ORDERING_UNSORTED, m_x->gc, 0, 0, uint32_t(clip.size()), clip.data());
        m_x->clip = clipRegion;
        m_x->filled = QRegion();
    }

    // The same picture as the control's paintEvent: the strip from its
    // second row, background where it is not.
    const int width = control.width();
    const int height = control.height();
    const qint64 x0 = std::max<qint64>(left, 0);
    const qint64 x1 = std::min<qint64>(left + strip.width(), width);
    QRect target;
    if (x1 > x0) {
        target = QRect(int(x0), 0, int(x1 - x0), std::min(height, strip.height() - 1));
        xcb_copy_area(m_x->c, m_x->pixmap, window, m_x->gc, qint16(x0 - left), 1, qint16(origin.x() + target.x()),
                      qint16(origin.y()), quint16(target.width()), quint16(target.height()));
    }
    // The background beside the strip; the copy leaves it alone, so it is
    // filled again only where it changes.
    const QRegion beside = (QRegion(0, 0, width, height) - QRegion(target)).translated(origin);
    if (beside != m_x->filled || background != m_x->filledWith) {
        std::vector<xcb_rectangle_t> fills;
        for (const QRect &r : beside) {
            fills.push_back({qint16(r.x()), qint16(r.y()), quint16(r.width()), quint16(r.height())});
        }
        if (!fills.empty()) {
            const uint32_t pixel[] = {background & 0xFFFFFFu};
            xcb_change_gc(m_x->c, m_x->gc, XCB_GC_FOREGROUND, pixel);
            xcb_poly_fill_rectangle(m_x->c, window, m_x->gc, uint32_t(fills.size()), fills.data());
        }
        m_x->filled = beside;
        m_x->filledWith = background;
    }
    xcb_flush(m_x->c);
    return true;
}

} // namespace mireka
