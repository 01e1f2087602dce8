#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace mireka {

class PluginBridge;

// The persistent picture of the ticket preview picSeirikenPrev: white, in
// pixels, 220 x 93 at start and then the plug-in's size. The drawing of each
// stop clears it and lets the plug-in draw on it (the run decides when); the
// widget only shows it.
class SeirikenPicture
{
public:
    static constexpr int StartWidth = 220;
    static constexpr int StartHeight = 93;
    static constexpr int MaxSide = 2048; // a bridge's absurd size cannot exhaust memory

    SeirikenPicture();

    const QImage &image() const { return m_image; }
    QSize size() const { return m_image.size(); }
    // Takes a new size; what was drawn stays where it fits, the rest is white.
    void resize(QSize size);
    void clear();

    // The plug-in draws the ticket on the picture, with the arguments in the
    // order of the call. Returns its result (0 when nothing was drawn).
    qint32 drawTicket(PluginBridge &bridge, const QString &pluginPath, const QString &stopName, const QString &date,
                      const QString &time, qint32 route, qint16 ticketNumber, qint16 stopIndex, qint16 companyIndex);

private:
    QImage m_image;
};

} // namespace mireka
