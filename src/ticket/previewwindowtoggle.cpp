/*
 * Widens or narrows a window as a button is checked or unchecked, and keeps the button's caption
 * and tooltip in step.
 */
#include "previewwindowtoggle.h"

#include <QAbstractButton>
#include <QWidget>

namespace mireka {

PreviewWindowToggle::PreviewWindowToggle(QWidget *window, QAbstractButton *check4)
    : QObject(check4)
    , m_window(window)
    , m_check4(check4)
{
    m_check4->setCheckable(true);
    // Only the caption is set for the initial state; the window keeps its width until the button's
    // state next changes.
    showCaption(m_check4->isChecked());
    connect(m_check4, &QAbstractButton::toggled, this, &PreviewWindowToggle::Check4_Click);
}

void PreviewWindowToggle::showCaption(bool open)
{
    m_check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    m_check4->setToolTip(open ? QStringLiteral("整理券プレビューを隠します")
                              : QStringLiteral("整理券プレビューを開きます"));
}

void PreviewWindowToggle::Check4_Click()
{
    const bool open = m_check4->isChecked();
    const int client = open ? OpenClientWidth : ClosedClientWidth;
    // Equal limits would hold resize() to the old width, so both are moved together. They stay
    // equal, and the next change takes this branch again.
    if (m_window->minimumWidth() == m_window->maximumWidth()) {
        // A window of fixed size keeps it, at the new width.
        m_window->setFixedWidth(client);
    } else {
        m_window->resize(client, m_window->height());
    }
    showCaption(open);
}

} // namespace mireka
