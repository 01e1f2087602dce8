#pragma once

#include "ticketsettings.h"

#include <QObject>
#include <QSize>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace mireka {

class Clock;
class PluginBridge;
class SeirikenPreview;

// The ticket preview on the control panel frmCtl: builds Label4,
// picSeirikenPrev and Combo1 at their places right of the panel's closed
// width, and does the ticket drawing of each stop shown. Opening the preview
// (Check4) is PreviewWindowToggle's; loading a plug-in is the options page's
// (TicketPluginPage), which sizes the picture and fills the company list here.
class TicketPreview : public QObject
{
    Q_OBJECT
public:
    TicketPreview(QWidget *panel, PluginBridge &bridge, const Clock &clock);

    QLabel *Label4() const { return m_label; }
    SeirikenPreview *picSeirikenPrev() const { return m_picture; }
    QComboBox *Combo1() const { return m_companies; }

    // The ticket drawing when row n is shown: the date by the date option,
    // the current time, the route text's number, the row's ticket number, n
    // and the chosen company; white when the preview is off.
    void DrawSeiriken(const TicketSettings &settings, const QString &ticketDate, const QString &stopName,
                      const QString &routeText, qint16 ticketNumber, qint16 n);
    // The same with the plug-in's arguments given, in their order; the
    // company index is Combo1's.
    void draw(bool previewOn, const QString &pluginPath, const QString &stopName, const QString &date,
              const QString &time, qint32 route, qint16 ticketNumber, qint16 stopIndex);

    void setPictureSize(QSize size);
    void clearCompanies();
    // Adds names after those there; the selection does not move.
    void addCompanies(const QStringList &names);
    // Combo1's selected index, -1 when nothing is chosen.
    qint16 companyIndex() const;

private:
    PluginBridge &m_bridge;
    const Clock &m_clock;
    QLabel *m_label;
    SeirikenPreview *m_picture;
    QComboBox *m_companies;
};

} // namespace mireka
