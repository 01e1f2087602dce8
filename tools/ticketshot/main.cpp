// ticketshot: reads a ticket plug-in (*.4SP), reports what is wrong with it,
// and renders its ticket for a sample stop as the control panel's open
// preview shows it (label, picture, company list) into a PNG.
//
//   ticketshot [options] PLUGIN.4SP
//     --check           only read the plug-in; print the reason and line of a fault,
//                       and warnings (a font not installed, a company read as a comment)
//     --out FILE        PNG to write (default: the plug-in's name with .png)
//     --bare            the ticket alone, without the panel around it
//     --scale N         enlarge the picture N times, pixel for pixel
//     --stop NAME --ticket N --route TEXT --index N --date TEXT --time TEXT --company N
#include "reslib/selk4plugin.h"
#include "run/routeentry.h"
#include "ticket/plugin/pluginreader.h"
#include "ticket/plugin/pluginrenderer.h"
#include "ticket/plugindescription.h"
#include "ticket/ticketpicturebox.h"
#include "ticket/ticketpreviewcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cstdio>

using namespace mireka;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Checks a ticket plug-in and renders its ticket."));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("plugin"), QStringLiteral("the *.4SP file"));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Only read the plug-in."));
    const QCommandLineOption bare(QStringLiteral("bare"), QStringLiteral("The ticket alone."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG to write."), QStringLiteral("file"));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("Stop name."), QStringLiteral("name"),
                                  QStringLiteral("市役所前"));
    const QCommandLineOption ticket(QStringLiteral("ticket"), QStringLiteral("Ticket number."), QStringLiteral("n"),
                                    QStringLiteral("12"));
    const QCommandLineOption route(QStringLiteral("route"), QStringLiteral("Route as entered."), QStringLiteral("text"),
                                   QStringLiteral("00123"));
    const QCommandLineOption index(QStringLiteral("index"), QStringLiteral("Row of the stop, from 1."),
                                   QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("Date text."), QStringLiteral("text"),
                                  QStringLiteral("04-01-2026"));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("Time text."), QStringLiteral("text"),
                                  QStringLiteral("09:30:15"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company index, -1 for none."),
                                     QStringLiteral("n"), QStringLiteral("-1"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Enlarge N times."), QStringLiteral("n"),
                                   QStringLiteral("1"));
    args.addOptions({check, bare, out, stop, ticket, route, index, date, time, company, scale});
    args.process(app);
    if (args.positionalArguments().size() != 1) {
        args.showHelp(2);
    }
    const QString path = args.positionalArguments().first();

    const PluginReader::Result read = PluginReader::readFile(path);
    if (!read.ok()) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(path), read.error.line, qPrintable(read.error.message));
        return 1;
    }
    const std::optional<PluginFile> &plugin = read.file;
    // What reads well but may not be what the author meant: the plug-in is
    // still used as it is.
    for (const PluginReader::Warning &w : read.warnings) {
        std::fprintf(stderr, "%s:%d: warning: %s\n", qPrintable(path), w.line, qPrintable(w.message));
    }
    for (const QString &font : PluginRenderer::missingFonts(*plugin)) {
        std::fprintf(stderr,
                     "%s: warning: the font \"%s\" is not installed; its texts are drawn in a substitute face\n",
                     qPrintable(path), qPrintable(font));
    }
    if (args.isSet(check)) {
        std::printf("%s: ok\n", qPrintable(path));
        return 0;
    }

    Selk4Plugin bridge;
    // The right part of the open control panel: black, with the preview's controls.
    QWidget panel;
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel.setPalette(palette);
    panel.resize(594, 173);
    TicketPreviewControls preview(&panel, bridge);
    const PluginDescription d = PluginDescription::describe(bridge, path);
    preview.setPictureSize(d.pictureSize);
    preview.addCompanies(d.companies);
    preview.Combo1()->setCurrentIndex(args.value(company).toInt());
    // As the run draws a stop.
    preview.clearPreview();
    preview.Selk4_DrawSeiriken(
        path, args.value(stop), args.value(date), args.value(time), routeentry::routeNumber(args.value(route)),
        static_cast<qint16>(args.value(ticket).toInt()), static_cast<qint16>(args.value(index).toInt()),
        static_cast<qint16>(preview.Combo1ListIndex()));
    preview.repaintPreview();
    panel.show();

    QImage shot =
        args.isSet(bare) ? preview.picSeirikenPrev()->picture().image() : panel.grab(QRect(352, 0, 242, 173)).toImage();
    const int factor = std::clamp(args.value(scale).toInt(), 1, 8);
    shot = shot.scaled(shot.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString file =
        args.isSet(out) ? args.value(out) : QFileInfo(path).completeBaseName() + QStringLiteral(".png");
    if (!shot.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}
