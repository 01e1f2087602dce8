#include "app/firststart.h"

#include "settings/samplesettings.h"
#include "settings/settingsfilelocation.h"

#include <QDir>
#include <QFileInfo>

namespace mireka {

QString FirstStart::installedSamples(const QString &executablePath)
{
    const QDir bin = QFileInfo(executablePath).absoluteDir();
    const QFileInfo samples(bin.filePath(QStringLiteral(MIREKA_INSTALLED_SAMPLES)));
    if (!samples.isDir()) {
        return {};
    }
    return QDir::cleanPath(samples.absoluteFilePath());
}

bool FirstStart::prepare(const SettingsFileLocation &location, const QString &samples, const QSize &screen)
{
    if (samples.isEmpty()) {
        return false;
    }
    // The file the program would read: for an installed program only the
    // user's own, so a file someone left beside it is no one's first settings.
    if (QFileInfo::exists(location.path())) {
        return false;
    }
    const QString target = location.writePath();
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        return false;
    }
    return !writeSampleSettings(samples, screen, target);
}

} // namespace mireka
