#include "x11stripblitter.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace mireka {

struct X11StripBlitter::Connection {
    xcb_connection_t *c = nullptr;
    xcb_gcontext_t gc = 0;
    xcb_window_t gcWindow = 0; // the window the GC was made for
    xcb_pixmap_t pixmap = 0;
    xcb_window_t pixmapWindow = 0;
    qint64 stripKey = 0; // QImage::cacheKey of the strip in the pixmap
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
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_x->c, xcb_get_geometry(m_x->c, window), nullptr);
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
    const std::size_t maxBytes =
        std::size_t(xcb_get_maximum_request_length(m_x->c)) * 4 - sizeof(xcb_put_image_request_t);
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

namespace {

// Where a control's pixels lie in its native window.
struct Placement {
    QWidget *native = nullptr;
    // The control's logical pixels to the window's device pixels: the
    // painter's device transform in the control's paintEvent.
    QTransform toDevice;
    // The device pixels of the window the control's paintEvent may draw.
    QRegion visible;
};

// A logical rectangle in device pixels, its edges rounded as the raster
// painter rounds them.
QRect deviceRect(const QTransform &toDevice, const QRectF &rect)
{
    const QRectF mapped = toDevice.mapRect(rect);
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

QRegion deviceRegion(const QTransform &toDevice, const QRegion &region)
{
    QRegion mapped;
    for (const QRect &r : region) {
        mapped += deviceRect(toDevice, QRectF(r));
    }
    return mapped;
}

std::optional<Placement> placementOf(QWidget &control)
{
    // Inside a graphics view the control is drawn by the view's viewport,
    // through the proxy's and the view's transforms.
    QWidget *host = &control;
    QTransform toHost;
    QRegion visible = control.visibleRegion();
    for (QWidget *w = &control; w; w = w->parentWidget()) {
        QGraphicsProxyWidget *proxy = w->graphicsProxyWidget();
        if (!proxy) {
            continue;
        }
        QGraphicsScene *scene = proxy->scene();
        if (!scene || scene->views().size() != 1 || !proxy->isVisible()) {
            return std::nullopt;
        }
        QGraphicsView *view = scene->views().constFirst();
        host = view->viewport();
        const QPoint inProxied = control.mapTo(w, QPoint(0, 0));
        toHost = QTransform::fromTranslate(inProxied.x(), inProxied.y()) * proxy->sceneTransform()
            * view->viewportTransform();
        break;
    }
    Placement placement;
    placement.native = host->internalWinId() ? host : host->nativeParentWidget();
    if (!placement.native || !control.isVisible() || !host->isVisible()) {
        return std::nullopt;
    }
    QWindow *handle = placement.native->windowHandle();
    if (!handle || !handle->isExposed()) {
        return std::nullopt;
    }
    const qreal ratio = handle->devicePixelRatio();
    if (host == &control && ratio != std::round(ratio)) {
        // A window of its own on a screen scaled by a fraction: its
        // painter places the strip otherwise; it is repainted.
        return std::nullopt;
    }
    const QPoint origin = host->mapTo(placement.native, QPoint(0, 0));
    const QTransform hostToDevice =
        QTransform::fromTranslate(origin.x(), origin.y()) * QTransform::fromScale(ratio, ratio);
    placement.toDevice = toHost * hostToDevice;
    if (placement.toDevice.type() > QTransform::TxScale || placement.toDevice.m11() != placement.toDevice.m22()
        || placement.toDevice.m11() <= 0) {
        return std::nullopt;
    }
    placement.visible = deviceRegion(placement.toDevice, visible);
    if (host != &control) {
        placement.visible &= deviceRegion(hostToDevice, host->visibleRegion());
    }
    return placement;
}

} // namespace

bool X11StripBlitter::show(QWidget &control, const StripAt &stripAt, qint64 left, QRgb background)
{
    const std::optional<Placement> placement = placementOf(control);
    if (!placement) {
        return false;
    }
    const QTransform &toDevice = placement->toDevice;
    const qreal ratio = toDevice.m11();
    const QImage &logical = stripAt(1.0);
    const QImage &strip = stripAt(ratio);
    const auto window = static_cast<xcb_window_t>(placement->native->winId());
    if (!windowFits(window) || !upload(strip, window)) {
        return false;
    }
    const QRegion &clipRegion = placement->visible;
    if (clipRegion.isEmpty()) {
        return true;
    }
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
    // second row, background where it is not, placed in device pixels as
    // the painter places an image drawn at a translation.
    const int width = control.width();
    const int height = control.height();
    const qint64 x0 = std::max<qint64>(left, 0);
    const qint64 x1 = std::min<qint64>(left + logical.width(), width);
    const qreal dx = toDevice.dx();
    const qreal dy = toDevice.dy();
    QRect target;
    if (x1 > x0) {
        const int rows = std::min(height, logical.height() - 1);
        // Each device pixel takes the strip's pixel at a fixed offset; what
        // would lie beyond the strip's last pixel (its edge rounded) is
        // background, as paintEvent leaves it.
        const int offsetX = qRound(-left * ratio - dx);
        const int offsetY = qRound(ratio - dy);
        target = QRect(QPoint(qRound(x0 * ratio + dx), qRound(dy)),
                       QPoint(std::min(qRound(x1 * ratio + dx), strip.width() - offsetX) - 1,
                              std::min(qRound(rows * ratio + dy), strip.height() - offsetY) - 1));
        const int sourceX = target.x() + offsetX;
        const int sourceY = target.y() + offsetY;
        if (target.isEmpty()) {
            target = QRect();
        } else {
            xcb_copy_area(m_x->c, m_x->pixmap, window, m_x->gc, qint16(sourceX), qint16(sourceY), qint16(target.x()),
                          qint16(target.y()), quint16(target.width()), quint16(target.height()));
        }
    }
    // The background beside the strip; the copy leaves it alone, so it is
    // filled again only where it changes.
    const QRegion beside = QRegion(deviceRect(toDevice, QRectF(0, 0, width, height))) - QRegion(target);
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
