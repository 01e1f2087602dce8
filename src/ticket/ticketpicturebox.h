#pragma once

#include "seirikenpicture.h"

#include <QWidget>

class QMenu;
class QAction;

namespace mireka {

// picSeirikenPrev, the ticket preview picture on the control panel: shows
// its persistent picture, white and borderless, as large as the picture. A
// right-button press opens the menu MnuHide with "コピー(&C)", which puts the
// picture on the clipboard as a bitmap. What is drawn is decided by the
// drawing at each stop (TicketPreviewControls).
class TicketPictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit TicketPictureBox(QWidget *parent = nullptr);

    SeirikenPicture &picture() { return m_picture; }
    const SeirikenPicture &picture() const { return m_picture; }
    // Sizes picture and widget together, in pixels.
    void setPictureSize(QSize size);

    QMenu *MnuHide() const { return m_menu; }
    QAction *MnuHideCopy() const { return m_copy; }
    // Empties the clipboard and puts the picture on it.
    void MnuHideCopy_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    SeirikenPicture m_picture;
    QMenu *m_menu;
    QAction *m_copy;
};

} // namespace mireka
