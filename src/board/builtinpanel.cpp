/*
 * Paints the board's printed panel in layers: margin, black area with its texts, title column,
 * then the boxes of unlit digits. The later layers lie on the black fill, so their order matters.
 * Positions come from the shared board layout, which keeps the boxes in line with the real cells
 * and labels. paintBuiltInPanel() draws under the caller's transform, and drawnBuiltInPanel() uses
 * it to fill an image of a given pixel ratio.
 */
#include "builtinpanel.h"

#include "board/boardlayout.h"

#include <QPainter>

#include <cmath>

namespace mireka {

namespace {

const QColor kIvory(255, 255, 247);
const QColor kHousing(92, 92, 88); // outside the rounded corners
const QColor kBezelEdge(214, 212, 200); // the panel's sunk edge in the ivory
const QColor kFieldGrey(128, 128, 128);
const QColor kBoxEdge(78, 78, 78);
const QColor kUnlitSegment(72, 72, 72);

constexpr int kCornerRadius = 12;

QFont gothic(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont segmentFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DSEG7 Classic"), QStringLiteral("DSEG7 Modern")});
    font.setPixelSize(16);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// QRect of inclusive corners to the area a fill covers.
QRectF area(const QRect &r)
{
    // A QRect made from corners counts both in: the white line from y 116 to 118 has height 3, so
    // three rows are filled.
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

void drawMargin(QPainter &p)
{
    // The whole board is filled first; the rounded ivory shape then leaves this colour showing at
    // the corners.
    p.fillRect(QRect(QPoint(0, 0), BoardClientSize), kHousing);
    p.setPen(Qt::NoPen);
    p.setBrush(kIvory);
    p.drawRoundedRect(QRectF(0, 0, BoardClientSize.width(), BoardClientSize.height()), kCornerRadius, kCornerRadius);
    p.setPen(QPen(kBezelEdge, 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on its path, so moving the path out by 1 puts the whole stroke
    // outside the black area.
    p.drawRect(area(PanelBlackRect).adjusted(-1, -1, 1, 1));
}

void drawUpperHalf(QPainter &p)
{
    p.fillRect(area(PanelBlackRect), Qt::black);
    p.fillRect(area(PanelWhiteLine), Qt::white);

    // 次は, left of the stop-name field.
    p.setPen(Qt::white);
    p.setFont(gothic(44, true));
    p.drawText(QRect(QPoint(PanelBlackRect.left(), PanelBlackRect.top()),
                     QPoint(PanelNameField.left() - 2, PanelWhiteLine.top() - 1)),
               Qt::AlignCenter, QStringLiteral("次は"));

    p.fillRect(area(PanelNameField), kFieldGrey);

    // The child-fare note under the field.
    p.setFont(gothic(12, false));
    p.drawText(QRect(QPoint(PanelNameField.left(), PanelNameField.bottom() + 4),
                     QPoint(PanelNameField.right(), PanelWhiteLine.top() - 4)),
               Qt::AlignCenter, QStringLiteral("※小児運賃は半額、5円の端数は10円に切り上げ"));
}

void drawTitleColumn(QPainter &p)
{
    // 整理券／運賃 read downwards, one character a line.
    const QString title = QStringLiteral("整理券／運賃");
    const QRect column = PanelTitleColumn.adjusted(0, 2, 0, -2);
    // The column is 116 pixels high after the trim, so six characters get 19 each and 2 pixels
    // stay over at the bottom.
    const int step = column.height() / int(title.size());
    p.setPen(Qt::white);
    p.setFont(gothic(16, true));
    for (int i = 0; i < title.size(); ++i) {
        p.drawText(QRect(column.left(), column.top() + i * step, column.width(), step), Qt::AlignCenter,
                   title.mid(i, 1));
    }
}

void drawBoxes(QPainter &p)
{
    p.setFont(segmentFont());
    for (int cell = 1; cell <= FareCellCount; ++cell) {
        const QRect label = seirikenLabelRect(cell);
        // The bottom row's cells start at y 219 and are 20 high, ending at 238; qMin below stops
        // their boxes there instead of at 239, outside the black area.
        const QRect digits = fareCellRect(cell);
        // The box holds the label and the cell with a pixel to spare.
        const QRect box = QRect(QPoint(digits.left() - 1, label.top() - 1),
                                QPoint(digits.right() + 1, qMin(digits.bottom() + 1, PanelBlackRect.bottom())));
        p.setPen(kBoxEdge);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
        // -1.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        // Unlit eights, one per digit position of a four-digit cell.
        p.setPen(kUnlitSegment);
        const int position = digits.width() / 4;
        for (int i = 0; i < 4; ++i) {
            p.drawText(QRect(digits.left() + i * position, digits.top(), position, digits.height()), Qt::AlignCenter,
                       QStringLiteral("8"));
        }
    }
}

} // namespace

void paintBuiltInPanel(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawMargin(p);
    // Smoothing serves the margin's round corners; the straight edges that follow are drawn hard.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawUpperHalf(p);
    drawTitleColumn(p);
    drawBoxes(p);
    p.restore();
}

QImage drawnBuiltInPanel(qreal devicePixelRatio)
{
    const QSize pixels(int(std::ceil(BoardClientSize.width() * devicePixelRatio)),
                       int(std::ceil(BoardClientSize.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    // Set before the painter is opened, so that it maps board pixels to the image's device pixels
    // by itself.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(kHousing); // the part of a device pixel the board leaves over
    QPainter p(&image);
    paintBuiltInPanel(p);
    // The painter must let go of the image before the image is returned.
    p.end();
    return image;
}

} // namespace mireka
