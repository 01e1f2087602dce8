/*
 * Watches a set of windows until each has had a paint event or a time limit runs out, then loads
 * the icon and sets it for the whole application. Paint events shrink the waiting list, and both
 * the emptied list and the constructor's timer lead to giveOnce(). Whichever call comes first does
 * the work.
 */
#include "app/windowicon.h"

#include "board/panelpictureloader.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

namespace mireka {

WindowIcon::WindowIcon(const QList<QWidget *> &windows, QObject *parent, int latestMs)
    : QObject(parent)
{
    for (QWidget *window : windows) {
        m_waiting.append(window);
        window->installEventFilter(this);
    }
    QTimer::singleShot(latestMs, this, &WindowIcon::giveOnce);
}

bool WindowIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Windows destroyed before painting are dropped here too, so they cannot hold up the
        // others.
        m_waiting.removeIf([watched](const QPointer<QWidget> &w) { return w.isNull() || w == watched; });
        if (m_waiting.isEmpty()) {
            // After the paint in progress has reached the screen.
            QTimer::singleShot(0, this, &WindowIcon::giveOnce);
        }
    }
    return false;
}

void WindowIcon::giveOnce()
{
    // The object lives on until deleteLater() takes effect, so a second queued call can still
    // arrive.
    if (m_given) {
        return;
    }
    m_given = true;
    for (const QPointer<QWidget> &window : std::as_const(m_waiting)) {
        if (window) {
            window->removeEventFilter(this);
        }
    }
    m_waiting.clear();
    QIcon icon;
    for (int size : {32, 64, 256}) {
        icon.addPixmap(QPixmap::fromImage(builtInPngPicture(QStringLiteral(":/icons/mireka-%1.png").arg(size))));
    }
    QApplication::setWindowIcon(icon);
    emit given();
    deleteLater();
}

} // namespace mireka
