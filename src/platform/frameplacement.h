#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

namespace mireka {

// Puts a top-level window where its frame (the title bar and borders a
// reparenting window manager draws around it) should stand, also while the
// window manager has not framed it yet: the frame's top-left at a stored
// point, or the frame's bottom-right at the corner of the primary screen's
// available area (clear of task bars). A stored point can be kept on the
// desktop: a window (a settings file from a larger screen, or from another
// scale) that would stand partly outside every screen's available area is
// moved, keeping its size, until it lies whole on the nearest one.
// How large the frame is becomes known only once the window manager has
// framed the window; the wish is applied again when that happens, and then
// given up (an operator's drag stays). The settings and the window's own
// content are the caller's.
class FramePlacement : public QObject
{
public:
    enum class Reach {
        Anywhere, // the point as it is
        WholeWindow, // the whole frame on one screen's available area
    };

    explicit FramePlacement(QWidget *window);

    void placeFrameAt(const QPoint &topLeft, Reach reach);
    void placeFrameInCorner();
    // The place a window opens at before what it shows is read: placed as
    // by placeFrameAt, and the same place asked for next is already there
    // (the window is left alone, whatever its size has become since). Any
    // other place asked for next is applied as usual.
    void openFrameAt(const QPoint &topLeft, Reach reach);
    // Whether the opening place was never asked for again; forgets it.
    bool takeUnconfirmedOpening();
    // Moves the window as it stands now (after a change of its size) just
    // far enough to lie whole on the nearest screen's available area.
    void keepWholeOnScreen();

    // The frame's borders as the window system reports them now (zero before
    // the window manager has framed the window, and without one).
    QMargins frameMargins() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Wish {
        bool corner = false;
        QPoint topLeft;
        Reach reach = Reach::Anywhere;
    };

    void apply();

    QWidget *m_window;
    std::optional<Wish> m_wish;
    std::optional<Wish> m_opening;
    QMargins m_appliedMargins;
};

} // namespace mireka
