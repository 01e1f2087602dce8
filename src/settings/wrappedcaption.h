#pragma once

#include <QPalette>
#include <QStyle>

class QAbstractButton;
class QPainter;
class QStyleOptionButton;

namespace mireka {

// Painting of the options dialog's captions inside their fixed sizes (Qt's
// own buttons keep one line, and its labels fold runs of blanks away).

// Draws caption in area, laid out by layoutCaption, the block aligned
// vertically by verticalAlignment (Qt::AlignTop or Qt::AlignVCenter). When
// the lines do not fit the height they move closer together. When area is
// about one line high the caption stays on one line, narrowed to fit if it must.
void paintCaption(QPainter &painter, const QWidget *widget, const QString &caption, const QRect &area,
                  Qt::Alignment verticalAlignment, QPalette::ColorRole role);

// Check box or option button: the indicator at the left, vertically centred,
// the caption in the rest, vertically centred.
void paintIndicatorButton(QAbstractButton *button, QStyleOptionButton option, QStyle::SubElement indicatorRect,
                          QStyle::PrimitiveElement indicator);

// Push button (or push-style option button): the bevel, the caption
// word-wrapped and centred.
void paintPushButton(QAbstractButton *button, QStyleOptionButton option);

} // namespace mireka
