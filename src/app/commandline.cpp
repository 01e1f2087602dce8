/*
 * Judges the command line and the environment before the program opens its windows. The functions
 * that return an optional share one convention: a number is the exit code to end with, its text
 * already written to the given stream, and nullopt means go on. Argument 0, the program's own
 * name, is skipped throughout. rejectNoDisplay has to see Qt's own options, while readStartOptions
 * refuses them as unknown, so the two need the list before and after QApplication has taken its
 * options out.
 */
#include "app/commandline.h"

#include "mirekaversion.h"

#include <QTextStream>

#include <algorithm>

namespace mireka {

namespace {

bool isHelp(const QString &a)
{
    return a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("-?");
}

bool isVersion(const QString &a)
{
    return a == QLatin1String("--version") || a == QLatin1String("-v");
}

// Finds NAME=value among the entries; an unset variable and one set to nothing both give an empty
// string.
QString valueOf(const QStringList &environment, QLatin1String name)
{
    for (const QString &entry : environment) {
        // The '=' must follow the name directly, so a longer name that begins the same does not
        // match; the size test keeps at() inside the entry.
        if (entry.size() > name.size() && entry.startsWith(name) && entry.at(name.size()) == u'=') {
            return entry.mid(name.size() + 1);
        }
    }
    return {};
}

// The value of Qt's option -name (or --name) VALUE, or -name=VALUE.
QString optionValue(const QStringList &arguments, QLatin1String name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QStringList forms = {QLatin1String("-") + name, QLatin1String("--") + name};
        for (const QString &form : forms) {
            // An option that stands last has no value to take and is passed over.
            if (arguments[i] == form && i + 1 < arguments.size()) {
                return arguments[i + 1];
            }
            if (arguments[i].startsWith(form + u'=')) {
                return arguments[i].mid(form.size() + 1);
            }
        }
    }
    return {};
}

} // namespace

QString CommandLine::helpText()
{
    return QStringLiteral("Usage: T52-000 [--help] [--version] [--route N [--section S]]\n"
                          "\n"
                          "Mireka: the fare display board of a Japanese route bus (運賃表示器) and the\n"
                          "driver's control panel (集中操作盤). With no option the program opens its\n"
                          "windows; closing the control panel ends it.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     print this help and exit\n"
                          "  -v, --version  print the version and exit\n"
                          "  --route N      start with route N set, as if typed and リセット pressed\n"
                          "  --section S    the start section of --route (1 when not given)\n"
                          "\n"
                          "Qt's own options (-platform, -display, -style ...) are taken as usual.\n"
                          "Fare data, announcements, sounds and the ticket plug-in are chosen in the\n"
                          "options dialog (設定...); see the manual page T52-000(1).\n");
}

// The first help or version option wins wherever it stands, even after an unknown argument, as
// nothing else is checked here. The flush puts the text out before the caller ends the program.
std::optional<int> CommandLine::handleInformational(const QStringList &arguments, QTextStream &out)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (isHelp(arguments[i])) {
            out << helpText();
            out.flush();
            return 0;
        }
        if (isVersion(arguments[i])) {
            out << "T52-000 (Mireka) " << MIREKA_VERSION << "\n";
            out.flush();
            return 0;
        }
    }
    return std::nullopt;
}

// The same check as readStartOptions, with the route and section it reads thrown away.
std::optional<int> CommandLine::rejectUnknown(const QStringList &arguments, QTextStream &err)
{
    StartRoute ignored;
    return readStartOptions(arguments, err, ignored);
}

// Reads into a local record and copies it to start only at the end, so a refused command line
// leaves start as it was. An option given twice keeps its last value.
std::optional<int> CommandLine::readStartOptions(const QStringList &arguments, QTextStream &err, StartRoute &start)
{
    const auto fail = [&err](const QString &what) {
        err << "T52-000: " << what << "\n"
            << "The program takes no arguments but --help, --version, --route N and --section S; try 'T52-000 "
               "--help'.\n";
        err.flush();
        return std::optional<int>(2);
    };
    // ASCII digits only: toInt alone would also let a sign or surrounding spaces through.
    const auto allDigits = [](const QString &text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    StartRoute read;
    bool sectionGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        QString name = a;
        QString value;
        bool hasValue = false;
        // Split at the first '=': "--route=12" gives the name "--route" and the value "12".
        // "--route=" counts as having a value, an empty one, which the digit test then refuses.
        if (a.startsWith(QLatin1String("--")) && a.contains(u'=')) {
            name = a.section(u'=', 0, 0);
            value = a.section(u'=', 1);
            hasValue = true;
        }
        if (name != QLatin1String("--route") && name != QLatin1String("--section")) {
            return fail(QStringLiteral("unknown argument '%1'").arg(a));
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                return fail(QStringLiteral("%1 needs a value").arg(name));
            }
            // The next argument is taken whatever it looks like and skipped by the loop: in
            // "--route --section 3" the value is "--section", which fails as a route number.
            value = arguments[++i];
        }
        if (name == QLatin1String("--route")) {
            if (!allDigits(value) || value.size() > 5) {
                return fail(QStringLiteral("--route takes a route number of one to five digits, not '%1'").arg(value));
            }
            // Kept as text, so leading zeros stay.
            read.route = value;
        } else {
            bool ok = false;
            const int section = value.toInt(&ok);
            // ok is false for a row of digits too long for an int, which allDigits alone would
            // accept.
            if (!allDigits(value) || !ok || section < 1 || section > 300) {
                return fail(QStringLiteral("--section takes a start section from 1 to 300, not '%1'").arg(value));
            }
            read.section = section;
            sectionGiven = true;
        }
    }
    // Checked after the loop, so that --section may come before --route.
    if (sectionGiven && read.route.isEmpty()) {
        return fail(QStringLiteral("--section needs --route"));
    }
    start = read;
    return std::nullopt;
}

QString CommandLine::noDisplayText()
{
    return QStringLiteral("T52-000: no display was found, so the board and the control panel cannot be opened.\n"
                          "Start the program from a desktop session (DISPLAY or WAYLAND_DISPLAY set), or run it\n"
                          "without a screen on Qt's offscreen platform (nothing is shown):\n"
                          "  QT_QPA_PLATFORM=offscreen T52-000\n"
                          "or inside a virtual X server: xvfb-run T52-000\n");
}

std::optional<int> CommandLine::rejectNoDisplay(const QStringList &arguments, const QStringList &environment,
                                                QTextStream &err)
{
    // The command line goes before the environment, as in Qt itself.
    QString platform = optionValue(arguments, QLatin1String("platform"));
    if (platform.isEmpty()) {
        platform = valueOf(environment, QLatin1String("QT_QPA_PLATFORM"));
    }
    // "xcb:wayland" is a list of choices; the first decides here.
    platform = platform.section(u';', 0, 0).section(u':', 0, 0);
    // Only the name is left by now: "wayland;xcb" has become "wayland". A named platform other
    // than xcb is let through without looking for a display; xcb, or no name at all, goes on to
    // the tests below.
    const bool x11 = platform == QLatin1String("xcb");
    if (!platform.isEmpty() && !x11) {
        return std::nullopt; // offscreen, wayland (its own default socket), vnc ...
    }
    if (!optionValue(arguments, QLatin1String("display")).isEmpty()
        || !valueOf(environment, QLatin1String("DISPLAY")).isEmpty()) {
        return std::nullopt;
    }
    // A Wayland session alone will do only when no platform was named; with xcb asked for, an X
    // display is required.
    if (!x11 && !valueOf(environment, QLatin1String("WAYLAND_DISPLAY")).isEmpty()) {
        return std::nullopt;
    }
    // Exit code 1, apart from the 2 for a wrong argument.
    err << noDisplayText();
    err.flush();
    return 1;
}

} // namespace mireka
