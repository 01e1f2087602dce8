#pragma once

#include "board/backlightswitch.h"
#include "board/boardview.h"
#include "board/seirikennumset.h"
#include "controls/digit/installedfamilies.h"
#include "platform/colorref.h"
#include "platform/earlywindow.h"
#include "settings/settings.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class QMenu;
class QPainter;
class QScreen;
class QTimer;

namespace mireka {

class BoardZoomView;
class ChimeiCtl_C2;
class FramePlacement;
class Clock;
class ModalHost;
class StartDefaultsOptions;
class StopRequestLampWidget;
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
// calls the steps offered here in their order. Its context menu zooms it
// or shows it full screen (BoardView); at any zoom but 100 % a
// BoardZoomView inside the window shows the controls scaled, at 100 % the
// window is exactly the plain board. Keeping the choice between runs is
// left to whoever listens to viewChanged.
class Form1 : public QWidget, public SeirikenLabels, public BacklightBoard
{
    Q_OBJECT

public:
    // The window's own grey, shown where the picture does not reach.
    static constexpr ColorRef BackColor = 0x00C8D0D4;

    // host: the cells' settings dialog and the label layout's failure
    // message; clock: the clock cells' time. With WindowContents::Later the
    // window is made without its controls, so that it can be placed, sized
    // and shown first; buildContents makes them.
    Form1(ModalHost &host, Clock &clock, QWidget *parent = nullptr, WindowContents contents = WindowContents::Built);
    ~Form1() override;

    // Makes the controls of a window made without them, and shows them
    // when the window is already shown. Once only; nothing else of the
    // board may be used before it but its place, view and region.
    void buildContents();

    // The controls, by their array index. Degit(1..30) are the fare cells,
    // Degit(0) the hidden spare; TimeDegit(0) hours, (1) minutes;
    // lblSeiriNum(1..30) the ticket-number labels, (0) the hidden spare.
    Vel_Degit *Degit(int index) const;
    Vel_Degit *TimeDegit(int index) const;
    QLabel *lblSeiriNum(int index) const;
    ChimeiCtl_C2 *ChimeiCtl() const { return m_chimeiCtl; }
    // The passenger's stop-request lamp, out (hidden) unless rung.
    StopRequestLampWidget *stopRequestLamp() const { return m_stopRequestLamp; }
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
    void setTicketNumberColor(ColorRef color) override;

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
    // stored one that would leave any part of the board outside every
    // screen's available area moves it, keeping its size, until it lies
    // whole on the nearest screen.
    void GetFormInfo(BoardPosition &board) const;
    void SetFormInfo(const BoardPosition &board);
    // The stored position as the window opens, before the settings are
    // read: SetFormInfo with the same position then leaves the board where
    // it is. Whether that call never came (and so the board should be at
    // its start-up place) is asked once.
    void openAtStoredPlace(const BoardPosition &board);
    bool takeUnconfirmedOpening();
    // Start-up's place (0, 0) for a board opened elsewhere, under its view:
    // a full-screen board goes back there, one fitted to the screen stays
    // centred on it.
    void returnToStartUpPlace();
    // Shut-down: the region belongs to the window, so nothing is freed.
    void DeleteRgn();

    // How the board is shown. A full screen on a screen that is gone
    // shows on the primary screen; fit to screen fills the available area
    // of the screen the board is on. viewChanged follows every change.
    BoardView view() const { return m_view; }
    void applyView(const BoardView &view);
    // A board given its view before its controls were made: the controls
    // shown in the zoomed view that view asks for.
    void showControlsInView();
    // The board's own keys, wherever they were typed: F11 goes full screen
    // on the board's screen and back, Esc leaves full screen. False for any
    // other key (and Esc on a window), which is the control panel's.
    bool takeViewKey(int key);
    // A full-screen board on the screen the window stands on (the control
    // panel at start-up) goes back to its window, so as not to hide it.
    void leaveFullScreenOnScreenOf(const QWidget &window);
    // The scale the board is shown at (1 at 100 %).
    double shownScale() const;
    bool isShownFullScreen() const { return m_fullScreen; }
    // The context menu's items for the current view and screens; the
    // caller owns it.
    QMenu *createViewMenu();
    void showViewMenu(QPoint globalPos);
    // The zoomed view while there is one (tests).
    BoardZoomView *zoomView() const { return m_zoomView; }

    // The board's own surface, for the zoomed view: the grey and the
    // panel picture, and a drag by the surface.
    void paintBackground(QPainter &painter) const;
    // A press starts nothing; the move begins once the pointer has gone
    // MoveThreshold pixels (Manhattan length) with the button held.
    static constexpr int MoveThreshold = 4;
    void beginDrag(QPoint globalPos);
    void dragTo(QPoint globalPos);
    void endDrag();

    // The control panel, disabled while a cell's settings dialog is open,
    // given the keys typed on the board, and the keyboard back afterwards.
    void setControlPanel(QWidget *frmCtl) { m_frmCtl = frmCtl; }

    // Handlers: a double-click on a fare cell (the format copy) and the
    // clock tick.
    void Degit_DblClick(int index);
    void Timer1_Timer();

signals:
    void viewChanged(const mireka::BoardView &view);

protected:
    // The board has no close control: a close request of the window
    // manager (Alt+F4) is refused; the program ends from the control panel.
    void closeEvent(QCloseEvent *event) override;
    // Keys typed on the board go to takeViewKey, else to the control panel:
    // the board has no keys of its own.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Hands the move to the window manager, as a title bar would; false
    // where it offers none (then the board moves itself).
    virtual bool startSystemMove();

private:
    // The controls on the board, bottom first.
    std::vector<QWidget *> controls() const;
    // Where a stored position puts the board, in pixels.
    static QPoint storedPlace(const BoardPosition &board);
    // The scale from board pixels to the painter's device pixels; 1 where
    // the painter turns or stretches.
    static qreal deviceScale(const QPainter &painter);
    // The board shows the built-in panel picture, which can be drawn at any size.
    bool showsBuiltInPanel() const;
    // The screens as the menu names them, and the primary one's index.
    static QList<ScreenInfo> screenInfos();
    static int primaryIndex();
    // Shows the board at a scale in a window of its own size.
    void showScaled(double scale);
    void enterFullScreen(QScreen *screen);
    void leaveFullScreen();

    ModalHost &m_host;
    Clock &m_clock;
    // The cells' faces, looked up once for all of them (cells only ask
    // while they draw, never while the board is taken down).
    InstalledFamilies m_families;
    std::array<Vel_Degit *, FareCellCount + 1> m_digit{};
    std::array<Vel_Degit *, 2> m_timeDegit{};
    std::array<QLabel *, FareCellCount + 1> m_labels{};
    ChimeiCtl_C2 *m_chimeiCtl = nullptr;
    StopRequestLampWidget *m_stopRequestLamp = nullptr;
    QTimer *m_timer1 = nullptr;
    QWidget *m_frmCtl = nullptr;
    FramePlacement *m_placement;
    QImage m_picture;
    std::array<QImage, 3> m_imgRes;
    // The built-in picture as read, and drawn at the scale last painted at.
    qint64 m_builtInKey = 0;
    QImage m_sharpPanel;
    // A press on the surface, and a move by hand where the window system
    // offers none.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_dragOffset;
    BoardView m_view;
    BoardZoomView *m_zoomView = nullptr;
    // The controls are made: a zoomed view can show them.
    bool m_built = false;
    // SetWindowRegion was called: the region follows the shown size.
    bool m_regionSet = false;
    bool m_fullScreen = false;
    // Where the window was before it went full screen.
    QPoint m_normalPos;
};

} // namespace mireka
