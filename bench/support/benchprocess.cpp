/*
 * Finds the running executable through Linux's /proc and takes Google Benchmark from start to
 * shutdown.
 */
#include "benchprocess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace mireka::bench {

std::string selfPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating zero, so the string takes its length from n.
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace mireka::bench
