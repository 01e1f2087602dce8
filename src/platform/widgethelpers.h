#pragma once

#include "platform/colorref.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace mireka {

// Small helpers the windows share for their controls: the object name of an
// element of a control array, and a plain background colour. The layouts
// and colours themselves stay with each window.

// "name(index)", the object name of element index of the control array name.
QString indexed(const char *name, int index);

// Fills the widget's background with color (0x00BBGGRR).
void setBackground(QWidget *widget, ColorRef color);

} // namespace mireka
