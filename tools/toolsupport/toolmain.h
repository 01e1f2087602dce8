#pragma once

#include <QByteArrayList>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace mireka::toolsupport {

// A command-line tool's run: its arguments (without the program name) as
// the shell passed them, its output and its errors; returns the exit code.
// The bytes are kept: decoding them as UTF-8 would lose file names that are
// not.
using ToolRun = std::function<int(const QByteArrayList &arguments, QTextStream &out, QTextStream &err)>;

// The arguments decoded as the system's file names are, for tools that take
// them as text.
QStringList decodedArguments(const QByteArrayList &arguments);

// The whole of a tool's main: sets up Qt, runs the tool with standard output
// and error in UTF-8, flushes both and returns the exit code.
int runToolMain(int argc, char **argv, const ToolRun &run);

} // namespace mireka::toolsupport
