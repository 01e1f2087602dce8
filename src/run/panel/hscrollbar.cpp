#include "run/panel/hscrollbar.h"

#include <QGuiApplication>
#include <QScrollBar>

#include <cstdlib>

namespace mireka {

HScrollBar::HScrollBar(int min, int max, int value, QWidget *parent)
    : QWidget(parent)
    , m_min(min)
    , m_max(max)
    , m_bar(new QScrollBar(Qt::Horizontal, this))
{
    m_bar->setRange(0, std::abs(max - min));
    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    // A thumb drag changes the value when it ends, as the toolkit's Change does.
    m_bar->setTracking(false);
    m_bar->setContextMenuPolicy(Qt::NoContextMenu);
    // The bar keeps the system's colours whatever its container's are.
    QPalette own = QGuiApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            own.setBrush(g, r, own.brush(g, r));
        }
    }
    m_bar->setPalette(own);
    m_bar->setValue(positionOf(accepts(value) ? value : min));
    connect(m_bar, &QScrollBar::valueChanged, this, &HScrollBar::Change);
}

int HScrollBar::positionOf(int value) const
{
    return m_max >= m_min ? value - m_min : m_min - value;
}

int HScrollBar::Value() const
{
    const int position = m_bar->value();
    return m_max >= m_min ? m_min + position : m_min - position;
}

bool HScrollBar::accepts(int value) const
{
    return value >= std::min(m_min, m_max) && value <= std::max(m_min, m_max);
}

bool HScrollBar::setValue(int value)
{
    if (!accepts(value)) {
        return false;
    }
    // Qt raises nothing either when the position stays.
    m_bar->setValue(positionOf(value));
    return true;
}

void HScrollBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(rect());
}

} // namespace mireka
