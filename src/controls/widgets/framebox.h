#pragma once

#include <QGroupBox>

namespace mireka {

// A frame as the dialog draws it: an etched line around the box, its top
// through the middle of the caption, which sits near the left on the
// frame's own background. Opaque, so that a frame in front covers those
// behind it (the pages and sound sub-pages lie on top of each other).
class FrameBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit FrameBox(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace mireka
