// Stores the board's built-in panel picture (builtinpanel.h) as the board
// shows it at 100 %: drawn at the board window's size, a device pixel a
// board pixel. The picture is kept in the repository; run this again only
// to change it:  panelpicture src/board/resources/panel.png
// The picture keeps at most 256 colours (reduced as the GIF writer reduces
// them) and is stored as PNG, which Qt reads without loading a plug-in.
#include "board/builtinpanel.h"
#include "board/gifwriter.h"
#include "platform/atomicfilewriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace mireka {
namespace {

// The panel, reduced to 256 colours, as a PNG file's bytes; empty on failure.
QByteArray encodePanel()
{
    const QImage reduced =
        QImage::fromData(encodeGif(drawnBuiltInPanel(1.0)), "gif").convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (reduced.isNull() || !writer.write(reduced)) {
        return {};
    }
    return bytes;
}

} // namespace
} // namespace mireka

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: panelpicture <output.png>\n");
        return 2;
    }
    // Whole or not at all: a failed run leaves the picture in the sources as it was.
    const QByteArray png = mireka::encodePanel();
    if (png.isEmpty()) {
        std::fprintf(stderr, "panelpicture: cannot encode the picture (is Qt's GIF image plug-in installed?)\n");
        return 1;
    }
    if (mireka::AtomicFileWriter().write(QString::fromLocal8Bit(argv[1]), png)) {
        std::fprintf(stderr, "panelpicture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
