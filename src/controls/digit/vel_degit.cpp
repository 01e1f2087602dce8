#include "vel_degit.h"

#include "controls/digit/digitpreview.h"
#include "controls/digit/digitsizes.h"
#include "controls/digit/digittext.h"
#include "controls/digit/installedfamilies.h"
#include "controls/digit/legacyrendering.h"
#include "platform/colorref.h"
#include "platform/modalhost.h"

#include <QMouseEvent>
#include <QPainter>

namespace mireka {

Vel_Degit::Vel_Degit(QWidget *parent)
    : Vel_Degit(nullptr, parent)
{
}

Vel_Degit::Vel_Degit(ModalHost *modalHost, QWidget *parent)
    : QWidget(parent)
    , m_modalHost(modalHost)
{
    const LegacyRendering rendering = legacyRenderingFor(currentOsVersionInfo());
    m_charExtra = rendering.charExtra;
    m_digitBold = rendering.digitBold;
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DesignWidth, DesignHeight);
    // The creation paint: nothing is loaded yet, so it only clears the
    // surface; a new cell shows its background until a host draws it.
    m_picture = digitSurface(size(), 1.0);
    m_picture.fill(rgbFromColorRef(m_props.BackColor));
}

Vel_Degit::~Vel_Degit() = default;

void Vel_Degit::setBaseForeColor(ColorRef color)
{
    m_props.BaseForeColor = color;
    emit propertyChanged(QStringLiteral("BaseForeColor"));
    repaintCell();
}

void Vel_Degit::setDegitForeColor(ColorRef color)
{
    m_props.DegitForeColor = color;
    emit propertyChanged(QStringLiteral("DegitForeColor"));
    repaintCell();
}

void Vel_Degit::setFillZero(qint16 fillZero)
{
    // No lower bound: a negative fill simply pads nothing.
    m_props.FillZero = fillZero > m_props.Keta ? m_props.Keta : fillZero;
    emit propertyChanged(QStringLiteral("FillZero"));
}

void Vel_Degit::setZeroMode(qint16 zeroMode)
{
    m_props.ZeroMode = zeroMode >= 4 ? qint16(0) : zeroMode;
    emit propertyChanged(QStringLiteral("ZeroMode"));
}

void Vel_Degit::setShift(qint16 shift)
{
    // Keta - 1 may be below 0 for a Keta loaded unchecked; 0 wins then.
    const int highest = m_props.Keta - 1;
    m_props.Shift = static_cast<qint16>(qMax(0, qMin<int>(shift, highest)));
    emit propertyChanged(QStringLiteral("Shift"));
}

void Vel_Degit::setKeta(qint16 keta)
{
    m_props.Keta = keta <= 0 || keta >= 16 ? qint16(4) : keta;
    emit propertyChanged(QStringLiteral("Keta"));
    // The repaint below covers the whole picture: a drawing still pending
    // need not be drawn at the old size first.
    m_drawingPending = false;
    resizeToSizeClass();
    repaintCell();
}

void Vel_Degit::setDegitSize(qint16 degitSize)
{
    m_props.DegitSize = degitSize == 1 || degitSize == 2 || degitSize == 3 ? degitSize : qint16(0);
    emit propertyChanged(QStringLiteral("DegitSize"));
    m_drawingPending = false; // as in setKeta
    resizeToSizeClass();
    repaintCell();
}

void Vel_Degit::setDegitStyle(qint16 degitStyle)
{
    m_props.DegitStyle = degitStyle;
    emit propertyChanged(QStringLiteral("DegitStyle"));
    repaintCell();
}

void Vel_Degit::setValue(const DigitValue &value)
{
    m_props.Value = value;
    emit propertyChanged(QStringLiteral("Value"));
    repaintCell();
}

void Vel_Degit::setUserSet(bool userSet)
{
    m_props.UserSet = userSet;
    emit propertyChanged(QStringLiteral("UserSet"));
}

void Vel_Degit::setBackColor(ColorRef color)
{
    m_props.BackColor = color;
    emit propertyChanged(QStringLiteral("BackColor"));
    repaintCell();
}

void Vel_Degit::ResetDegit(bool nMode)
{
    const qint16 shift = m_props.Shift;
    const qint16 zeroMode = m_props.ZeroMode;
    const qint16 fillZero = m_props.FillZero;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? DigitValue(QString(qMax<qint16>(0, m_props.Keta), u'8')) : DigitValue(QString()));
    // Through the setters again, so values stored out of range come back
    // clamped.
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

qint32 Vel_Degit::ShowSetDlg()
{
    qint16 zeroMode = m_props.ZeroMode;
    qint16 shift = m_props.Shift;
    qint16 fillZero = m_props.FillZero;
    qint32 result = 0;
    if (m_modalHost) {
        result = m_modalHost->digitSettingsDialog(this, m_props.Keta, zeroMode, shift, fillZero, paintDigitPreview);
    }
    // Stored as they come back: no setter rules, not marked as changed.
    m_props.ZeroMode = zeroMode;
    m_props.Shift = shift;
    m_props.FillZero = fillZero;
    repaintCell();
    return result;
}

DigitPropertyBag Vel_Degit::WriteProperties(bool omitDefaults) const
{
    return m_props.toPropertyBag(omitDefaults);
}

void Vel_Degit::ReadProperties(const DigitPropertyBag &bag)
{
    m_props = DigitProperties::fromPropertyBag(bag);
    ensurePictureSize();
    m_picture.fill(rgbFromColorRef(m_props.BackColor));
    m_lastDrawing.reset();
    m_drawingPending = false;
    update();
}

const QImage &Vel_Degit::picture() const
{
    drawPending();
    return m_picture;
}

QSize Vel_Degit::sizeHint() const
{
    return digitCellSize(m_props.Keta, m_props.DegitSize);
}

void Vel_Degit::paintEvent(QPaintEvent *)
{
    // On a screen of another scale, or on a zoomed board, the picture is
    // drawn again at that resolution: segments from their outlines, never
    // enlarged. The painter's scale holds both.
    QPainter painter(this);
    const qreal m11 = painter.deviceTransform().m11();
    const qreal ratio = m11 > 0 ? m11 : devicePixelRatioF();
    if (m_picture.devicePixelRatio() != ratio) {
        redrawAtScale(ratio);
    }
    drawPending();
    painter.drawImage(QPointF(0, 0), m_picture);
}

void Vel_Degit::redrawAtScale(qreal ratio)
{
    QImage picture = digitSurface(size(), ratio);
    picture.fill(rgbFromColorRef(m_props.BackColor));
    m_picture = picture;
    m_drawingPending = false;
    if (m_lastDrawing) {
        currentPainter().paint(m_picture, *m_lastDrawing);
    }
}

void Vel_Degit::resizeEvent(QResizeEvent *)
{
    ensurePictureSize();
}

// The cell takes its own mouse presses, so a press on it never reaches the
// window behind it (the board drags only from its background).
void Vel_Degit::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Vel_Degit::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void Vel_Degit::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void Vel_Degit::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
    }
}

void Vel_Degit::DrawDigits(const DigitValue &value, ColorRef unlitColor, ColorRef litColor)
{
    // 1. Work on a copy of the value.
    const DigitValue v = value;
    // 2., 3. Face by DegitStyle, bold by DigitBold, size by DegitSize: the
    // painter of the current properties draws it (drawPending).
    // 4. - 6. and 9.: zero rules, zero fill, shift, the rightmost Keta
    // characters.
    DigitPicture picture;
    picture.litText = digitVisibleText(v, {m_props.Keta, m_props.ZeroMode, m_props.Shift, m_props.FillZero});
    picture.keta = m_props.Keta;
    picture.backColor = rgbFromColorRef(m_props.BackColor);
    picture.unlitColor = rgbFromColorRef(unlitColor);
    picture.litColor = rgbFromColorRef(litColor);
    // 7., 8., 10., 11.: clear, then the unlit 8s and the lit text, each
    // character at its fixed position; CharExtra is part of the position
    // width (glyph advance + CharExtra = position width), so the fixed
    // positions already hold it.
    ensurePictureSize();
    m_lastDrawing = picture;
    m_drawingPending = true;
    update();
}

void Vel_Degit::drawPending() const
{
    if (m_drawingPending) {
        m_drawingPending = false;
        currentPainter().paint(m_picture, *m_lastDrawing);
    }
}

void Vel_Degit::repaintCell()
{
    DrawDigits(m_props.Value, m_props.BaseForeColor, m_props.DegitForeColor);
}

void Vel_Degit::resizeToSizeClass()
{
    resize(digitCellSize(m_props.Keta, m_props.DegitSize));
    ensurePictureSize();
}

void Vel_Degit::ensurePictureSize()
{
    const qreal ratio = devicePixelRatioF();
    if (logicalSize(m_picture) == size() && m_picture.devicePixelRatio() == ratio) {
        return;
    }
    if (m_picture.devicePixelRatio() != ratio) {
        redrawAtScale(ratio);
        return;
    }
    // Like an auto-redraw surface: the drawing stays at the top left, new
    // area shows the background.
    drawPending();
    QImage picture = digitSurface(size(), ratio);
    picture.fill(rgbFromColorRef(m_props.BackColor));
    if (!m_picture.isNull() && !picture.isNull()) {
        QPainter painter(&picture);
        painter.drawImage(QPointF(0, 0), m_picture);
    }
    m_picture = picture;
}

DigitPainter &Vel_Degit::currentPainter() const
{
    if (m_families) {
        return m_families->painter(m_props.DegitStyle, m_props.DegitSize, m_digitBold);
    }
    if (!m_painter || m_painter->font().degitStyle() != m_props.DegitStyle
        || m_painter->font().degitSize() != m_props.DegitSize || m_painter->font().bold() != m_digitBold) {
        m_painter.emplace(DigitFont(m_props.DegitStyle, m_props.DegitSize, m_digitBold));
    }
    return *m_painter;
}

} // namespace mireka
