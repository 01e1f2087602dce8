#pragma once

#include <string>

namespace mireka::bench {

// What the benchmarks share that bring their own main, those that run
// themselves again as a fresh child process for each iteration among them:
// the program's own path and the Google Benchmark runner their main ends in.

// This program's executable, to run again as a child; empty when unknown.
std::string selfPath();
// Runs the benchmarks the command line selects; the exit code of main.
int runBenchmarks(int argc, char **argv);

} // namespace mireka::bench
