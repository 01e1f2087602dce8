#pragma once

#include "platform/atomicfilewriter.h"
#include "settings/settings.h"

#include <QSize>
#include <QString>

namespace mireka {

// The settings of a first start with the bundled sample data in samples:
// fare and broadcast data from there, its sounds for route setting, keys,
// steps and the pre-broadcast chimes (chosen by the broadcast rows' sound
// flags), orange dots for the stop name without the dot-matrix 「次は」
// (the built-in panel prints it), the ticket preview with the barcode
// sample plug-in, and the control panel at the bottom-right of a screen of
// the given size.
Settings sampleSettings(const QString &samples, const QSize &screen);

// Writes settings to path, whole or not at all, unless a file is there
// already (the operator's own settings are never replaced). Empty when the
// file was written or kept; else why writing failed.
AtomicFileWriter::Outcome writeSettingsFile(const Settings &settings, const QString &path);
AtomicFileWriter::Outcome writeSampleSettings(const QString &samples, const QSize &screen, const QString &path);

} // namespace mireka
