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
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const int rc = run(arguments, out, err);
    out.flush();
    err.flush();
    return rc;
}

} // namespace mireka::toolsupport
