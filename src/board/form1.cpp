#include "form1.h"

#include "board/boardfonts.h"
#include "board/boardlayout.h"
#include "board/panelpictureloader.h"
#include "board/startdefaultsoptions.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"
#include "reslib/clock.h"
#include "reslib/colorref.h"
#include "reslib/frameplacement.h"
#include "reslib/modalhost.h"
#include "reslib/widgethelpers.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace mireka {

namespace {

constexpr std::uint32_t kStopNameForeColor = 0x0080C0FF;
constexpr std::uint32_t kLabelDesignColor = 0x00FFFFFF;
constexpr int kClockInterval = 1000;

// Start values of the ticket-number colours: OFF white, ON1 and ON2 light green.
constexpr std::uint32_t kStartColorOff = 0x00FFFFFF;
constexpr std::uint32_t kStartColorOn = 0x00C0FFC0;

} // namespace

Form1::Form1(ModalHost &host, Clock &clock, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_host(host)
    , m_clock(clock)
    , m_placement(new FramePlacement(this))
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(BoardClientSize);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_imgRes[0] = builtInPanelPicture();

    m_chimeiCtl = new ChimeiCtl_C2(clock, this);
    m_chimeiCtl->setObjectName(QStringLiteral("ChimeiCtl"));
    m_chimeiCtl->setGeometry(ChimeiCtlRect);
    m_chimeiCtl->readProperties({{QStringLiteral("ForeColor"), QVariant::fromValue(quint32(kStopNameForeColor))}});

    for (int i = 0; i <= FareCellCount; ++i) {
        auto *cell = new Vel_Degit(&host, this);
        cell->setObjectName(indexed("Degit", i));
        cell->move(fareCellRect(i).topLeft());
        cell->setVisible(i != 0);
        if (i != 0) {
            connect(cell, &Vel_Degit::DblClick, this, [this, i] { Degit_DblClick(i); });
        }
        m_degit[std::size_t(i)] = cell;
    }
    for (int i = 0; i < 2; ++i) {
        auto *cell = new Vel_Degit(&host, this);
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

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kClockInterval);
    connect(m_timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

Form1::~Form1() = default;

Vel_Degit *Form1::Degit(int index) const
{
    return index >= 0 && index <= FareCellCount ? m_degit[std::size_t(index)] : nullptr;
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
}

QImage Form1::imgRes(int index) const
{
    return index >= 0 && index < int(m_imgRes.size()) ? m_imgRes[std::size_t(index)] : QImage();
}

void Form1::setImgRes(int index, const QImage &picture)
{
    if (index >= 0 && index < int(m_imgRes.size())) {
        m_imgRes[std::size_t(index)] = picture;
    }
}

void Form1::setTicketNumberColor(std::uint32_t color)
{
    for (int i = 1; i <= FareCellCount; ++i) {
        QPalette palette = m_labels[std::size_t(i)]->palette();
        palette.setColor(QPalette::WindowText, QColor(rgbFromColorRef(color)));
        m_labels[std::size_t(i)]->setPalette(palette);
    }
}

void Form1::setLabel1Font(SeirikenFont font)
{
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
        m_degit[std::size_t(i)]->ResetDegit(false);
    }
}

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
    update();
}

void Form1::GetFormInfo(BoardPosition &board) const
{
    board.BoardLeft = qint32(pos().x()) * TwipsPerPixel;
    board.BoardTop = qint32(pos().y()) * TwipsPerPixel;
}

void Form1::SetFormInfo(const BoardPosition &board)
{
    m_placement->placeFrameAt(QPoint(int(std::lround(board.BoardLeft / double(TwipsPerPixel))),
                                     int(std::lround(board.BoardTop / double(TwipsPerPixel)))),
                              FramePlacement::Reach::HalfWindow);
}

void Form1::closeEvent(QCloseEvent *event)
{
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
            Vel_Degit *cell = m_degit[std::size_t(j)];
            const DegitValue value = cell->Value();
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
    m_timeDegit[0]->setValue(qint16(time.left(2).toInt()));
    m_timeDegit[1]->setValue(qint16(time.mid(3, 2).toInt()));
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(rgbFromColorRef(BackColor)));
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
    if (windowHandle() && windowHandle()->startSystemMove()) {
        return;
    }
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
    }
}

void Form1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
    }
}

} // namespace mireka
