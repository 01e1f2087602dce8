#include "settings/samplesettings.h"

#include "settings/settingscodec.h"

#include <QDir>
#include <QFileInfo>

namespace mireka {

namespace {

// The control panel's outer size with the ticket preview open: its 594 x 173
// client and a usual frame.
constexpr int PanelOuterWidth = 594 + 2 * 4;
constexpr int PanelOuterHeight = 173 + 30 + 4;

} // namespace

Settings sampleSettings(const QString &samples, const QSize &screen)
{
    const QString sounds = samples + QStringLiteral("/sounds/");
    Settings s;
    s.Folders.FareDataFolder = samples;
    s.Folders.BroadcastDataFolder = samples;

    s.StopName.StopNameBackColor = 0x000000;
    s.StopName.StopNameForeColor = 0x0080C0FF; // the board's own orange LEDs
    s.StopName.StopNameFontMode = 0;
    // The built-in panel picture prints 「次は」 left of the display, as the
    // board itself does; the dot-matrix prefix would say it a second time
    // and take two of the display's eight cells from the name. Its colour
    // and face are kept for a user panel without the printed words.
    s.StopName.NextPrefixMode = 0;
    s.StopName.NextPrefixColor = 0x0080C0FF;
    s.StopName.NextPrefixFontMode = 0;

    s.Sound.RouteSetSound = sounds + QStringLiteral("routeset.wav");
    s.Sound.ResetSound = sounds + QStringLiteral("step.wav");
    s.Sound.StepSound = sounds + QStringLiteral("step.wav");
    s.Sound.PreBroadcastSoundAlways = 0;
    s.Sound.PreBroadcastSoundByFlag = -1;
    s.Sound.PreBroadcastSound = sounds + QStringLiteral("prebroadcast.wav");
    s.Sound.PreBroadcastSound1 = sounds + QStringLiteral("prebroadcast.wav");
    s.Sound.PreBroadcastSound2 = sounds + QStringLiteral("melody.mid");
    s.Sound.PreBroadcastSound3 = sounds + QStringLiteral("prebroadcast.mp3");

    s.TicketPreview.TicketPreviewOn = 1;
    s.TicketPreview.TicketPluginPath = samples + QStringLiteral("/plugins/barcode.4SP");

    s.ControlPanel.ScrollStartWait = 1500;
    s.ControlPanel.TicketPreviewShown = 1;
    // The panel where a first start puts it: bottom-right on the screen.
    s.ControlPanel.ControlPanelLeft = (screen.width() - PanelOuterWidth) * TwipsPerPixel;
    s.ControlPanel.ControlPanelTop = (screen.height() - PanelOuterHeight) * TwipsPerPixel;
    return s;
}

AtomicFileWriter::Outcome writeSampleSettings(const QString &samples, const QSize &screen, const QString &path)
{
    return writeSettingsFile(sampleSettings(QDir(samples).absolutePath(), screen), path);
}

AtomicFileWriter::Outcome writeSettingsFile(const Settings &settings, const QString &path)
{
    if (QFileInfo::exists(path)) {
        return std::nullopt;
    }
    return AtomicFileWriter().write(path, SettingsCodec::encode(settings));
}

} // namespace mireka
