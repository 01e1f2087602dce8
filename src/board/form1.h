#pragma once

#include "board/backlightswitch.h"
#include "board/seirikennumset.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QTimer;

namespace mireka {

class ChimeiCtl_C2;
class FramePlacement;
class Clock;
class ModalHost;
class StartDefaultsOptions;
class Vel_Degit;
struct BoardPosition;

// The board window: a frameless 652 x 264 px window showing the panel
// picture with the 30 fare cells, their ticket-number labels, the stop-name
// display and the (hidden) clock cells of this board model on top. It is
// dragged by its background with the left button. It keeps its picture and
// its controls' state; what is shown comes from others: the run puts fares
// and names in, the options dialog colours and label settings, the control
// panel's backlight switch (BacklightSwitch over this window) the picture.
// The start-up sequence itself is run by the application object, which
// calls the steps offered here in their order.
class Form1 : public QWidget, public SeirikenLabels, public BacklightBoard
{
    Q_OBJECT

public:
    // The window's own grey, shown where the picture does not reach.
    static constexpr std::uint32_t BackColor = 0x00C8D0D4;

    // host: the cells' settings dialog and the label layout's failure
    // message; clock: the clock cells' time.
    Form1(ModalHost &host, Clock &clock, QWidget *parent = nullptr);
    ~Form1() override;

    // The controls, by their array index. Degit(1..30) are the fare cells,
    // Degit(0) the hidden spare; TimeDegit(0) hours, (1) minutes;
    // lblSeiriNum(1..30) the ticket-number labels, (0) the hidden spare.
    Vel_Degit *Degit(int index) const;
    Vel_Degit *TimeDegit(int index) const;
    QLabel *lblSeiriNum(int index) const;
    ChimeiCtl_C2 *ChimeiCtl() const { return m_chimeiCtl; }
    // Interval 1000 ms, not running at start.
    QTimer *Timer1() const { return m_timer1; }

    // The board's background picture, drawn unscaled from the top-left.
    QImage Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // The built-in state pictures (0 OFF, 1 ON1, 2 ON2); imgRes(0) carries
    // the built-in panel picture from the start.
    QImage imgRes(int index) const override;
    void setImgRes(int index, const QImage &picture);

    // BacklightBoard.
    void setBoardPicture(const QImage &picture) override { setPicture(picture); }
    void setTicketNumberColor(std::uint32_t color) override;

    // SeirikenLabels: label 1's face and the texts of labels 1..30.
    void setLabel1Font(SeirikenFont font) override;
    void setLabelText(int index, const QString &text) override;
    // Lays out the ticket-number labels (style and padding as the settings
    // TicketNumberStyle and TicketNumberZeroPad).
    void SeirikenNumSet(qint16 style, qint16 zeroPad);
    // Shows or hides lblSeiriNum(1..30) (TicketNumberAutoDisplay).
    void setTicketNumbersVisible(bool visible);

    // Start-up steps 1 and 2: every fare cell blank; the options dialog's
    // start values, the labels in style 0 and the built-in picture in all
    // three states and on the board.
    void ResetAllDegits();
    void SetStartDefaults(StartDefaultsOptions &options);
    // Start-up step 8: the window region, the client area with its corners
    // rounded by 1 px.
    void SetWindowRegion();
    // The board's position for the settings, in twips (15 per pixel). A
    // stored one that would leave more than half of the board off every
    // screen's available area comes back just far enough to be reachable.
    void GetFormInfo(BoardPosition &board) const;
    void SetFormInfo(const BoardPosition &board);
    // Shut-down: the region belongs to the window, so nothing is freed.
    void DeleteRgn();

    // The control panel, disabled while a cell's settings dialog is open.
    void setControlPanel(QWidget *frmCtl) { m_frmCtl = frmCtl; }

    // Handlers: a double-click on a fare cell (the format copy) and the
    // clock tick.
    void Degit_DblClick(int index);
    void Timer1_Timer();

protected:
    // The board has no close control: a close request of the window
    // manager (Alt+F4) is refused; the program ends from the control panel.
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ModalHost &m_host;
    Clock &m_clock;
    std::array<Vel_Degit *, 31> m_degit{};
    std::array<Vel_Degit *, 2> m_timeDegit{};
    std::array<QLabel *, 31> m_labels{};
    ChimeiCtl_C2 *m_chimeiCtl = nullptr;
    QTimer *m_timer1 = nullptr;
    QWidget *m_frmCtl = nullptr;
    FramePlacement *m_placement;
    QImage m_picture;
    std::array<QImage, 3> m_imgRes;
    // A move by hand where the window system offers none.
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace mireka
