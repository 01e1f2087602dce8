// The main of the benchmarks that draw or show widgets: a QApplication on
// the offscreen platform (unless QT_QPA_PLATFORM names another, e.g. xcb
// under xvfb-run), then the Google Benchmark runner. Benchmarks without
// widgets use BENCHMARK_MAIN() instead.
#include "benchprocess.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return mireka::bench::runBenchmarks(argc, argv);
}
