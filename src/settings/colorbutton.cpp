/*
 * A push button that shows a stored colour as its face; setting a different colour schedules the
 * repaint that shows it.
 */
#include "settings/colorbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace mireka {

ColorButton::ColorButton(QWidget *parent)
    : QPushButton(parent)
{
}

QColor ColorButton::toQColor(Rgb color)
{
    // Red is the lowest byte: 0x00FFFF gives red 255, green 255, blue 0, yellow.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void ColorButton::setBackColor(Rgb color)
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
    // Bevel first: drawn later, it could cover the colour.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // The whole face in the colour, inside a two-pixel bevel.
    painter.fillRect(rect().adjusted(2, 2, -2, -2), toQColor(m_color));
}

} // namespace mireka
