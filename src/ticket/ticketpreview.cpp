/*
 * Builds the preview's label, picture and company list on the panel and passes each ticket drawing
 * to the picture. DrawSeiriken() works out date, time and route number from the settings and the
 * clock, then calls draw(), which adds the chosen company and requests a repaint. The bridge and
 * the clock are held by reference and must outlive this object.
 */
#include "ticketpreview.h"

#include "seirikenpreview.h"

#include "reslib/clock.h"

#include <QComboBox>
#include <QLabel>

namespace mireka {

namespace {
// Places on the panel, in pixels of its client area.
const QRect kLabel4(358, 9, 90, 15);
// All three places start beyond the closed client width of 353 pixels, so they come into view when
// the panel widens to 594.
const QPoint kPicture(361, 26);
const QRect kCombo1(362, 144, 200, 20);
} // namespace

TicketPreview::TicketPreview(QWidget *panel, PluginBridge &bridge, const Clock &clock)
    : QObject(panel)
    , m_bridge(bridge)
    , m_clock(clock)
    , m_label(new QLabel(QStringLiteral("整理券プレビュー"), panel))
    , m_picture(new SeirikenPreview(panel))
    , m_companies(new QComboBox(panel))
{
    // The three widgets are children of the panel, which deletes them along with this object.
    setObjectName(QStringLiteral("TicketPreview"));
    m_label->setObjectName(QStringLiteral("Label4"));
    m_label->setGeometry(kLabel4);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAutoFillBackground(false);
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_picture->move(kPicture);

    m_companies->setObjectName(QStringLiteral("Combo1"));
    m_companies->setEditable(false);
    m_companies->setGeometry(kCombo1);
}

void TicketPreview::DrawSeiriken(const TicketSettings &settings, const QString &ticketDate, const QString &stopName,
                                 const QString &routeText, qint16 ticketNumber, qint16 n)
{
    draw(settings.previewOn, settings.pluginPath, stopName,
         ticketDateText(settings.dateOption, m_clock, ticketDate, settings.fixedDate), currentTimeText(m_clock),
         ticketRouteNumber(routeText), ticketNumber, n);
}

void TicketPreview::draw(bool previewOn, const QString &pluginPath, const QString &stopName, const QString &date,
                         const QString &time, qint32 route, qint16 ticketNumber, qint16 stopIndex)
{
    m_picture->picture().DrawSeiriken(m_bridge, previewOn, pluginPath, stopName, date, time, route, ticketNumber,
                                      stopIndex, companyIndex());
    // Drawing changes just the stored picture, so the widget has to be told to repaint.
    m_picture->update();
}

void TicketPreview::setPictureSize(QSize size)
{
    m_picture->setPictureSize(size);
}

void TicketPreview::clearCompanies()
{
    m_companies->clear();
}

void TicketPreview::addCompanies(const QStringList &names)
{
    // A drop-down list keeps "nothing chosen" when items arrive.
    const int selected = m_companies->currentIndex();
    // Qt selects the first item by itself when items enter an empty list, so the index is saved
    // and put back. After clearCompanies() it is -1 and stays -1; with entry 2 chosen, it stays 2.
    m_companies->addItems(names);
    m_companies->setCurrentIndex(selected);
}

qint16 TicketPreview::companyIndex() const
{
    return static_cast<qint16>(m_companies->currentIndex());
}

} // namespace mireka
