#include "board/boardzoomview.h"

#include "board/boardlayout.h"
#include "board/boardview.h"
#include "board/form1.h"

#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPaintEvent>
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
    void paintEvent(QPaintEvent *event) override
    {
        // The panel picture drawn at the scale (the built-in one) or scaled
        // smoothly (a user's) once per scale and picture, then copied in
        // device pixels, and only where no opaque control covers it: the
        // stop name's scroll repaints its part many times a second.
        QRegion exposed = event->region();
        for (const QObject *child : children()) {
            const auto *control = qobject_cast<const QWidget *>(child);
            if (control && control->isVisible() && control->testAttribute(Qt::WA_OpaquePaintEvent)) {
                exposed -= control->geometry();
            }
        }
        if (exposed.isEmpty()) {
            return;
        }
        QPainter painter(this);
        painter.setClipRegion(exposed);
        const qreal scale = painter.deviceTransform().m11();
        if (scale <= 0) {
            m_board.paintBackground(painter);
            return;
        }
        const QImage picture = m_board.Picture();
        if (m_scaled.isNull() || m_scale != scale || m_pictureKey != picture.cacheKey()) {
            m_scaled = QImage((QSizeF(size()) * scale).toSize(), QImage::Format_RGB32);
            QPainter scaled(&m_scaled);
            scaled.setRenderHint(QPainter::SmoothPixmapTransform);
            scaled.scale(scale, scale);
            m_board.paintBackground(scaled);
            m_scale = scale;
            m_pictureKey = picture.cacheKey();
        }
        painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale) * painter.worldTransform());
        painter.drawImage(QPointF(0, 0), m_scaled);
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
    void contextMenuEvent(QContextMenuEvent *event) override { m_board.showViewMenu(event->globalPos()); }

private:
    Form1 &m_board;
    QImage m_scaled;
    qreal m_scale = 0;
    qint64 m_pictureKey = 0;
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
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    // The scene paints every pixel of the view (drawBackground): neither
    // the board window below nor the viewport's own fill is drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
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

void BoardZoomView::drawBackground(QPainter *painter, const QRectF &rect)
{
    // The board covers its own rectangle; what its scroll repaints needs no fill.
    if (!sceneRect().contains(rect)) {
        painter->fillRect(rect, Qt::black);
    }
}

void BoardZoomView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitBoard();
}

} // namespace mireka
