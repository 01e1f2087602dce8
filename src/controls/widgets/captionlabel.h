#pragma once

#include <QLabel>

namespace mireka {

// A label whose caption wraps as the dialog's captions were designed to
// (captionlayout.h), top-left aligned; lines that would not fit its fixed
// height move closer together. Transparent unless given a background.
class CaptionLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CaptionLabel(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace mireka
