#pragma once

#include <QPushButton>

namespace mireka {

// A push-style option button (the dialog's page selectors): a checkable push
// button whose caption wraps inside its fixed size. Exclusivity comes from the
// QButtonGroup it is put in.
class PushOptionButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushOptionButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace mireka
