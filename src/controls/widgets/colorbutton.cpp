/*
 * Draws a button as the style's bevel with the held colour filled over it, and repaints only when
 * that colour changes.
 */
#include "controls/widgets/colorbutton.h"

#include "platform/colorref.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace mireka {

ColorButton::ColorButton(QWidget *parent)
    : QPushButton(parent)
{
}

void ColorButton::setBackColor(ColorRef color)
{
    if (m_color != color) {
        m_color = color;
        update();
    }
}

void ColorButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Draws the bevel without the caption; it must come before the fill, which it could otherwise
    // cover.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // The whole face in the colour, inside a two-pixel bevel.
    painter.fillRect(rect().adjusted(2, 2, -2, -2), QColor(rgbFromColorRef(m_color)));
}

} // namespace mireka
