#pragma once

class QWidget;

namespace mireka {

// What a window needs to go on the screen before its controls are made:
// the controls made afterwards shown as they would have been with the
// window, a plain background for the native window until the first paint,
// and the map requests sent to the window system at once. Which window and
// when is the caller's.

// Whether a window makes its controls in its constructor, or shows first
// and makes them when asked.
enum class WindowContents {
    Built,
    Later,
};

// Shows the children made while the window was already shown, except
// those hidden on purpose, as showing the window would have (a child made
// under a shown parent stays hidden until shown). Does nothing while the
// window is hidden.
void showLateChildren(QWidget *window);

// Gives the window's native window a black background, which the X server
// shows from the map until the first paint instead of what lay beneath
// (Qt leaves the background unset), and takes it off at the first exposure.
// Makes the native window. Does nothing off X11.
void setNativeBackgroundBlack(QWidget *window);

// Sends what is waiting for the window system now, not at the event loop's
// next turn. Does nothing off X11.
void flushWindowSystem();

} // namespace mireka
