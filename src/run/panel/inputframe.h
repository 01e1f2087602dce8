#pragma once

#include "controls/widgets/framebox.h"

namespace mireka {

// One of the control panel's two input frames Frame1(0) (digit lists) and
// Frame1(1) (ten-key): a caption-less frame that raises DblClick for a
// double-click on its own background (not on a control inside it). Which
// frame shows is the panel's business.
class InputFrame : public FrameBox
{
    Q_OBJECT

public:
    explicit InputFrame(QWidget *parent = nullptr);

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace mireka
