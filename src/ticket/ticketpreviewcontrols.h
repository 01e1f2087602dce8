#pragma once

#include "run/ticketdrawer.h"

#include <QObject>
#include <QSize>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace mireka {

class PluginBridge;
class TicketPictureBox;

// The ticket preview's controls on the control panel frmCtl: builds Label4,
// picSeirikenPrev and Combo1 at their places right of the panel's closed
// width, and is what the run draws each stop's ticket into (TicketDrawer),
// through the plug-in bridge. Opening the preview (Check4) is
// PreviewWindowToggle's; loading a plug-in is the options page's
// (TicketPluginPage), which sizes the picture and fills the company list here.
// The picture itself is shown by its TicketPictureBox.
class TicketPreviewControls : public QObject, public TicketDrawer
{
    Q_OBJECT
public:
    TicketPreviewControls(QWidget *panel, PluginBridge &bridge);

    QLabel *Label4() const { return m_label; }
    TicketPictureBox *picSeirikenPrev() const { return m_picture; }
    QComboBox *Combo1() const { return m_companies; }

    // TicketDrawer: white at once, the plug-in's drawing, the repaint.
    void clearPreview() override;
    void Selk4_DrawSeiriken(const QString &pluginPath, const QString &stopName, const QString &dateText,
                            const QString &timeText, qint32 routeNumber, qint16 ticketNumber, qint16 stopIndex,
                            qint16 companyIndex) override;
    void repaintPreview() override;

    void setPictureSize(QSize size);
    void clearCompanies();
    // Adds names after those there; the selection does not move.
    void addCompanies(const QStringList &names);
    // Combo1's selected index, -1 when nothing is chosen (the panel's
    // Combo1ListIndex for the run).
    int Combo1ListIndex() const;

private:
    PluginBridge &m_bridge;
    QLabel *m_label;
    TicketPictureBox *m_picture;
    QComboBox *m_companies;
};

} // namespace mireka
