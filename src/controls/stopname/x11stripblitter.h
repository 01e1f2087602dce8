#pragma once

#include "stripblitter.h"

#include <memory>

namespace mireka {

// StripBlitter on the X window system: the strip in a pixmap of the X
// server, at the resolution the control is drawn at, each frame a copy from
// it into the window, clipped to the control's visible part. On a scaled
// screen and inside a graphics view (the zoomed board) the control's
// place in the window's device pixels is found as the painter's would be.
// Declines for a view that turns or shears it, for a control drawn by its
// own window on a screen scaled by a fraction (QT_SCALE_FACTOR=1.5), and
// for windows that are not 24-bit TrueColor.
class X11StripBlitter : public StripBlitter
{
public:
    // Null unless the application runs on X.
    static std::unique_ptr<StripBlitter> create();
    ~X11StripBlitter() override;

    bool show(QWidget &control, const StripAt &strip, qint64 left, QRgb background) override;

private:
    struct Connection;
    explicit X11StripBlitter(std::unique_ptr<Connection> connection);
    bool upload(const QImage &strip, quint32 window);
    bool windowFits(quint32 window);

    std::unique_ptr<Connection> m_x;
};

} // namespace mireka
