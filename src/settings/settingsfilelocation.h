#pragma once

#include <QString>

#include <functional>

namespace mireka {

// Where the settings file lives: the executable's base name with ".in4",
// beside the executable for a program run from its build or from a folder of
// the user's own. An installed program (in the install prefix's bin folder,
// or in a bin folder with the installed samples beside it, wherever the tree
// was installed) keeps it in the user's configuration folder only: whoever
// runs it, root included, never leaves a file beside it that every user would
// then inherit. When the executable's folder cannot be written, the file is
// also written to the user's folder, and read from there once it exists
// there (it is then the one written last); until then the file beside the
// executable is read, so that settings put there by whoever set the program
// up still count.
class SettingsFileLocation
{
public:
    // Whether a folder can be written (tests pass their own, as permissions
    // do not stop root).
    using WritableCheck = std::function<bool(const QString &folder)>;

    // executablePath: the program file; userConfigFolder: where the file goes
    // when the executable's folder is not writable (tests pass their own);
    // writable: by default folderWritable.
    SettingsFileLocation(const QString &executablePath, const QString &userConfigFolder, WritableCheck writable = {});

    // The running program's location: QCoreApplication's executable and
    // $XDG_CONFIG_HOME/Mireka (normally ~/.config/Mireka).
    static SettingsFileLocation forApplication();

    // An existing folder that this process may write into.
    static bool folderWritable(const QString &folder);
    // Whether the program at executablePath is an installed one: its folder
    // is the install prefix's bin folder, or a bin folder with the installed
    // samples beside it (a tree installed into another prefix, or unpacked
    // from the package).
    static bool installedProgram(const QString &executablePath);
    // The bin folder of the prefix the build installs into.
    static QString installBinFolder();

    // "<base name>.in4"
    QString fileName() const;
    // True when the program is not an installed one and its folder is
    // writable: the file is read and written there.
    bool besideExecutable() const;
    // The file to read, as things stand now.
    QString path() const;
    // The folder the file is written to (made when missing), and the file.
    QString writeFolder() const;
    QString writePath() const;

    QString executablePath() const { return m_executablePath; }
    QString userConfigFolder() const { return m_userConfigFolder; }

private:
    QString besidePath() const;
    QString userPath() const;

    QString m_executablePath;
    QString m_userConfigFolder;
    WritableCheck m_writable;
    bool m_installed;
};

} // namespace mireka
