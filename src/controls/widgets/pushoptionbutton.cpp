/*
 * Leaves painting to paintPushButton, which learns from the style option that the button is
 * checked and then shifts the caption as for a pressed one.
 */
#include "controls/widgets/pushoptionbutton.h"

#include "controls/widgets/wrappedcaption.h"

#include <QStyleOptionButton>

namespace mireka {

PushOptionButton::PushOptionButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setCheckable(true);
}

void PushOptionButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintPushButton(this, option);
}

} // namespace mireka
