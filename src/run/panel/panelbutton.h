#pragma once

#include <QPushButton>

namespace mireka {

// A push button of the control panel: its caption wraps inside the button's
// fixed size ("データ戻し" on two lines), on the face colour of its palette.
// Checkable, it is the panel's toggle buttons ("表示消去", ">>").
class PanelButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PanelButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace mireka
