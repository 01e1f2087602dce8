#pragma once

#include "pluginfile.h"
#include "pluginvalues.h"

class QPainter;

namespace mireka {

// Draws a plug-in's ticket: the paper, then each layout item in file order,
// texts filled from the values of the drawing. Coordinates are pixels of the
// device the painter works on; nothing is drawn outside what the items say.
class PluginRenderer
{
public:
    static void draw(const PluginFile &plugin, QPainter &painter, const PluginValues &values);

    // The installed face a layout's font word stands for (gothic, mincho,
    // pgothic, pmincho, or a face's own name).
    static QString fontFamily(const QString &font);

private:
    static void drawText(const PluginFile::Text &item, QPainter &painter, const QString &text);
    static void drawBox(const PluginFile::Box &item, QPainter &painter);
    static void drawBarcode(const PluginFile::Barcode &item, QPainter &painter, const PluginFile &plugin,
                            const PluginValues &values);
};

} // namespace mireka
