#pragma once

#include <QString>

namespace mireka {

// The ticket preview picSeirikenPrev of the control panel as the run draws
// into it. The ticket preview implements it over the plug-in bridge.
class TicketDrawer
{
public:
    virtual ~TicketDrawer() = default;

    // Clears the preview picture to its white background.
    virtual void clearPreview() = 0;
    // Draws the ticket with the plug-in at pluginPath into the preview picture.
    virtual void Selk4_DrawSeiriken(const QString &pluginPath, const QString &stopName, const QString &dateText,
                                    const QString &timeText, qint32 routeNumber, qint16 ticketNumber, qint16 stopIndex,
                                    qint16 companyIndex) = 0;
    // Repaints the preview picture.
    virtual void repaintPreview() = 0;
};

} // namespace mireka
