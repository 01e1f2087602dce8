/*
 * Converts between the three check states and the stored numbers, and leaves painting to
 * paintIndicatorButton.
 */
#include "controls/widgets/checkbox.h"

#include "controls/widgets/wrappedcaption.h"

#include <QStyleOptionButton>

namespace mireka {

CheckBox::CheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
}

qint16 CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

bool CheckBox::setValue(qint16 value)
{
    if (value < 0 || value > 2) {
        return false;
    }
    if (value == 2) {
        setTristate(true);
    }
    setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
    return true;
}

void CheckBox::nextCheckState()
{
    // The operator toggles between 0 and 1 only; grayed comes from a stored value.
    const bool wasChecked = checkState() == Qt::Checked;
    // The old state is read before this call. A grayed box counts as not checked, so 2 becomes 1,
    // and with tristate off it is a plain two-state box again.
    setTristate(false);
    setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
}

void CheckBox::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintIndicatorButton(this, option, QStyle::SE_CheckBoxIndicator, QStyle::PE_IndicatorCheckBox);
}

bool CheckBox::hitButton(const QPoint &pos) const
{
    // The style's own click area knows nothing of the wrapped caption that paintEvent draws.
    return rect().contains(pos);
}

} // namespace mireka
