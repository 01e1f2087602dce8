/*
 * Paints the group box without the style: first the etched outline, then a patch of background
 * that interrupts its top line, and the caption on that patch.
 */
#include "controls/widgets/framebox.h"

#include "controls/widgets/wrappedcaption.h"

#include <QPainter>

namespace mireka {

FrameBox::FrameBox(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setAutoFillBackground(true);
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    // Two pixels short because drawRect reaches one past the rectangle and the white copy lies one
    // further: at width 100 they end at 98 and 99.
    const QRect box = rect().adjusted(0, top, -2, -2);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(box);
    painter.setPen(Qt::white);
    painter.drawRect(box.translated(1, 1));

    if (title().isEmpty()) {
        return;
    }
    const QRect caption(6, 0, std::min(metrics.horizontalAdvance(title()) + 4, width() - 8), metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    drawCaptionText(painter, this, caption.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title(),
                    QPalette::WindowText);
}

} // namespace mireka
