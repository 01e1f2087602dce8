#pragma once

class QWidget;

namespace mireka {

// Asks the window system for a title bar without minimise and maximise
// buttons on a dialog. Window managers that draw those buttons whatever the
// window's function hints say (openbox among them) leave them off a window
// of the toolbar kind; "dialog" follows as the kind for those that do not
// know it. Call it whenever the window is about to be shown (the native
// window is made anew when it changes parents). Does nothing off X11.
void askForTitleBarOnly(QWidget *window);

} // namespace mireka
