/*
 * Moves a window so that its outer frame, title bar and borders included, lands on a wished point
 * or in the bottom right of the primary screen. A placing call stores the wish and applies it at
 * once with the margins known so far, which are zero until the window is framed. The event filter
 * then watches Move events: changed margins apply the wish again, unchanged non-zero ones drop it.
 */
#include "reslib/frameplacement.h"

#include "reslib/screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace mireka {

namespace {

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    return areas;
}

} // namespace

FramePlacement::FramePlacement(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void FramePlacement::placeFrameAt(const QPoint &topLeft, Reach reach)
{
    m_wish = Wish{false, topLeft, reach};
    apply();
}

void FramePlacement::placeFrameInCorner()
{
    m_wish = Wish{true, QPoint(), Reach::Anywhere};
    apply();
}

QMargins FramePlacement::frameMargins() const
{
    const QRect client = m_window->geometry();
    const QRect frame = m_window->frameGeometry();
    // A client area at (104, 130) in a frame at (100, 100) gives left 4 and top 30.
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void FramePlacement::apply()
{
    const QMargins margins = frameMargins();
    // Recorded before the move below, which may send a Move event straight back into the filter;
    // with the old margins still stored, the filter would call apply again. For the same reason
    // m_wish is not read after the move.
    m_appliedMargins = margins;
    const QRect frame(QPoint(), m_window->size().grownBy(margins));

    QPoint topLeft = m_wish->topLeft;
    if (m_wish->corner) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            topLeft = bottomRightPlacement(screen->availableGeometry(), frame.size());
        }
    }
    const QRect placed = frame.translated(topLeft);
    switch (m_wish->reach) {
    case Reach::Anywhere:
        break;
    case Reach::TitleBar: {
        const int titleHeight = margins.top() > 0 ? margins.top() : AssumedTitleBarHeight;
        topLeft += reachOffset(QRect(placed.left(), placed.top(), placed.width(), titleHeight), 100, availableAreas());
        break;
    }
    case Reach::HalfWindow:
        topLeft += reachOffset(placed, 50, availableAreas());
        break;
    }

    // Before the native window exists a move is already a frame position;
    // afterwards only the window's frame position is (a plain move would
    // put the client area there while the window is still unframed).
    if (QWindow *handle = m_window->windowHandle()) {
        handle->setFramePosition(topLeft);
    } else {
        m_window->move(topLeft);
    }
}

bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && m_wish && event->type() == QEvent::Move) {
        const QMargins margins = frameMargins();
        if (margins != m_appliedMargins) {
            // The window manager has framed the window: now the frame's size is known.
            apply();
        } else if (!margins.isNull()) {
            // Kept longer, the wish would drag the window back here if its margins changed after
            // the user had moved it.
            m_wish.reset();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mireka
