#pragma once

#include "pluginfile.h"
#include "pluginvalues.h"

#include <QStringList>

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
    // The fonts the layout's texts name (as written, each once) whose face
    // is not installed: Qt draws those texts in a substitute face. Needs a
    // QGuiApplication.
    static QStringList missingFonts(const PluginFile &plugin);

private:
    static void drawText(const PluginFile::Text &item, QPainter &painter, const QString &text);
    static void drawBox(const PluginFile::Box &item, QPainter &painter);
    static void drawBarcode(const PluginFile::Barcode &item, QPainter &painter, const PluginFile &plugin,
                            const PluginValues &values);
};

} // namespace mireka
