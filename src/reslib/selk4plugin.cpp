/*
 * Each of the four calls parses the file at path, returns 0 before touching its output when
 * PluginReader yields no file, and otherwise copies one part of the PluginFile out or hands it
 * whole to PluginRenderer. The parsed plug-in is a local, so a file changed on disk is seen by the
 * next call.
 */
#include "selk4plugin.h"

#include "ticket/plugin/pluginreader.h"
#include "ticket/plugin/pluginrenderer.h"

#include <QPainter>

namespace mireka {

qint32 Selk4Plugin::Selk4_GetPlgInfo(const QString &path, PluginInfo &info)
{
    const std::optional<PluginFile> plugin = PluginReader::readFile(path).file;
    if (!plugin) {
        return 0;
    }
    info = plugin->info();
    return 1;
}

qint32 Selk4Plugin::Selk4_SetPlgComment(const QString &path, QString &comment)
{
    const std::optional<PluginFile> plugin = PluginReader::readFile(path).file;
    if (!plugin) {
        return 0;
    }
    comment = plugin->remarks;
    return 1;
}

qint32 Selk4Plugin::Selk4_SetCorpAddList(const QString &path, QStringList &list)
{
    const std::optional<PluginFile> plugin = PluginReader::readFile(path).file;
    if (!plugin) {
        return 0;
    }
    // Entries already in list stay in front; a second call for the same plug-in adds its companies
    // again.
    list << plugin->companies;
    return 1;
}

qint32 Selk4Plugin::Selk4_DrawSeiriken(const QString &path, QPainter &dc, const QString &stopName, const QString &date,
                                       const QString &time, qint32 route, qint16 ticketNumber, qint16 stopIndex,
                                       qint16 companyIndex)
{
    const std::optional<PluginFile> plugin = PluginReader::readFile(path).file;
    if (!plugin || !dc.isActive()) {
        return 0;
    }
    PluginRenderer::draw(*plugin, dc, {stopName, date, time, route, ticketNumber, stopIndex, companyIndex});
    return 1;
}

} // namespace mireka
