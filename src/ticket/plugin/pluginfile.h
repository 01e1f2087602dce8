#pragma once

#include "plugininfo.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace mireka {

// A ticket plug-in (*.4SP) as read from its text file: what the plug-in says
// it can print, its remarks, its company names and the layout of the ticket.
// PluginReader builds it (and checks every bound), PluginWriter writes it
// back, PluginRenderer draws it.
class PluginFile
{
public:
    enum class Scheme {
        RouteReturn = 0,
        Serial = 1
    }; // the record's values
    enum class Align {
        Left,
        Center,
        Right
    };
    enum class VAlign {
        Top,
        Middle,
        Bottom
    };
    enum class Direction {
        Horizontal,
        Vertical
    };

    struct Text {
        int x = 0, y = 0;
        int w = 0, h = 0; // 0: as wide / as high as the text
        QString text; // with {field} placeholders
        QString font = QStringLiteral("gothic");
        int size = 12; // pixels
        bool bold = false;
        bool fit = false; // squeeze horizontally into w when wider
        Align align = Align::Left;
        VAlign valign = VAlign::Top;
        QRgb color = 0xFF000000;
        bool operator==(const Text &) const = default;
    };
    struct Line {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int width = 1;
        QRgb color = 0xFF000000;
        bool operator==(const Line &) const = default;
    };
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        int width = 1; // outline thickness, drawn inside the box; 0: none
        QRgb color = 0xFF000000;
        bool filled = false;
        QRgb fill = 0xFFFFFFFF;
        bool operator==(const Box &) const = default;
    };
    struct Barcode {
        int x = 0, y = 0, w = 0, h = 0;
        Direction direction = Direction::Horizontal;
        QRgb color = 0xFF000000;
        bool operator==(const Barcode &) const = default;
    };
    using Item = std::variant<Text, Line, Box, Barcode>;

    // [4SP]
    int format = 1;
    QString title;
    int width = 0, height = 0;
    bool printDate = false, printTime = false, printRoute = false, printStopName = false;
    bool printBarcode = false;
    int bars = 0, maxRoute = 0;
    Scheme scheme = Scheme::RouteReturn;
    int minStop = 0, maxStop = 0;
    bool hasPaper = false;
    QRgb paper = 0xFFFFFFFF;

    QString remarks; // lines joined by '\n'
    QStringList companies;
    std::vector<Item> layout;

    // The information record Selk4_GetPlgInfo hands out.
    PluginInfo info() const;

    bool operator==(const PluginFile &) const = default;
};

} // namespace mireka
