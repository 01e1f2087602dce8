#pragma once

#include "pluginbridge.h"

namespace mireka {

// The plug-in bridge over *.4SP files: each call reads the file afresh with
// PluginReader and answers from it, drawing with PluginRenderer. Holds no
// state, so one instance serves the whole program.
class Selk4Plugin : public PluginBridge
{
public:
    qint32 Selk4_GetPlgInfo(const QString &path, PluginInfo &info) override;
    qint32 Selk4_SetPlgComment(const QString &path, QString &comment) override;
    qint32 Selk4_SetCorpAddList(const QString &path, QStringList &list) override;
    qint32 Selk4_DrawSeiriken(const QString &path, QPainter &dc, const QString &stopName, const QString &date,
                              const QString &time, qint32 route, qint16 ticketNumber, qint16 stopIndex,
                              qint16 companyIndex) override;
};

} // namespace mireka
