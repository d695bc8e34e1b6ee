#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

// Painting needs a GUI application; benchmarks run headless like the tests.
#define FIELDSMITH_BENCH_MAIN()                                            \
    int main(int argc, char **argv)                                        \
    {                                                                      \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                \
            qputenv("QT_QPA_PLATFORM", "offscreen");                       \
        QApplication app(argc, argv);                                      \
        benchmark::Initialize(&argc, argv);                                \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))            \
            return 1;                                                      \
        benchmark::RunSpecifiedBenchmarks();                               \
        return 0;                                                          \
    }
