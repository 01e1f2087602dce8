#pragma once

#include <QCheckBox>

namespace mireka {

// A check box holding 0 (unchecked), 1 (checked) or 2 (grayed), whose caption
// wraps inside its fixed size and which reacts to a click anywhere on it. A
// click on a grayed box checks it.
class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(const QString &caption, QWidget *parent = nullptr);

    // The stored form: 0, 1 or 2.
    qint16 value() const;
    // False (and nothing changes) for a value other than 0, 1 and 2.
    bool setValue(qint16 value);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;
};

} // namespace mireka
