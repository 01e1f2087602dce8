/*
 * Paints button faces and caption text so that captions fold, tighten or narrow to fit a given
 * area. The two button painters open their own painter on the button, so they belong inside its
 * paint event, with an option already filled in. The indicator button passes its caption through
 * paintCaption and drawCaptionText down to one helper that picks the colour, while the push button
 * leaves its text to the style. The only shared state is a mark kept as a property on the
 * top-level window, read again at each disabled caption.
 */
#include "controls/widgets/wrappedcaption.h"

#include "controls/widgets/captionlayout.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace mireka {

namespace {

// A dynamic property, so a window never marked yields an invalid variant, which reads as false.
const char *const kEtchedProperty = "mirekaEtchedDisabledCaptions";

// The etch runs first, then the text itself in the state's colour.
template<typename Draw>
void drawInStateColour(QPainter &painter, const QWidget *widget, QPalette::ColorRole role, Draw draw)
{
    const QPalette &palette = widget->palette();
    if (!widget->isEnabled()) {
        if (etchedDisabledCaptions(widget)) {
            painter.setPen(palette.color(QPalette::Disabled, QPalette::Light));
            draw(QPoint(1, 1));
        }
        painter.setPen(palette.color(QPalette::Disabled, role));
    } else {
        // Always the Active group, so captions keep their colour when the window loses activation.
        painter.setPen(palette.color(QPalette::Active, role));
    }
    draw(QPoint());
}

void paintFocus(QStylePainter &painter, QAbstractButton *button, const QRect &around)
{
    if (!button->hasFocus()) {
        return;
    }
    QStyleOptionFocusRect focus;
    focus.initFrom(button);
    // Set after initFrom, which fills in the widget's whole rectangle.
    focus.rect = around;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace

void setEtchedDisabledCaptions(QWidget *window)
{
    window->setProperty(kEtchedProperty, true);
}

bool etchedDisabledCaptions(const QWidget *widget)
{
    // The mark counts only on the top-level window; set on a child widget it would not be found.
    const QWidget *window = widget->window();
    return window && window->property(kEtchedProperty).toBool();
}

void drawCaptionText(QPainter &painter, const QWidget *widget, const QPoint &baseline, const QString &text,
                     QPalette::ColorRole role)
{
    drawInStateColour(painter, widget, role, [&](const QPoint &shift) { painter.drawText(baseline + shift, text); });
}

void drawCaptionText(QPainter &painter, const QWidget *widget, const QRect &rect, int flags, const QString &text,
                     QPalette::ColorRole role)
{
    drawInStateColour(painter, widget, role,
                      [&](const QPoint &shift) { painter.drawText(rect.translated(shift), flags, text); });
}

void paintCaption(QPainter &painter, const QWidget *widget, const QString &caption, const QRect &area,
                  Qt::Alignment verticalAlignment, QPalette::ColorRole role)
{
    const QFontMetrics metrics = widget->fontMetrics();
    painter.setFont(widget->font());

    // Under one and a half line heights counts as one line: with a height of 12, an area of 17
    // stays single (34 < 36) and 18 is laid out in lines.
    if (2 * area.height() < 3 * metrics.height()) {
        // One line: narrowed rather than folded.
        const int natural = metrics.horizontalAdvance(caption);
        const int y = area.top() + (verticalAlignment & Qt::AlignVCenter ? (area.height() - metrics.height()) / 2 : 0);
        painter.save();
        painter.setClipRect(area);
        // The origin moves to the start of the baseline first, so the scaling below keeps the left
        // edge in place. A caption 120 wide in 90 is drawn at 0.75 of its width and full height.
        painter.translate(area.left(), y + metrics.ascent());
        if (natural > area.width() && natural > 0) {
            painter.scale(qreal(area.width()) / natural, 1.0);
        }
        drawCaptionText(painter, widget, QPoint(0, 0), caption, role);
        painter.restore();
        return;
    }

    const CaptionLayout layout = layoutCaption(caption, metrics, area.width());
    int pitch = metrics.height();
    // Lines close up by at most two pixels. With a height of 12 and an area of 30, three lines get
    // a pitch of 10 and fit exactly; four also get 10, make 40, and the clip cuts off the excess.
    if (layout.lineCount * pitch > area.height() && layout.lineCount > 0) {
        pitch = std::max(metrics.height() - 2, area.height() / layout.lineCount);
    }
    const int blockHeight = layout.lineCount * pitch;
    int top = area.top();
    if (verticalAlignment & Qt::AlignVCenter) {
        top += (area.height() - blockHeight) / 2;
    }
    painter.save();
    painter.setClipRect(area);
    for (const CaptionFragment &f : layout.fragments) {
        drawCaptionText(painter, widget, QPoint(area.left() + f.x, top + f.line * pitch + metrics.ascent()), f.text,
                        role);
    }
    painter.restore();
}

void paintIndicatorButton(QAbstractButton *button, QStyleOptionButton option, QStyle::SubElement indicatorRect,
                          QStyle::PrimitiveElement indicator)
{
    QStylePainter painter(button);
    const QString caption = option.text;
    option.text.clear();

    QStyleOptionButton mark = option;
    QRect box = button->style()->subElementRect(indicatorRect, &option, button);
    // The style supplies only the indicator's size; its place is set here. A 13 pixel box in a
    // height of 20 goes to top 3, and as right() is then 12, the caption starts at 17.
    box.moveLeft(0);
    box.moveTop((option.rect.height() - box.height()) / 2);
    mark.rect = box;
    painter.drawPrimitive(indicator, mark);

    // The caption starts where the original face put it: four pixels right
    // of the indicator.
    const QRect textArea = option.rect.adjusted(box.right() + 1 + 4, 0, 0, 0);
    paintCaption(painter, button, caption, textArea, Qt::AlignVCenter, QPalette::WindowText);
    paintFocus(painter, button, textArea);
}

void paintPushButton(QAbstractButton *button, QStyleOptionButton option)
{
    QStylePainter painter(button);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect textArea = option.rect.adjusted(3, 2, -3, -2);
    // A toggle that is on keeps its caption shifted as if held down; the focus frame below does
    // not move with it.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        textArea.translate(button->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, button),
                           button->style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, button));
    }
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    // The style draws this text, so the window's etched mark is not consulted here.
    painter.drawItemText(textArea, flags, option.palette, button->isEnabled(), caption, QPalette::ButtonText);
    paintFocus(painter, button, option.rect.adjusted(3, 3, -3, -3));
}

} // namespace mireka
