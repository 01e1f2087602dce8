#include "run/panel/digitlist.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QtMath>

namespace mireka {

namespace {

// Draws an item as the list box does: the text one pixel from the left, on
// the highlight when selected. Qt's delegate keeps a margin each side that
// a list narrower than two digits has no room for.
class DigitItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->fillRect(option.rect, option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base));
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    // The width Qt's delegate gives a line of text (the text's advance, any
    // overhang of its last glyph and the style's text margin each side),
    // from the font's metrics: the
    // list asks it at every layout, and Qt's way lays the text out each
    // time. The height is the list box's line.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QFontMetricsF metrics(option.font);
        // A glyph reaching past its advance (a synthesised bold) widens the
        // line by what sticks out.
        const qreal overhang = text.isEmpty() ? 0 : qMax<qreal>(0, -metrics.rightBearing(text.back()));
        return {qCeil(metrics.horizontalAdvance(text) + overhang) + 2 * textMargin, DigitList::ItemHeight};
    }
};

} // namespace

DigitList::DigitList(QWidget *parent)
    : QListWidget(parent)
{
    for (int d = 0; d <= 9; ++d) {
        addItem(QString::number(d));
    }
    setItemDelegate(new DigitItemDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (ListIndex() >= 0) {
            emit Click();
        }
    });
}

QString DigitList::selectedText() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

int DigitList::ListIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void DigitList::setListIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void DigitList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const int before = ListIndex();
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    QListWidget::mousePressEvent(event);
    // A click on the item already selected changes nothing but is still a click.
    if (onItem && before >= 0 && ListIndex() == before) {
        emit Click();
    }
}

} // namespace mireka
