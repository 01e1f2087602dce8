/*
 * Decides from the arguments alone whether the program ends before it starts. handleInformational
 * looks for the help and version options first; rejectUnknown then treats whatever is left as an
 * error. Both return an exit code to end with, or nothing to go on, and write only to the stream
 * they are given.
 */
#include "app/commandline.h"

#include "mirekaversion.h"

#include <QTextStream>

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

} // namespace

QString CommandLine::helpText()
{
    return QStringLiteral(
        "Usage: T52-000 [--help] [--version]\n"
        "\n"
        "Mireka: the fare display board of a Japanese route bus (運賃表示器) and the\n"
        "driver's control panel (集中操作盤). With no option the program opens its\n"
        "windows; closing the control panel ends it.\n"
        "\n"
        "Options:\n"
        "  -h, --help     print this help and exit\n"
        "  -v, --version  print the version and exit\n"
        "\n"
        "Qt's own options (-platform, -display, -style ...) are taken as usual.\n"
        "Fare data, announcements, sounds and the ticket plug-in are chosen in the\n"
        "options dialog (設定...); see the manual page T52-000(1).\n");
}

std::optional<int> CommandLine::handleInformational(const QStringList &arguments, QTextStream &out)
{
    // Starts at 1 to skip the program name. Unknown words are passed over, so "foo -v" still
    // prints the version, and with "-v -h" the first match wins.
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

std::optional<int> CommandLine::rejectUnknown(const QStringList &arguments, QTextStream &err)
{
    // Only the program name is left, or not even that.
    if (arguments.size() <= 1) {
        return std::nullopt;
    }
    // Names the first leftover only, however many there are.
    err << "T52-000: unknown argument '" << arguments[1] << "'\n"
        << "The program takes no arguments but --help and --version; try 'T52-000 --help'.\n";
    err.flush();
    return 2;
}

} // namespace mireka
