/*
 * Keeps the ticket preview as an image on which the plug-in bridge paints. resize keeps what is
 * drawn at the top left, and drawTicket paints over the present content, so a caller who wants a
 * blank ticket calls clear first.
 */
#include "seirikenpicture.h"

#include "reslib/pluginbridge.h"

#include <QPainter>

#include <algorithm>

namespace mireka {

SeirikenPicture::SeirikenPicture()
    : m_image(StartWidth, StartHeight, QImage::Format_RGB32)
{
    clear();
}

void SeirikenPicture::resize(QSize size)
{
    // A negative side, as in a default QSize, becomes 0.
    size = size.boundedTo(QSize(MaxSide, MaxSide)).expandedTo(QSize(0, 0));
    if (size == m_image.size()) {
        return;
    }
    QImage next(size, QImage::Format_RGB32);
    // A side of 0 or a failed allocation gives a null image, which clear and drawTicket check for;
    // a later resize starts again from white.
    if (next.isNull()) {
        m_image = QImage();
        return;
    }
    next.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, m_image);
    }
    m_image = next;
}

void SeirikenPicture::clear()
{
    if (!m_image.isNull()) {
        m_image.fill(Qt::white);
    }
}

qint32 SeirikenPicture::drawTicket(PluginBridge &bridge, const QString &pluginPath, const QString &stopName,
                                   const QString &date, const QString &time, qint32 route, qint16 ticketNumber,
                                   qint16 stopIndex, qint16 companyIndex)
{
    // A painter cannot work on a null image, so the bridge is not called.
    if (m_image.isNull()) {
        return 0;
    }
    QPainter dc(&m_image);
    return bridge.Selk4_DrawSeiriken(pluginPath, dc, stopName, date, time, route, ticketNumber, stopIndex,
                                     companyIndex);
}

} // namespace mireka
