#pragma once

#include <QImage>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace mireka {

// Shows a frame of the moving stop-name strip without a repaint of the
// control, where the window system can copy the strip inside its server:
// the strip goes to the server once per drawing, and each frame is one copy
// request, with no picture sent and no wait for the server. The control
// asks it first and repaints itself when it declines; the picture is the
// one paintEvent draws (the strip one pixel above the top edge, background
// beside it, at the device's resolution on a scaled screen or zoomed
// board), and keeping it so is the blitter's whole duty.
class StripBlitter
{
public:
    virtual ~StripBlitter() = default;

    // The strip at a device pixel ratio (ChimeiRenderer::stripAt).
    using StripAt = std::function<const QImage &(qreal ratio)>;

    // Shows the strip with its left edge at left (logical pixels) inside
    // control, background (0xAARRGGBB) where the strip leaves the control.
    // False when it cannot (not on the screen as it is, turned by a view):
    // the control then repaints.
    virtual bool show(QWidget &control, const StripAt &strip, qint64 left, QRgb background) = 0;
};

} // namespace mireka
