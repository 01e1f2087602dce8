/*
 * Draws the lamp as a rimmed, rounded panel with centred text and ties the widget's visibility to
 * its lit state: it starts hidden, and setLit changes both together.
 */
#include "board/stoprequestlampwidget.h"

#include "board/boardfonts.h"

#include <QPainter>
#include <QPainterPath>

namespace mireka {

StopRequestLampWidget::StopRequestLampWidget(QWidget *parent)
    : QWidget(parent)
{
    // Clicks on the lamp go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void StopRequestLampWidget::setLit(bool lit)
{
    if (m_lit == lit) {
        return;
    }
    m_lit = lit;
    setVisible(lit);
    update();
}

void StopRequestLampWidget::paintEvent(QPaintEvent *)
{
    if (!m_lit) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel rim on the outermost pixels, so the widget's edge
    // does not cut it in half.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor::fromRgb(RimColor), 1.0));
    painter.setBrush(QColor::fromRgb(LitColor));
    painter.drawRoundedRect(outer, 3, 3);
    QFont font(QStringLiteral("sans"));
    font.setFamilies(boardFontFamilies(QString::fromUtf16(PGothicFaceName)));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, Text);
}

} // namespace mireka
