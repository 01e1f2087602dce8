#include "controls/widgets/pushbutton.h"

#include "controls/widgets/wrappedcaption.h"

#include <QStyleOptionButton>

namespace mireka {

// Whether the button is its dialog's default stays Qt's own rule (a button
// in a dialog takes the default while it has the focus; outside a dialog,
// as on the control panel, never).
PushButton::PushButton(const QString &caption, Mode mode, QWidget *parent)
    : QPushButton(caption, parent)
{
    setCheckable(mode == Mode::Toggle);
}

void PushButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintPushButton(this, option);
}

} // namespace mireka
