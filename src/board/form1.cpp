/*
 * Runs the board's window: it creates the cells, labels, stop-name display and lamp, paints the
 * panel behind them and shows the whole at a zoom or full screen. buildContents() must come before
 * the methods that use the controls without a null test. Menu choices and view keys go through
 * applyView(), which sizes the window, has a BoardZoomView take over the controls where needed and
 * reports the outcome with viewChanged. Drags on the window and on the zoomed surface share
 * beginDrag(), dragTo() and endDrag().
 */
#include "form1.h"

#include "board/boardfonts.h"
#include "board/boardlayout.h"
#include "board/boardzoomview.h"
#include "board/builtinpanel.h"
#include "board/panelpictureloader.h"
#include "board/startdefaultsoptions.h"
#include "board/stoprequestlampwidget.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"
#include "platform/clock.h"
#include "platform/colorref.h"
#include "platform/frameplacement.h"
#include "platform/modalhost.h"
#include "platform/widgethelpers.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace mireka {

namespace {

constexpr ColorRef kStopNameForeColor = 0x0080C0FF;
constexpr ColorRef kLabelDesignColor = 0x00FFFFFF;
constexpr int kClockInterval = 1000;

// Start values of the ticket-number colours: OFF white, ON1 and ON2 light green.
constexpr ColorRef kStartColorOff = 0x00FFFFFF;
constexpr ColorRef kStartColorOn = 0x00C0FFC0;

} // namespace

// Unless contents is Built, this makes only the empty window at board size; buildContents() can
// add the controls later.
Form1::Form1(ModalHost &host, Clock &clock, QWidget *parent, WindowContents contents)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_host(host)
    , m_clock(clock)
    , m_placement(new FramePlacement(this))
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(BoardClientSize);
    // Qt no longer clears the background before painting, so paintEvent() has to cover the board
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (contents == WindowContents::Built) {
        buildContents();
    }
}

// Siblings created later lie on top, so the order here is the stacking order: labels over cells,
// the lamp last. A second call returns at once.
void Form1::buildContents()
{
    if (m_built) {
        return;
    }
    m_imgRes[0] = builtInPanelPicture();
    // Copies of a QImage share its key until one is changed, so showsBuiltInPanel() can recognise
    // this picture without comparing pixels.
    m_builtInKey = m_imgRes[0].cacheKey();

    m_chimeiCtl = new ChimeiCtl_C2(m_clock, this);
    m_chimeiCtl->setObjectName(QStringLiteral("ChimeiCtl"));
    m_chimeiCtl->setGeometry(ChimeiCtlRect);
    m_chimeiCtl->readProperties({{QStringLiteral("ForeColor"), QVariant::fromValue(quint32(kStopNameForeColor))}});

    // One cell more than FareCellCount is made. The spare at 0 stays hidden and gets no
    // double-click handler, and the loops over the cells further down start at 1.
    for (int i = 0; i <= FareCellCount; ++i) {
        auto *cell = new Vel_Degit(&m_host, this);
        cell->setInstalledFamilies(&m_families);
        cell->setObjectName(indexed("Degit", i));
        cell->move(fareCellRect(i).topLeft());
        cell->setVisible(i != 0);
        if (i != 0) {
            connect(cell, &Vel_Degit::DblClick, this, [this, i] { Degit_DblClick(i); });
        }
        m_digit[std::size_t(i)] = cell;
    }
    for (int i = 0; i < 2; ++i) {
        auto *cell = new Vel_Degit(&m_host, this);
        cell->setInstalledFamilies(&m_families);
        cell->setObjectName(indexed("TimeDegit", i));
        cell->setKeta(2);
        cell->move(TimeDegitRects[std::size_t(i)].topLeft());
        cell->hide(); // this board model shows no clock
        m_timeDegit[std::size_t(i)] = cell;
    }

    for (int i = 0; i <= FareCellCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(indexed("lblSeiriNum", i));
        label->setGeometry(seirikenLabelRect(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(seirikenFont(SeirikenFont::Numeral));
        label->setAutoFillBackground(false); // transparent over the panel
        label->setVisible(i != 0);
        m_labels[std::size_t(i)] = label;
    }
    setTicketNumberColor(kLabelDesignColor);

    m_stopRequestLamp = new StopRequestLampWidget(this);
    m_stopRequestLamp->setObjectName(QStringLiteral("StopRequestLamp"));
    m_stopRequestLamp->setGeometry(StopRequestLampRect);

    // The timer is only set up here, not started.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kClockInterval);
    connect(m_timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    m_built = true;
    // Qt keeps a child added to an already visible window hidden until it is shown explicitly,
    // which matters when the contents are built late.
    showLateChildren(this);
}

Form1::~Form1()
{
    // The controls go back to the window while it is still whole.
    delete m_zoomView;
}

// An index outside 0 to FareCellCount gives null, which Degit_DblClick() tests for. TimeDegit()
// and lblSeiriNum() treat their own ranges the same way.
Vel_Degit *Form1::Degit(int index) const
{
    return index >= 0 && index <= FareCellCount ? m_digit[std::size_t(index)] : nullptr;
}

Vel_Degit *Form1::TimeDegit(int index) const
{
    return index >= 0 && index < 2 ? m_timeDegit[std::size_t(index)] : nullptr;
}

QLabel *Form1::lblSeiriNum(int index) const
{
    return index >= 0 && index <= FareCellCount ? m_labels[std::size_t(index)] : nullptr;
}

void Form1::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_picture.setDevicePixelRatio(1.0); // one picture pixel on one board pixel
    update();
    // While zoomed, the panel is painted by the view's surface, a widget of its own; updating the
    // window alone would leave the old picture there.
    if (m_zoomView) {
        m_zoomView->surface()->update();
    }
}

// An index out of range reads as a null image, and setImgRes() ignores one.
QImage Form1::imgRes(int index) const
{
    return index >= 0 && index < int(m_imgRes.size()) ? m_imgRes[std::size_t(index)] : QImage();
}

// Only stores the picture. What the board shows changes through setPicture().
void Form1::setImgRes(int index, const QImage &picture)
{
    if (index >= 0 && index < int(m_imgRes.size())) {
        m_imgRes[std::size_t(index)] = picture;
    }
}

void Form1::setTicketNumberColor(ColorRef color)
{
    for (int i = 1; i <= FareCellCount; ++i) {
        // The label's own palette is copied and only its text colour replaced, so its other
        // colours stay.
        QPalette palette = m_labels[std::size_t(i)]->palette();
        palette.setColor(QPalette::WindowText, QColor(rgbFromColorRef(color)));
        m_labels[std::size_t(i)]->setPalette(palette);
    }
}

void Form1::setLabel1Font(SeirikenFont font)
{
    // Label 1 alone changes; this leaves the others in the numeral face buildContents() gave them.
    m_labels[1]->setFont(seirikenFont(font));
}

void Form1::setLabelText(int index, const QString &text)
{
    if (QLabel *label = lblSeiriNum(index)) {
        label->setText(text);
    }
}

void Form1::SeirikenNumSet(qint16 style, qint16 zeroPad)
{
    // The prefix is needed: inside the class the plain name finds this method, which hides the
    // free function.
    mireka::SeirikenNumSet(*this, m_host, style, zeroPad);
}

void Form1::setTicketNumbersVisible(bool visible)
{
    for (int i = 1; i <= FareCellCount; ++i) {
        m_labels[std::size_t(i)]->setVisible(visible);
    }
}

void Form1::ResetAllDegits()
{
    for (int i = 1; i <= FareCellCount; ++i) {
        m_digit[std::size_t(i)]->ResetDegit(false);
    }
}

// Needs buildContents() first, both for the labels and for the built-in picture in slot 0. Slots 1
// and 2 start as copies of slot 0, whatever it holds at the time.
void Form1::SetStartDefaults(StartDefaultsOptions &options)
{
    options.setTicketNumberAutoDisplay(1);
    options.setTicketNumberColors(kStartColorOff, kStartColorOn, kStartColorOn);
    SeirikenNumSet(0, 0);
    setPicture(m_imgRes[0]);
    m_imgRes[1] = m_imgRes[0];
    m_imgRes[2] = m_imgRes[0];
}

void Form1::SetWindowRegion()
{
    // A rectangle without its four corner pixels.
    const QRect client = rect();
    QRegion region(client);
    for (const QPoint corner : {client.topLeft(), client.topRight(), client.bottomLeft(), client.bottomRight()}) {
        region -= QRegion(QRect(corner, QSize(1, 1)));
    }
    setMask(region);
    // Remembered so that showScaled() cuts the region again after a change of size; the old mask
    // would otherwise keep the shape of the old size.
    m_regionSet = true;
    update();
}

void Form1::GetFormInfo(BoardPosition &board) const
{
    // The window's place on the desktop, whatever its zoom; full screen,
    // the place it goes back to.
    const QPoint place = m_fullScreen ? m_normalPos : pos();
    board.BoardLeft = qint32(place.x()) * TwipsPerPixel;
    board.BoardTop = qint32(place.y()) * TwipsPerPixel;
}

// Undoes the conversion of GetFormInfo(), whose whole multiples of TwipsPerPixel come back
// exactly. Dividing in double and rounding takes a value in between to the nearest pixel, also for
// the negative places of a screen left of or above the origin.
QPoint Form1::storedPlace(const BoardPosition &board)
{
    return QPoint(int(std::lround(board.BoardLeft / double(TwipsPerPixel))),
                  int(std::lround(board.BoardTop / double(TwipsPerPixel))));
}

void Form1::SetFormInfo(const BoardPosition &board)
{
    m_placement->placeFrameAt(storedPlace(board), FramePlacement::Reach::WholeWindow);
}

void Form1::openAtStoredPlace(const BoardPosition &board)
{
    m_placement->openFrameAt(storedPlace(board), FramePlacement::Reach::WholeWindow);
}

bool Form1::takeUnconfirmedOpening()
{
    return m_placement->takeUnconfirmedOpening();
}

void Form1::returnToStartUpPlace()
{
    // Full screen, only the remembered place changes, and leaveFullScreen() moves there later. A
    // fitted board is left alone because applyView() has centred it.
    if (m_fullScreen) {
        m_normalPos = QPoint(0, 0);
    } else if (m_view.zoomPercent != BoardView::FitToScreen) {
        move(0, 0);
    }
}

void Form1::closeEvent(QCloseEvent *event)
{
    // A spontaneous close comes from the window system, such as the window manager's close
    // command, and is refused. A close() called by the program goes through.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Form1::DeleteRgn()
{
    // Nothing to free: the region was handed to the window with setMask.
}

// Opens the settings dialog of a cell that allows it and, when the dialog returns 1, copies that
// cell's format to cells 1 to FareCellCount. m_frmCtl is disabled meanwhile and enabled again
// whatever the result.
void Form1::Degit_DblClick(int index)
{
    Vel_Degit *clicked = Degit(index);
    if (!clicked || !clicked->UserSet()) {
        return;
    }
    if (m_frmCtl) {
        m_frmCtl->setEnabled(false);
    }
    if (clicked->ShowSetDlg() == 1) {
        const qint16 zeroMode = clicked->ZeroMode();
        const qint16 shift = clicked->Shift();
        const qint16 fillZero = clicked->FillZero();
        for (int j = 1; j <= FareCellCount; ++j) {
            Vel_Degit *cell = m_digit[std::size_t(j)];
            // Read before the setters and written back after them, so that the value is set again
            // with the complete new format in place.
            const DigitValue value = cell->Value();
            cell->setShift(shift);
            cell->setFillZero(fillZero);
            cell->setZeroMode(zeroMode);
            cell->setValue(value); // repaints in the new format
        }
    }
    if (m_frmCtl) {
        m_frmCtl->setEnabled(true);
    }
}

void Form1::Timer1_Timer()
{
    const QString time = currentTimeText(m_clock); // hh:mm:ss
    // For "09:05:30" the first two characters give 9 and the two from position 3 give 5; toInt()
    // drops the leading zeros.
    m_timeDegit[0]->setValue(qint16(time.left(2).toInt()));
    m_timeDegit[1]->setValue(qint16(time.mid(3, 2).toInt()));
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // On a scaled desktop the built-in panel is drawn once at the screen's
    // resolution and kept: the labels repaint their part of it often.
    const qreal scale = deviceScale(painter);
    if (scale != 1.0 && showsBuiltInPanel()) {
        // The kept drawing carries its scale as its pixel ratio, so a move to a screen of another
        // scale is noticed here and the panel is drawn once more.
        if (m_sharpPanel.isNull() || m_sharpPanel.devicePixelRatio() != scale) {
            m_sharpPanel = drawnBuiltInPanel(scale);
        }
        painter.drawImage(QPointF(0, 0), m_sharpPanel);
        return;
    }
    paintBackground(painter);
}

// The painter's scale if it is the same on both axes, else 1.0, which sends the callers to the
// stored picture. Transform types are ordered, so the comparison admits no transform, a
// translation or a scale, but no rotation or shear. On a desktop scaled to 150 % the result is
// 1.5.
qreal Form1::deviceScale(const QPainter &painter)
{
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxScale && transform.m11() == transform.m22() ? transform.m11() : 1.0;
}

bool Form1::showsBuiltInPanel() const
{
    // A null image has the key 0, so without the first test an empty picture could match an
    // m_builtInKey of 0.
    return !m_picture.isNull() && m_picture.cacheKey() == m_builtInKey;
}

// Also called by the zoomed surface, with a painter scaled to its own picture, so it must draw in
// board pixels and leave the scale to the painter.
void Form1::paintBackground(QPainter &painter) const
{
    // This colour remains visible where a picture is smaller than the board or transparent.
    painter.fillRect(QRect(QPoint(0, 0), BoardClientSize), QColor(rgbFromColorRef(BackColor)));
    // The built-in panel is a drawing: shown at another scale than one
    // device pixel a board pixel, it is drawn again at that scale rather
    // than its 100 % pixels enlarged. A user's picture has only its pixels.
    if (deviceScale(painter) != 1.0 && showsBuiltInPanel()) {
        paintBuiltInPanel(painter);
        return;
    }
    painter.drawImage(QPoint(0, 0), m_picture);
}

void Form1::mousePressEvent(QMouseEvent *event)
{
    // Only the board's own surface drags: a press on a cell, a label or
    // the stop-name display reaches here only when the control let it
    // through, and is not the board's.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) {
        return;
    }
    beginDrag(event->globalPosition().toPoint());
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    // In a move event button() is NoButton; the buttons held down are in buttons().
    if (event->buttons() & Qt::LeftButton) {
        dragTo(event->globalPosition().toPoint());
    }
}

void Form1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        endDrag();
    }
}

void Form1::beginDrag(QPoint globalPos)
{
    if (m_fullScreen) {
        return; // a full-screen board stays where it is
    }
    // Nothing moves yet: a click whose release comes at once, before the
    // window manager has taken the pointer, would leave the board stuck to
    // the pointer if its move had started here.
    m_pressed = true;
    m_dragging = false;
    m_pressPos = globalPos;
    // The pointer's place within the window, which dragTo() subtracts again. With the window at
    // (100, 50) and a press at (130, 60) it is (30, 10), so a pointer at (200, 90) puts the window
    // at (170, 80).
    m_dragOffset = globalPos - pos();
}

void Form1::dragTo(QPoint globalPos)
{
    if (!m_pressed) {
        return;
    }
    // Nothing moves until the horizontal and vertical distances from the press add up to
    // MoveThreshold. Then the window manager is asked to take over, and only if it declines does
    // the board follow the pointer with move().
    if (!m_dragging) {
        if ((globalPos - m_pressPos).manhattanLength() < MoveThreshold) {
            return;
        }
        if (startSystemMove()) {
            m_pressed = false; // the window manager has the pointer now
            return;
        }
        m_dragging = true;
    }
    move(globalPos - m_dragOffset);
}

void Form1::endDrag()
{
    m_pressed = false;
    m_dragging = false;
}

bool Form1::startSystemMove()
{
    // Without a native window there is no handle. That counts as a refusal, and dragTo() moves the
    // board itself.
    return windowHandle() && windowHandle()->startSystemMove();
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    showViewMenu(event->globalPos());
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_zoomView) {
        // The view's own resizeEvent() then fits the board to the new size.
        m_zoomView->setGeometry(rect());
    }
}

// Bottom first, in the order buildContents() creates them. BoardZoomView moves them to their new
// parent one by one in this order, and that sets the stacking there.
std::vector<QWidget *> Form1::controls() const
{
    std::vector<QWidget *> all{m_chimeiCtl};
    all.insert(all.end(), m_digit.begin(), m_digit.end());
    all.insert(all.end(), m_timeDegit.begin(), m_timeDegit.end());
    all.insert(all.end(), m_labels.begin(), m_labels.end());
    all.push_back(m_stopRequestLamp);
    return all;
}

double Form1::shownScale() const
{
    // fitBoard() gives the view one scale for both axes, so a single factor describes it.
    return m_zoomView ? m_zoomView->transform().m11() : 1.0;
}

// A named screen means full screen; otherwise the board is a window, fitted or at a fixed zoom.
// m_view is corrected on the way to what is really shown, and viewChanged carries that corrected
// view, not the one asked for.
void Form1::applyView(const BoardView &view)
{
    m_view = view;
    if (!m_view.fullScreen.isEmpty()) {
        const QList<QScreen *> screens = QGuiApplication::screens();
        const int chosen = chooseScreen(screenInfos(), primaryIndex(), m_view.fullScreen);
        if (chosen >= 0 && chosen < int(screens.size())) {
            // chooseScreen() may have settled for a matching name or the primary screen. Keeping
            // that screen's current key lets the menu tick the right entry.
            m_view.fullScreen = screenKey(screenInfos()[chosen]);
            enterFullScreen(screens[chosen]);
            emit viewChanged(m_view);
            return;
        }
        m_view.fullScreen.clear(); // no screen at all
    }
    // Comes before the sizing because it moves the window back to its normal place; the centring
    // or the step that keeps it on the screen must have the last word.
    leaveFullScreen();
    if (m_view.zoomPercent == BoardView::FitToScreen) {
        const QScreen *here = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect area = here ? here->availableGeometry() : QRect(QPoint(0, 0), BoardClientSize);
        // On an area of 1920 by 1040 the width decides: the scale is about 2.945, the board
        // becomes 1920 by 777, and the move below puts it 131 pixels down from the area's top.
        const double scale = fitScale(BoardClientSize, area.size());
        showScaled(scale);
        // Centred in the area it fills.
        move(area.topLeft() + QPoint((area.width() - width()) / 2, (area.height() - height()) / 2));
    } else {
        // A zoom kept from a larger screen shows the board at the largest
        // one this screen takes whole, as the menu here would offer.
        const QScreen *here = screen() ? screen() : QGuiApplication::primaryScreen();
        if (here) {
            // The reduced zoom replaces the choice in m_view, so a later move to a larger screen
            // does not bring the larger zoom back by itself.
            m_view.zoomPercent = zoomShownWhole(m_view.zoomPercent, BoardClientSize, here->availableGeometry().size());
        }
        showScaled(m_view.zoomPercent / 100.0);
        // Grown by the zoom, it stays whole on the screen.
        m_placement->keepWholeOnScreen();
    }
    emit viewChanged(m_view);
}

// True means the key was used, and eventFilter() then passes it no further. F11 switches full
// screen on and off on the board's present screen; Escape counts only in full screen and otherwise
// stays free for the panel. The zoom is carried along for the return to the window.
bool Form1::takeViewKey(int key)
{
    if (key == Qt::Key_F11) {
        QScreen *here = screen() ? screen() : QGuiApplication::primaryScreen();
        const int index = int(QGuiApplication::screens().indexOf(here));
        if (m_fullScreen || index < 0) {
            applyView({m_view.zoomPercent, QString()});
        } else {
            applyView({m_view.zoomPercent, screenKey(screenInfos()[index])});
        }
        return true;
    }
    if (key == Qt::Key_Escape && m_fullScreen) {
        applyView({m_view.zoomPercent, QString()});
        return true;
    }
    return false;
}

// Gives way to a window only if its centre lies on the screen the board fills; on another screen
// the board stays full screen.
void Form1::leaveFullScreenOnScreenOf(const QWidget &window)
{
    if (!m_fullScreen) {
        return;
    }
    const QScreen *there = QGuiApplication::screenAt(window.frameGeometry().center());
    // The centre can lie outside every screen, for instance when the window is pushed partly off
    // the desktop.
    if (!there) {
        there = window.screen();
    }
    const int index = chooseScreen(screenInfos(), primaryIndex(), m_view.fullScreen);
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (index >= 0 && index < int(screens.size()) && screens[index] == there) {
        applyView({m_view.zoomPercent, QString()});
    }
}

// The order is that of QGuiApplication::screens(). applyView(), takeViewKey() and
// leaveFullScreenOnScreenOf() rely on it when they use one index for both lists.
QList<ScreenInfo> Form1::screenInfos()
{
    QList<ScreenInfo> infos;
    for (const QScreen *screen : QGuiApplication::screens()) {
        infos.append({screen->name(), screen->geometry()});
    }
    return infos;
}

int Form1::primaryIndex()
{
    // A missing primary screen gives -1, raised here to 0. With no screens at all 0 is no valid
    // index either, so applyView() checks it against the list's size.
    return std::max(0, int(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen())));
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Every key the board's window is given, whichever of its controls has
    // the focus: the board's own view keys, the rest the panel's.
    if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (takeViewKey(key->key())) {
            return true;
        }
        if (m_frmCtl) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                           key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
            // The key goes to the widget with the focus inside m_frmCtl, or to m_frmCtl itself if
            // there is none. Returning true keeps the board's controls from receiving it too;
            // without m_frmCtl it takes its usual way.
            QWidget *target = m_frmCtl->focusWidget() ? m_frmCtl->focusWidget() : m_frmCtl;
            QCoreApplication::sendEvent(target, &copy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The handle exists only once the window has been created natively, so the filter is installed
    // on showing and not in the constructor.
    if (QWindow *window = windowHandle()) {
        window->installEventFilter(this); // once: a filter installed again moves to the front
    }
}

// Catches up when the contents are built after a view was applied: showScaled() and
// enterFullScreen() make no zoom view before m_built is set. With a view in place, or a plain
// window at board size, it does nothing.
void Form1::showControlsInView()
{
    if (m_built && !m_zoomView && (m_fullScreen || size() != BoardClientSize)) {
        m_zoomView = new BoardZoomView(*this, controls());
        m_zoomView->show();
    }
}

void Form1::showScaled(double scale)
{
    // The comparison is exact on purpose: 100 / 100.0 is precisely 1.0. Deleting the view hands
    // the controls back to the window, where they need no scaling.
    if (scale == 1.0) {
        delete m_zoomView;
        m_zoomView = nullptr;
    } else if (!m_zoomView && m_built) {
        m_zoomView = new BoardZoomView(*this, controls());
        m_zoomView->show();
    }
    // Sets the size limits again that enterFullScreen() lifted. At 150 % the window becomes 978 by
    // 396, and resizeEvent() passes the new size to the view.
    setFixedSize(
        QSize(int(std::lround(BoardClientSize.width() * scale)), int(std::lround(BoardClientSize.height() * scale))));
    if (m_regionSet) {
        SetWindowRegion();
    }
}

void Form1::enterFullScreen(QScreen *screen)
{
    if (!m_fullScreen) {
        // Saved only when coming from a window. On a change from one full screen to another, pos()
        // would be the full-screen place and the way back would be lost.
        m_normalPos = pos();
        m_fullScreen = true;
    } else if (windowState() & Qt::WindowFullScreen) {
        // Full screen elsewhere: the window manager moves a full-screen
        // window to no other screen, so it is let go of first.
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    }
    if (!m_zoomView && m_built) {
        m_zoomView = new BoardZoomView(*this, controls());
        m_zoomView->show();
    }
    // The mask and the fixed size both belong to the window at its zoom; kept, they would cut off
    // the board or stop it from growing to the screen.
    clearMask();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (windowHandle()) {
        windowHandle()->setScreen(screen);
    }
    // The window is put on the chosen screen before the state is set, so that it turns full screen
    // there.
    setGeometry(screen->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
}

// Does nothing for a window, so applyView() calls it without asking. Size limits and mask are left
// to showScaled(), which follows.
void Form1::leaveFullScreen()
{
    if (!m_fullScreen) {
        return;
    }
    m_fullScreen = false;
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    move(m_normalPos);
}

QMenu *Form1::createViewMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("BoardViewMenu"));
    // Only the zooms the screen the board is on shows whole.
    const QScreen *here = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize area = here ? here->availableGeometry().size() : BoardClientSize;
    for (const BoardZoomStep &step : BoardZoomSteps) {
        if (!offersZoom(step.percent, BoardClientSize, area)) {
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(step.text));
        action->setCheckable(true);
        // In full screen no zoom is ticked, although m_view still holds the one to go back to.
        // Choosing a zoom passes an empty screen name and so ends full screen.
        action->setChecked(!m_fullScreen && m_view.zoomPercent == step.percent);
        const int percent = step.percent;
        connect(action, &QAction::triggered, this, [this, percent] { applyView({percent, QString()}); });
    }
    menu->addSeparator();
    for (const ScreenInfo &screen : screenInfos()) {
        const QString key = screenKey(screen);
        QAction *action = menu->addAction(fullScreenText(screen));
        action->setCheckable(true);
        action->setChecked(m_fullScreen && m_view.fullScreen == key);
        // The key is captured by copy because the loop's string is gone when the entry is chosen;
        // the zoom is read from m_view only at that moment.
        connect(action, &QAction::triggered, this, [this, key] { applyView({m_view.zoomPercent, key}); });
    }
    QAction *leave = menu->addAction(leaveFullScreenText());
    leave->setEnabled(m_fullScreen);
    connect(leave, &QAction::triggered, this, [this] { applyView({m_view.zoomPercent, QString()}); });
    return menu;
}

void Form1::showViewMenu(QPoint globalPos)
{
    QMenu *menu = createViewMenu();
    // popup() returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

} // namespace mireka
