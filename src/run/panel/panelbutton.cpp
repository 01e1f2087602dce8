/*
 * Hands the button's current style state to a shared painter in place of QPushButton's own
 * painting.
 */
#include "run/panel/panelbutton.h"

#include "controls/widgets/wrappedcaption.h"

#include <QStyleOptionButton>

namespace mireka {

PanelButton::PanelButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // In a dialog, an auto-default button would take Enter while focused.
    setAutoDefault(false);
}

void PanelButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintPushButton(this, option);
}

} // namespace mireka
