#pragma once

#include <QImage>
#include <QtGlobal>

class QWidget;

namespace mireka {

// Shows a frame of the moving stop-name strip without a repaint of the
// control, where the window system can copy the strip inside its server:
// the strip goes to the server once per drawing, and each frame is one copy
// request, with no picture sent and no wait for the server. The control
// asks it first and repaints itself when it declines; the picture is the
// one paintEvent draws (the strip one pixel above the top edge, background
// beside it), and keeping it so is the blitter's whole duty.
class StripBlitter
{
public:
    virtual ~StripBlitter() = default;

    // Shows strip with its left edge at left inside control, background
    // (0xAARRGGBB) where the strip leaves the control. False when it cannot
    // (not on the screen as it is, a scaled screen, inside a zoomed view):
    // the control then repaints.
    virtual bool show(QWidget &control, const QImage &strip, qint64 left, QRgb background) = 0;
};

} // namespace mireka
