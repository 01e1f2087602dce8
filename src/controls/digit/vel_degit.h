#pragma once

#include "controls/digit/digitpainter.h"
#include "controls/digit/digitproperties.h"
#include "controls/digit/digitvalue.h"
#include "platform/colorref.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace mireka {

class InstalledFamilies;
class ModalHost;

// The seven-segment digit cell: a row of Keta positions showing unlit 8s,
// with the value's segments lit over them, right-aligned. Fare cells, clock
// cells and the options dialog's preview are all Vel_Degit.
//
// The cell keeps a persistent picture that only the repainting setters,
// ResetDegit and ShowSetDlg redraw; paintEvent only shows it, so a setter
// that does not repaint (FillZero, ZeroMode, Shift, UserSet) leaves the
// picture as it is. A repainting setter fixes what the picture will show
// at once, but draws it only when the picture is next shown or read: a
// host that sets several properties in a row pays for one drawing. The text rules live in degittext.h, the drawing in
// degitpainter.h; the settings dialog is reached through ModalHost. What a
// double-click means is the host's business (DblClick).
class Vel_Degit : public QWidget
{
    Q_OBJECT

public:
    // The design size of a new cell: 4 positions of size class 0.
    static constexpr int DesignWidth = 52;
    static constexpr int DesignHeight = 20;

    explicit Vel_Degit(QWidget *parent = nullptr);
    explicit Vel_Degit(ModalHost *modalHost, QWidget *parent = nullptr);
    ~Vel_Degit() override;

    // Where ShowSetDlg opens the settings dialog.
    ModalHost *modalHost() const { return m_modalHost; }
    void setModalHost(ModalHost *modalHost) { m_modalHost = modalHost; }

    // Colours are 0x00BBGGRR.
    ColorRef BaseForeColor() const { return m_props.BaseForeColor; }
    void setBaseForeColor(ColorRef color); // repaints
    ColorRef DegitForeColor() const { return m_props.DegitForeColor; }
    void setDegitForeColor(ColorRef color); // repaints
    qint16 FillZero() const { return m_props.FillZero; }
    void setFillZero(qint16 fillZero); // above Keta -> Keta; no repaint
    qint16 ZeroMode() const { return m_props.ZeroMode; }
    void setZeroMode(qint16 zeroMode); // 4 or more -> 0; no repaint
    qint16 Shift() const { return m_props.Shift; }
    void setShift(qint16 shift); // clamped to 0 .. Keta - 1; no repaint
    qint16 Keta() const { return m_props.Keta; }
    void setKeta(qint16 keta); // <= 0 or >= 16 -> 4; resizes, repaints
    qint16 DegitSize() const { return m_props.DegitSize; }
    void setDegitSize(qint16 degitSize); // not 1, 2, 3 -> 0; resizes, repaints
    qint16 DegitStyle() const { return m_props.DegitStyle; }
    void setDegitStyle(qint16 degitStyle); // as given; repaints
    DigitValue Value() const { return m_props.Value; }
    void setValue(const DigitValue &value); // as given; repaints
    bool UserSet() const { return m_props.UserSet; }
    void setUserSet(bool userSet); // no repaint
    ColorRef BackColor() const { return m_props.BackColor; }
    void setBackColor(ColorRef color); // repaints
    // The native window of the cell (or of its nearest native parent); 0
    // while none exists.
    WId hwnd() const { return effectiveWinId(); }

    // True: the lamp test (every segment lit); False: blank. Zero mode,
    // shift and fill are kept (restored through their setters).
    void ResetDegit(bool nMode);
    // The cell settings dialog; stores the zero mode, shift and fill that
    // come back as they are, repaints and returns the dialog's result
    // (1: apply to all fare cells). Without a modal host nothing is asked,
    // the cell repaints and 0 is returned.
    qint32 ShowSetDlg();

    // The stored design data, in the stored order; values equal to their
    // defaults are left out unless omitDefaults is false.
    DigitPropertyBag WriteProperties(bool omitDefaults = true) const;
    // Loads stored design data as it is: no setter rules, no resizing, no
    // repaint; only BackColor is applied to the surface at once (the
    // picture is cleared to it). Missing properties take their defaults.
    void ReadProperties(const DigitPropertyBag &bag);
    const DigitProperties &properties() const { return m_props; }

    // Where the cell asks whether its seven-segment families are installed
    // and takes its painters: cells that share one make each face, its
    // backgrounds and glyphs once between them. Without it (nullptr) the font database is asked for each new
    // face.
    void setInstalledFamilies(const InstalledFamilies *families) { m_families = families; }

    // Decided once at creation from the running system.
    qint32 CharExtra() const { return m_charExtra; }
    bool DigitBold() const { return m_digitBold; }

    // The persistent picture the cell shows (drawn first if a setter left
    // it to draw).
    const QImage &picture() const;

    QSize sizeHint() const override;

signals:
    void DblClick();
    // A property was set through its setter (for the host's stored data).
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void DrawDigits(const DigitValue &value, ColorRef unlitColor, ColorRef litColor);
    void repaintCell();
    // Draws the repaint a setter left pending into the picture.
    void drawPending() const;
    void resizeToSizeClass();
    void ensurePictureSize();
    void redrawAtScale(qreal ratio);
    DigitPainter &currentPainter() const;

    DigitProperties m_props;
    qint32 m_charExtra = 0;
    bool m_digitBold = true;
    // The picture and the painter are drawn on from const readers too
    // (picture()): what they show was fixed by the last repainting setter.
    mutable QImage m_picture;
    // The last drawing, to draw it again at another screen scale.
    std::optional<DigitPicture> m_lastDrawing;
    // m_lastDrawing is not in m_picture yet.
    mutable bool m_drawingPending = false;
    ModalHost *m_modalHost = nullptr;
    const InstalledFamilies *m_families = nullptr;
    // Without shared families: the cell's own, for the last repaint's style
    // and size.
    mutable std::optional<DigitPainter> m_painter;
};

} // namespace mireka
