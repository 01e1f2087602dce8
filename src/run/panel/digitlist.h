#pragma once

#include <QListWidget>

namespace mireka {

// One digit list of the control panel's digit-list input (List2, List3): a
// list box of the items "0" to "9", one line high, with no selection at
// start. The operator scrolls it by wheel or keys and picks a digit by
// clicking it. Click is raised when the selection changes (mouse or keys)
// and when the selected item is clicked again, as the form toolkit's list
// box does; the right button selects nothing. What is read is the selected
// entry (none: empty), at the route setting.
class DigitList : public QListWidget
{
    Q_OBJECT

public:
    // The line height of one item: the list shows exactly one.
    static constexpr int ItemHeight = 17;

    explicit DigitList(QWidget *parent = nullptr);

    // The selected entry, empty when none is selected.
    QString selectedText() const;
    // The selected index, -1 for none.
    int ListIndex() const;
    void setListIndex(int index);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace mireka
