// hy3tool: checks fare data files and converts them to and from CSV.
#include "hy3tool.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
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
    // The arguments as the shell passed them: QCoreApplication::arguments()
    // decodes them as UTF-8 and would lose file names that are not.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QByteArray(argv[i]);
    }
    const int rc = mireka::hy3tool::run(arguments, out, err);
    out.flush();
    err.flush();
    return rc;
}
