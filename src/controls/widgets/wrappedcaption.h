#pragma once

#include <QPalette>
#include <QStyle>

class QAbstractButton;
class QPainter;
class QStyleOptionButton;

namespace mireka {

// Painting of the options dialog's captions inside their fixed sizes (Qt's
// own buttons keep one line, and its labels fold runs of blanks away).

// Disabled captions of window and everything in it in the classic etched
// look: grey text with a white copy one pixel below and to the right, read
// from the Disabled WindowText and Light colours of the widget's palette.
// Windows not marked keep the plain disabled colour of their palette.
void setEtchedDisabledCaptions(QWidget *window);
bool etchedDisabledCaptions(const QWidget *widget);

// Draws text at the baseline point (or in rect with flags) in the widget's
// colour for its state: etched when disabled in a marked window.
void drawCaptionText(QPainter &painter, const QWidget *widget, const QPoint &baseline, const QString &text,
                     QPalette::ColorRole role);
void drawCaptionText(QPainter &painter, const QWidget *widget, const QRect &rect, int flags, const QString &text,
                     QPalette::ColorRole role);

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
