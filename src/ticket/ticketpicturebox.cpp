/*
 * Shows a picture kept in memory, at a widget size that follows the picture, and offers a context
 * menu to copy it. Painting just transfers the stored image, so code that draws through picture()
 * must call update() afterwards to make the change visible.
 */
#include "ticketpicturebox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace mireka {

TicketPictureBox::TicketPictureBox(QWidget *parent)
    : QWidget(parent)
    , m_menu(new QMenu(this))
    , m_copy(new QAction(QStringLiteral("コピー(&C)"), m_menu))
{
    setObjectName(QStringLiteral("picSeirikenPrev"));
    m_menu->setObjectName(QStringLiteral("MnuHide"));
    m_copy->setObjectName(QStringLiteral("MnuHideCopy"));
    m_menu->addAction(m_copy);
    connect(m_copy, &QAction::triggered, this, &TicketPictureBox::MnuHideCopy_Click);
    // Qt no longer erases the background with this attribute, so paintEvent() must cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(m_picture.size());
}

void TicketPictureBox::setPictureSize(QSize size)
{
    m_picture.resize(size);
    // The size is read back from the picture, not taken from the argument, so the widget matches
    // what the picture really accepted.
    resize(m_picture.size());
    update();
}

void TicketPictureBox::MnuHideCopy_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_picture.image());
}

void TicketPictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, m_picture.image());
}

void TicketPictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_menu->popup(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace mireka
