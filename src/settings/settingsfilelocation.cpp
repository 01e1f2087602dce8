#include "settings/settingsfilelocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mireka {

SettingsFileLocation::SettingsFileLocation(const QString &executablePath, const QString &userConfigFolder)
    : m_executablePath(executablePath)
    , m_userConfigFolder(userConfigFolder)
{
}

SettingsFileLocation SettingsFileLocation::forApplication()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsFileLocation(QCoreApplication::applicationFilePath(),
                                QDir(config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : config)
                                    .filePath(QStringLiteral("Mireka")));
}

QString SettingsFileLocation::fileName() const
{
    return QFileInfo(m_executablePath).completeBaseName() + QStringLiteral(".in4");
}

bool SettingsFileLocation::besideExecutable() const
{
    const QFileInfo dir(QFileInfo(m_executablePath).absolutePath());
    return dir.isDir() && dir.isWritable();
}

QString SettingsFileLocation::folder() const
{
    return besideExecutable() ? QFileInfo(m_executablePath).absolutePath() : m_userConfigFolder;
}

QString SettingsFileLocation::path() const
{
    return QDir(folder()).filePath(fileName());
}

} // namespace mireka
