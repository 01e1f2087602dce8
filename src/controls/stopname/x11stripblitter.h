#pragma once

#include "stripblitter.h"

#include <memory>

namespace mireka {

// StripBlitter on the X window system: the strip in a pixmap of the X
// server, each frame a copy from it into the control's window, clipped to
// the control's visible part. Declines on a scaled screen, for a control
// inside a graphics view (the zoomed board), and for windows that are not
// 24-bit TrueColor.
class X11StripBlitter : public StripBlitter
{
public:
    // Null unless the application runs on X.
    static std::unique_ptr<StripBlitter> create();
    ~X11StripBlitter() override;

    bool show(QWidget &control, const QImage &strip, qint64 left, QRgb background) override;

private:
    struct Connection;
    explicit X11StripBlitter(std::unique_ptr<Connection> connection);
    bool upload(const QImage &strip, quint32 window);
    bool windowFits(quint32 window);

    std::unique_ptr<Connection> m_x;
};

} // namespace mireka
