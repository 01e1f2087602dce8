#pragma once

#include <QGraphicsView>

#include <vector>

class QGraphicsProxyWidget;

namespace mireka {

class Form1;

// The zoomed board: a view over the board's controls, scaled as a whole.
// While it lives, the board's cells, labels and stop-name display sit on a
// surface inside the view, which paints the panel picture behind them and
// hands a press on itself (drag, context menu) back to the board; the
// controls draw at the painter's scale, so they stay sharp. On its end the
// controls go back to the board window as they were. The board window
// keeps everything else: its position, region, close refusal and state.
class BoardZoomView : public QGraphicsView
{
public:
    // controls: the board's child controls, bottom first.
    BoardZoomView(Form1 &board, const std::vector<QWidget *> &controls);
    ~BoardZoomView() override;

    // The scale that fits the board into this view, centred.
    void fitBoard();
    // The surface holding the controls (tests).
    QWidget *surface() const { return m_surface; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Black only beside the board (full screen on a screen of another shape).
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    Form1 &m_board;
    std::vector<QWidget *> m_controls;
    QWidget *m_surface;
    QGraphicsProxyWidget *m_proxy = nullptr;
};

} // namespace mireka
