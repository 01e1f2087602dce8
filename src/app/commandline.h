#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

namespace mireka {

// The program's command line: --help and --version, which print and end the
// program before any window or display is opened, and nothing else (the
// options of Qt itself, such as -platform, are Qt's). Window-free, so it is
// tested directly and runs before QApplication exists.
class CommandLine
{
public:
    // Handles --help/-h and --version/-v when they are among arguments
    // (argv as given, program name first), printing to out. Returns the exit
    // code when the program is to end now, nothing when it is to start.
    static std::optional<int> handleInformational(const QStringList &arguments, QTextStream &out);

    // Checks what is left after QApplication took its own options: anything
    // is an error, explained on err, with exit code 2.
    static std::optional<int> rejectUnknown(const QStringList &arguments, QTextStream &err);

    static QString helpText();
};

} // namespace mireka
