// Fuzz target for the ticket plug-in reader: any bytes must either be
// rejected or give a plug-in within the reader's bounds that writes back to
// the same plug-in and draws without fault.
#include "ticket/plugin/pluginreader.h"
#include "ticket/plugin/pluginrenderer.h"
#include "ticket/plugin/pluginwriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace mireka;

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "pluginreader_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

// Qt keeps fontconfig's answer for every face name it is asked for, in
// memory the leak checker cannot see into; a layout naming a new face each
// run is not a leak of the reader.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts for the drawing need the GUI application; it lives for the run.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const PluginReader::Result read = PluginReader::read(bytes);
    const std::optional<PluginFile> &file = read.file;
    if (!file) {
        require(!read.error.message.isEmpty(), "rejected without a reason");
        return 0;
    }
    require(file->width >= 1 && file->width <= PluginReader::MaxTicketSize, "width out of bounds");
    require(file->height >= 1 && file->height <= PluginReader::MaxTicketSize, "height out of bounds");
    require(file->companies.size() <= PluginReader::MaxCompanies, "too many companies");
    require(file->layout.size() <= static_cast<std::size_t>(PluginReader::MaxItems), "too many items");
    require(file->info().value(PluginInfo::CompanyCount) == file->companies.size(), "company count");

    const std::optional<PluginFile> reread = PluginReader::read(PluginWriter::toBytes(*file)).file;
    require(reread.has_value(), "written plug-in does not read back");
    require(*reread == *file, "written plug-in reads back different");

    // Drawn on a small picture: what lies outside is clipped, as on the preview.
    static QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const PluginValues values{QStringLiteral("市役所前"),
                              QStringLiteral("04-01-2026"),
                              QStringLiteral("09:30:15"),
                              static_cast<qint32>(size),
                              static_cast<qint16>(size % 40),
                              static_cast<qint16>(size % 302),
                              static_cast<qint16>(static_cast<int>(size % 5) - 1)};
    PluginRenderer::draw(*file, painter, values);
    return 0;
}
