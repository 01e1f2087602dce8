#pragma once

#include "ticket/plugin/plugininfo.h"

#include <QString>
#include <QStringList>

class QPainter;

namespace mireka {

// The companion library's bridge to ticket plug-ins, as the ticket preview
// calls it. Every call names the plug-in by its path again; nothing of a
// plug-in is kept between calls. Selk4Plugin is the implementation over
// *.4SP files; tests put a recording fake in its place.
class PluginBridge
{
public:
    virtual ~PluginBridge() = default;

    // Non-zero: path is a valid plug-in and info is filled; zero: info untouched.
    virtual qint32 Selk4_GetPlgInfo(const QString &path, PluginInfo &info) = 0;
    // Puts the plug-in's remarks into comment (lines joined by '\n'); non-zero when read.
    virtual qint32 Selk4_SetPlgComment(const QString &path, QString &comment) = 0;
    // Appends the plug-in's company names to list (the caller's combo box
    // items); non-zero when read.
    virtual qint32 Selk4_SetCorpAddList(const QString &path, QStringList &list) = 0;
    // Draws the ticket through dc; non-zero when drawn. A plug-in that cannot
    // be read draws nothing.
    virtual qint32 Selk4_DrawSeiriken(const QString &path, QPainter &dc, const QString &stopName, const QString &date,
                                      const QString &time, qint32 route, qint16 ticketNumber, qint16 stopIndex,
                                      qint16 companyIndex) = 0;
};

} // namespace mireka
