#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

namespace mireka {

// The program's command line: --help and --version, which print and end the
// program before any window or display is opened, and --route N [--section S],
// which starts it with that route set, for kiosks and trainers (the options
// of Qt itself, such as -platform, are Qt's). Window-free, so it is
// tested directly and runs before QApplication exists.
class CommandLine
{
public:
    // Handles --help/-h and --version/-v when they are among arguments
    // (argv as given, program name first), printing to out. Returns the exit
    // code when the program is to end now, nothing when it is to start.
    static std::optional<int> handleInformational(const QStringList &arguments, QTextStream &out);

    // The route to set at start: route empty for none.
    struct StartRoute {
        QString route;
        int section = 1;
    };

    // Reads what is left after QApplication took its own options into
    // start: --route N (digits, at most five) with an optional --section S
    // (1 to 300), also as --route=N. Anything else, a value missing or out
    // of range, or --section without --route is an error, explained on err,
    // with exit code 2.
    static std::optional<int> readStartOptions(const QStringList &arguments, QTextStream &err, StartRoute &start);
    // The same, for a command line that may hold no route.
    static std::optional<int> rejectUnknown(const QStringList &arguments, QTextStream &err);

    static QString helpText();

    // Whether the windows have no display to go to: the platform Qt would
    // use (-platform, else QT_QPA_PLATFORM, else the desktop's) is the X11
    // or the desktop default one and neither -display, DISPLAY nor
    // WAYLAND_DISPLAY names a display. environment holds the variables as
    // "NAME=value". When so, returns the exit code after explaining on err
    // how to run without a screen; Qt would end the program with an abort.
    static std::optional<int> rejectNoDisplay(const QStringList &arguments, const QStringList &environment,
                                              QTextStream &err);

    // What is said when no display can be opened, by the check above or
    // when Qt fails to connect to the one named.
    static QString noDisplayText();
};

} // namespace mireka
