#pragma once

#include "pluginfile.h"

#include <QByteArray>
#include <QString>

namespace mireka {

// Writes a PluginFile as the text of a *.4SP file (UTF-8), in the form a
// person would write it, so that PluginReader reads back the same plug-in.
class PluginWriter
{
public:
    static QString write(const PluginFile &file);
    static QByteArray toBytes(const PluginFile &file); // UTF-8, no byte-order mark

private:
    static QString quoted(const QString &value);
    static QString color(QRgb rgb);
};

} // namespace mireka
