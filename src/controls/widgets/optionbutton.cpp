/*
 * Paints a radio button through paintIndicatorButton and accepts clicks on its whole rectangle, so
 * the space around a short or wrapped caption counts too.
 */
#include "controls/widgets/optionbutton.h"

#include "controls/widgets/wrappedcaption.h"

#include <QStyleOptionButton>

namespace mireka {

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintIndicatorButton(this, option, QStyle::SE_RadioButtonIndicator, QStyle::PE_IndicatorRadioButton);
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace mireka
