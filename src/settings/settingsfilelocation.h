#pragma once

#include <QString>

namespace mireka {

// Where the settings file lives: the executable's base name with ".in4",
// beside the executable. When the executable's folder cannot be written (an
// installed program), the same name in the user's configuration folder is
// used instead, for reading and for writing alike.
class SettingsFileLocation
{
public:
    // executablePath: the program file; userConfigFolder: where the file goes
    // when the executable's folder is not writable (tests pass their own).
    SettingsFileLocation(const QString &executablePath, const QString &userConfigFolder);

    // The running program's location: QCoreApplication's executable and
    // $XDG_CONFIG_HOME/Mireka (normally ~/.config/Mireka).
    static SettingsFileLocation forApplication();

    // "<base name>.in4"
    QString fileName() const;
    // True when the executable's folder is writable and the file lives there.
    bool besideExecutable() const;
    // The folder the file lives in, and the full path.
    QString folder() const;
    QString path() const;

    QString executablePath() const { return m_executablePath; }
    QString userConfigFolder() const { return m_userConfigFolder; }

private:
    QString m_executablePath;
    QString m_userConfigFolder;
};

} // namespace mireka
