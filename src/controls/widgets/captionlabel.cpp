/*
 * Draws a label's text through paintCaption instead of QLabel's own painting, so wrapping, line
 * spacing and disabled look match the check boxes.
 */
#include "controls/widgets/captionlabel.h"

#include "controls/widgets/wrappedcaption.h"

#include <QPainter>

namespace mireka {

CaptionLabel::CaptionLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCaption(painter, this, text(), contentsRect(), Qt::AlignTop, QPalette::WindowText);
}

} // namespace mireka
