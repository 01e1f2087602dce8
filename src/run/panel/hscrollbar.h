#pragma once

#include <QWidget>

class QScrollBar;

namespace mireka {

// A horizontal scroll bar with the form toolkit's range rule: Min may be
// larger than Max, and the thumb always runs from Min at the left end to Max
// at the right end. Change is raised whenever the value changes, by the
// operator (arrows, trough, the end of a thumb drag) or by setValue, and
// never when the bar is set to the value it already has. Qt's own bar needs
// minimum <= maximum, so the bar inside runs over 0 .. |Max - Min| from the
// left and the value is mapped onto it.
class HScrollBar : public QWidget
{
    Q_OBJECT

public:
    HScrollBar(int min, int max, int value, QWidget *parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const;
    // False, and nothing changes, for a value outside Min .. Max (either order).
    bool setValue(int value);
    // True when value lies between Min and Max.
    bool accepts(int value) const;

    // The bar the operator works (for the window system and for tests).
    QScrollBar *bar() const { return m_bar; }

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int positionOf(int value) const;

    int m_min;
    int m_max;
    QScrollBar *m_bar;
};

} // namespace mireka
