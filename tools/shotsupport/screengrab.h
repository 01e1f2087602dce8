#pragma once

#include <QPixmap>

class QWidget;

namespace mireka {

// A picture of a shown window once pending events have run. On a window
// system (xcb, e.g. under xvfb-run) the window's area is grabbed from the
// screen, so the picture shows what the window system draws, window region
// included; elsewhere (offscreen) the widget draws itself.
QPixmap grabOnScreen(QWidget &window);

} // namespace mireka
