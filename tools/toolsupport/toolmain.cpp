/*
 * Runs a command-line tool inside its Qt set-up: it puts UTF-8 text streams over the C output
 * streams, hands the raw argument bytes to the tool's run and passes the exit code back. Decoding
 * is left to the run, which can call decodedArguments for it.
 */
#include "toolsupport/toolmain.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace mireka::toolsupport {

int runToolMain(int argc, char **argv, const ToolRun &run)
{
    QCoreApplication app(argc, argv);
    QFile outFile;
    QFile errFile;
    outFile.open(stdout, QIODevice::WriteOnly);
    errFile.open(stderr, QIODevice::WriteOnly);
    QTextStream out(&outFile);
    QTextStream err(&errFile);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QByteArray(argv[i]);
    }
    const int rc = run(arguments, out, err);
    out.flush();
    err.flush();
    return rc;
}

QStringList decodedArguments(const QByteArrayList &arguments)
{
    QStringList decoded;
    for (const QByteArray &a : arguments) {
        decoded << QFile::decodeName(a);
    }
    return decoded;
}

} // namespace mireka::toolsupport
