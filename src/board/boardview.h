#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace mireka {

// How the board is shown: at a fixed zoom, fitted to its screen, or full
// screen on a named screen. Window-free: the board window applies it, the
// store keeps it, the context menu offers the steps of the table below.
struct BoardView {
    // The zoom in per cent; FitToScreen scales the board to the available
    // area of the screen it is on.
    static constexpr int FitToScreen = 0;
    int zoomPercent = 100;
    // The screen shown full screen by its name; empty for a window.
    QString fullScreen;

    bool operator==(const BoardView &) const = default;
};

// One zoom step of the board's context menu.
struct BoardZoomStep {
    int percent;
    const char *text;
};

inline constexpr std::array<BoardZoomStep, 5> BoardZoomSteps{{
    {100, "表示倍率 100%"},
    {150, "表示倍率 150%"},
    {200, "表示倍率 200%"},
    {300, "表示倍率 300%"},
    {BoardView::FitToScreen, "画面に合わせる"},
}};

// A screen as the menu offers it and the view keeps it: two screens may
// share a name (or have none), never their place on the desktop.
struct ScreenInfo {
    QString name;
    QRect geometry;
};

// The key a full-screen choice is kept by: the name, then the size and
// place as X writes a geometry ("HDMI-1 1920x1080+0+0").
QString screenKey(const ScreenInfo &screen);

// The menu texts of full screen: on a screen (its name, size and place in
// the brackets) and back to the window.
QString fullScreenText(const ScreenInfo &screen);
QString leaveFullScreenText();

// True for a zoom of the table (a stored value from elsewhere is not).
bool isBoardZoom(int percent);

// Whether the menu offers a zoom on a screen of the given available area:
// 100 % and the fit always, a larger zoom only where the board shown at it
// lies whole in the area (300 % is 1956 px wide, more than a 1920 px screen).
bool offersZoom(int percent, QSize board, QSize area);

// The zoom a kept choice is shown at: percent itself where the area takes
// the board whole at it, else the largest smaller zoom the menu offers there
// (a zoom kept from a larger screen, or a smaller display scale, would cut
// the board off). The fit stays the fit.
int zoomShownWhole(int percent, QSize board, QSize area);

// The largest scale at which a board of the given size fits the area
// whole; 1 for an empty area.
double fitScale(QSize board, QSize area);

// The index in screens of the screen whose key is wanted; else of the
// first of that name (a key kept before the screen moved or was resized,
// or a plain name); else primary (a screen unplugged since the choice).
int chooseScreen(const QList<ScreenInfo> &screens, int primary, const QString &wanted);

} // namespace mireka
