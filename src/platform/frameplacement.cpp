#include "platform/frameplacement.h"

#include "platform/screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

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
    const std::optional<Wish> opening = std::exchange(m_opening, std::nullopt);
    if (opening && opening->topLeft == topLeft && opening->reach == reach) {
        return;
    }
    m_wish = Wish{false, topLeft, reach};
    apply();
}

void FramePlacement::placeFrameInCorner()
{
    m_opening.reset();
    m_wish = Wish{true, QPoint(), Reach::Anywhere};
    apply();
}

void FramePlacement::openFrameAt(const QPoint &topLeft, Reach reach)
{
    placeFrameAt(topLeft, reach);
    m_opening = Wish{false, topLeft, reach};
}

bool FramePlacement::takeUnconfirmedOpening()
{
    return std::exchange(m_opening, std::nullopt).has_value();
}

void FramePlacement::keepWholeOnScreen()
{
    const QPoint offset = reachOffset(m_window->frameGeometry(), 100, availableAreas());
    if (!offset.isNull()) {
        m_window->move(m_window->pos() + offset);
    }
}

QMargins FramePlacement::frameMargins() const
{
    const QRect client = m_window->geometry();
    const QRect frame = m_window->frameGeometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void FramePlacement::apply()
{
    const QMargins margins = frameMargins();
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
    case Reach::WholeWindow:
        topLeft += reachOffset(placed, 100, availableAreas());
        break;
    }

    // The widget's own move takes effect at once (what a read of the
    // position sees next) and, once the frame is known, puts the frame there.
    // While the window is still unframed the window system takes it as the
    // client area's place, so the frame's position is asked for as well;
    // not afterwards, when the window system may not yet have taken in the
    // frame and would put the client area there again.
    m_window->move(topLeft);
    QWindow *handle = m_window->windowHandle();
    if (handle && margins.isNull()) {
        handle->setFramePosition(topLeft);
    }
}

bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    // A window framed where it was asked to be moves (its client area goes
    // inside the frame); one framed elsewhere may not move at all, but is
    // painted once mapped in its frame.
    if (watched == m_window && m_wish && (event->type() == QEvent::Move || event->type() == QEvent::Paint)) {
        const QMargins margins = frameMargins();
        if (margins != m_appliedMargins) {
            // The window manager has framed the window: now the frame's size
            // is known, and the widget's own move puts the frame in place.
            apply();
        }
        if (!margins.isNull()) {
            m_wish.reset();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mireka
