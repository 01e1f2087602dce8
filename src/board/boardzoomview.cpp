#include "board/boardzoomview.h"

#include "board/boardlayout.h"
#include "board/boardview.h"
#include "board/form1.h"

#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>

namespace mireka {

namespace {

// The board's face inside the view: the panel picture and the controls.
class BoardSurface : public QWidget
{
public:
    explicit BoardSurface(Form1 &board)
        : m_board(board)
    {
        setFixedSize(BoardClientSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_board.paintBackground(painter);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // As on the window: only the surface itself drags.
        if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
            m_board.beginDrag(event->globalPosition().toPoint());
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton) {
            m_board.dragTo(event->globalPosition().toPoint());
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_board.endDrag();
        }
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        m_board.showViewMenu(event->globalPos());
    }

private:
    Form1 &m_board;
};

// Moves a control to a new parent, keeping it shown or hidden.
void reparent(QWidget *control, QWidget *parent)
{
    const bool hidden = control->isHidden();
    control->setParent(parent);
    control->setVisible(!hidden);
}

} // namespace

BoardZoomView::BoardZoomView(Form1 &board, const std::vector<QWidget *> &controls)
    : QGraphicsView(&board)
    , m_board(board)
    , m_controls(controls)
    , m_surface(new BoardSurface(board))
{
    setObjectName(QStringLiteral("BoardZoomView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::black); // beside the board on a screen of another shape
    setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setScene(new QGraphicsScene(this));
    for (QWidget *control : m_controls) {
        reparent(control, m_surface);
    }
    m_proxy = scene()->addWidget(m_surface);
    scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(BoardClientSize)));
    m_surface->show();
    setGeometry(board.rect());
    fitBoard();
}

BoardZoomView::~BoardZoomView()
{
    // Bottom first again, so the labels stay over the cells.
    for (QWidget *control : m_controls) {
        reparent(control, &m_board);
    }
}

void BoardZoomView::fitBoard()
{
    const double scale = fitScale(BoardClientSize, size());
    setTransform(QTransform::fromScale(scale, scale));
}

void BoardZoomView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitBoard();
}

} // namespace mireka
