#include "run/panel/inputframe.h"

#include <QMouseEvent>

namespace mireka {

InputFrame::InputFrame(QWidget *parent)
    : FrameBox(QString(), parent)
{
}

void InputFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A label inside passes its mouse events on to the frame; the frame's
    // double-click is one on the frame itself.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        emit DblClick();
    }
    event->accept();
}

} // namespace mireka
