#include "ticketpreviewcontrols.h"

#include "ticketpicturebox.h"

#include <QComboBox>
#include <QLabel>

namespace mireka {

namespace {
// Places on the panel, in pixels of its client area.
const QRect kLabel4(358, 9, 90, 15);
const QPoint kPicture(361, 26);
const QRect kCombo1(362, 144, 200, 20);
} // namespace

TicketPreviewControls::TicketPreviewControls(QWidget *panel, PluginBridge &bridge)
    : QObject(panel)
    , m_bridge(bridge)
    , m_label(new QLabel(QStringLiteral("整理券プレビュー"), panel))
    , m_picture(new TicketPictureBox(panel))
    , m_companies(new QComboBox(panel))
{
    setObjectName(QStringLiteral("TicketPreview"));
    m_label->setObjectName(QStringLiteral("Label4"));
    m_label->setGeometry(kLabel4);
    m_label->setAutoFillBackground(false);
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_picture->move(kPicture);

    m_companies->setObjectName(QStringLiteral("Combo1"));
    m_companies->setEditable(false);
    m_companies->setGeometry(kCombo1);
}

void TicketPreviewControls::clearPreview()
{
    // A cleared picture shows white at once, whether or not a drawing follows.
    m_picture->picture().clear();
    m_picture->update();
}

void TicketPreviewControls::Selk4_DrawSeiriken(const QString &pluginPath, const QString &stopName,
                                               const QString &dateText, const QString &timeText, qint32 routeNumber,
                                               qint16 ticketNumber, qint16 stopIndex, qint16 companyIndex)
{
    // Its result is of no concern: a plug-in that cannot draw leaves white.
    m_picture->picture().drawTicket(m_bridge, pluginPath, stopName, dateText, timeText, routeNumber, ticketNumber,
                                    stopIndex, companyIndex);
}

void TicketPreviewControls::repaintPreview()
{
    m_picture->update();
}

void TicketPreviewControls::setPictureSize(QSize size)
{
    m_picture->setPictureSize(size);
}

void TicketPreviewControls::clearCompanies()
{
    m_companies->clear();
}

void TicketPreviewControls::addCompanies(const QStringList &names)
{
    // A drop-down list keeps "nothing chosen" when items arrive.
    const int selected = m_companies->currentIndex();
    m_companies->addItems(names);
    m_companies->setCurrentIndex(selected);
}

int TicketPreviewControls::Combo1ListIndex() const
{
    return m_companies->currentIndex();
}

} // namespace mireka
