#pragma once

class QWidget;

namespace mireka {

// Keeps a top-level window above its owner, another top-level window of the
// program, as the window system's transient of it: window managers stack a
// window's transients above it and in its layer, also when the owner is
// full screen. Makes both native windows. Qt hands the relation to the
// window system when the window is mapped; a window manager that took the
// window in before its owner cannot link them then, so on X11 the relation
// is also written again at once: call it once more after the owner has
// been shown, when the window was shown first.
void keepAboveOwner(QWidget *window, QWidget *owner);

} // namespace mireka
