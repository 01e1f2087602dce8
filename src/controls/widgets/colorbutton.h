#pragma once

#include "platform/colorref.h"

#include <QPushButton>

namespace mireka {

// A colour button: a push button without caption that shows its background
// colour, which is the colour setting it holds (0x00BBGGRR).
class ColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget *parent = nullptr);

    ColorRef BackColor() const { return m_color; }
    void setBackColor(ColorRef color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRef m_color = 0xC0C0C0;
};

} // namespace mireka
