#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace mireka::toolsupport {

// A command-line tool's run: its arguments (without the program name), its
// output and its errors; returns the exit code.
using ToolRun = std::function<int(const QStringList &arguments, QTextStream &out, QTextStream &err)>;

// The whole of a tool's main: sets up Qt, runs the tool with standard output
// and error in UTF-8, flushes both and returns the exit code.
int runToolMain(int argc, char **argv, const ToolRun &run);

} // namespace mireka::toolsupport
