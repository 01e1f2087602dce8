#pragma once

#include "reslib/pluginbridge.h"

#include <QPainter>

#include <vector>

namespace mireka::test {

// A plug-in bridge that answers with a set record, remarks and companies,
// records every drawing's arguments, and draws a black mark so a test can
// see that the drawing reached the picture.
class RecordingBridge : public PluginBridge
{
public:
    struct Draw {
        QString path, stopName, date, time;
        qint32 route;
        qint16 ticketNumber, stopIndex, companyIndex;
    };

    qint32 Selk4_GetPlgInfo(const QString &path, PluginInfo &info) override
    {
        calls << QStringLiteral("GetPlgInfo ") + path;
        if (!valid) {
            return 0;
        }
        info = record;
        return 1;
    }
    qint32 Selk4_SetPlgComment(const QString &path, QString &comment) override
    {
        calls << QStringLiteral("SetPlgComment ") + path;
        comment = remarks;
        return 1;
    }
    qint32 Selk4_SetCorpAddList(const QString &path, QStringList &list) override
    {
        calls << QStringLiteral("SetCorpAddList ") + path;
        list << companies;
        return 1;
    }
    qint32 Selk4_DrawSeiriken(const QString &path, QPainter &dc, const QString &stopName, const QString &date,
                              const QString &time, qint32 route, qint16 ticketNumber, qint16 stopIndex,
                              qint16 companyIndex) override
    {
        draws.push_back({path, stopName, date, time, route, ticketNumber, stopIndex, companyIndex});
        dc.fillRect(0, 0, 10, 10, Qt::black);
        return 1;
    }

    bool valid = true;
    PluginInfo record;
    QString remarks;
    QStringList companies;
    QStringList calls;
    std::vector<Draw> draws;
};

} // namespace mireka::test
