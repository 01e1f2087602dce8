/*
 * Works out which .in4 file to read and which to write. Whether the program is installed is
 * settled once at construction, while folder permissions and the presence of the user's file are
 * looked up on each call, so path() can change during a run. path() and writePath() differ in one
 * case: a program that is not installed and whose folder is read-only reads beside itself until a
 * file exists in the user's folder.
 */
#include "settings/settingsfilelocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mireka {

SettingsFileLocation::SettingsFileLocation(const QString &executablePath, const QString &userConfigFolder,
                                           WritableCheck writable)
    : m_executablePath(executablePath)
    , m_userConfigFolder(userConfigFolder)
    , m_writable(writable ? std::move(writable) : WritableCheck(&SettingsFileLocation::folderWritable))
    , m_installed(installedProgram(executablePath))
{
}

SettingsFileLocation SettingsFileLocation::forApplication()
{
    // GenericConfigLocation carries no application name, so the Mireka folder is added here; an
    // empty answer falls back to .config in the home folder.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsFileLocation(QCoreApplication::applicationFilePath(),
                                QDir(config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : config)
                                    .filePath(QStringLiteral("Mireka")));
}

bool SettingsFileLocation::folderWritable(const QString &folder)
{
    const QFileInfo dir(folder);
    return dir.isDir() && dir.isWritable();
}

bool SettingsFileLocation::installedProgram(const QString &executablePath)
{
    const QFileInfo exe(executablePath);
    const QDir bin = exe.absoluteDir();
    if (QFileInfo(bin.filePath(QStringLiteral(MIREKA_INSTALLED_SAMPLES))).isDir()) {
        return true;
    }
    // canonicalFilePath() resolves symbolic links and is empty for a missing folder, hence the
    // isEmpty() test: without it two missing folders would compare equal.
    const QString installed = QFileInfo(installBinFolder()).canonicalFilePath();
    return !installed.isEmpty() && QFileInfo(exe.absolutePath()).canonicalFilePath() == installed;
}

QString SettingsFileLocation::installBinFolder()
{
    return QStringLiteral(MIREKA_INSTALL_BINDIR);
}

QString SettingsFileLocation::fileName() const
{
    // Only the last suffix is dropped: a.b.exe gives a.b.in4.
    return QFileInfo(m_executablePath).completeBaseName() + QStringLiteral(".in4");
}

bool SettingsFileLocation::besideExecutable() const
{
    return !m_installed && m_writable(QFileInfo(m_executablePath).absolutePath());
}

QString SettingsFileLocation::besidePath() const
{
    return QDir(QFileInfo(m_executablePath).absolutePath()).filePath(fileName());
}

QString SettingsFileLocation::userPath() const
{
    return QDir(m_userConfigFolder).filePath(fileName());
}

QString SettingsFileLocation::path() const
{
    if (besideExecutable()) {
        return besidePath();
    }
    if (m_installed) {
        return userPath();
    }
    // Whatever is at the user's path counts as the file (a folder there is
    // reported as a file that cannot be read, not passed over).
    const QFileInfo user(userPath());
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to count
    // that as present.
    return user.exists() || user.isSymLink() ? userPath() : besidePath();
}

QString SettingsFileLocation::writeFolder() const
{
    return besideExecutable() ? QFileInfo(m_executablePath).absolutePath() : m_userConfigFolder;
}

QString SettingsFileLocation::writePath() const
{
    return QDir(writeFolder()).filePath(fileName());
}

} // namespace mireka
