/*
 * Builds control names and sets widget backgrounds; for example, indexed("Label", 3) gives
 * "Label(3)".
 */
#include "widgethelpers.h"

#include "platform/colorref.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace mireka {

QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void setBackground(QWidget *widget, ColorRef color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, QColor(rgbFromColorRef(color)));
    widget->setPalette(p);
    // Without this, a plain child widget would not paint its Window colour.
    widget->setAutoFillBackground(true);
}

} // namespace mireka
