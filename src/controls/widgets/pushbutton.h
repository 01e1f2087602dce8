#pragma once

#include <QPushButton>

namespace mireka {

// A push button whose caption wraps inside its fixed size ("データ戻し" on two
// lines), on the face colour of its palette: the control panel's keys and
// commands, and, made a toggle, the push-style option buttons (the options
// dialog's page selectors, the panel's backlight choice), which the
// QButtonGroup they are put in makes exclusive. The caller sets the size,
// the palette and any group.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    enum class Mode {
        Command,
        Toggle
    };

    explicit PushButton(const QString &caption, Mode mode = Mode::Command, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace mireka
