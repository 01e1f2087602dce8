#pragma once

#include <QRadioButton>

namespace mireka {

// An option button whose caption wraps inside its fixed size and which reacts
// to a click anywhere on it. Exclusivity comes from its QButtonGroup.
class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

} // namespace mireka
