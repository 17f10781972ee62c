#pragma once

#include <QString>
#include <benchmark/benchmark.h>

// Each job runs five times (once through its loop unless it sets more iterations) and reports
// the least time as its "_min" row: the run least disturbed by other work on the machine.
void LeastOfFive(benchmark::internal::Benchmark* job);

// A path in the folder the jobs leave what they made in (PAVLUNE_BENCH_DIR, else a temporary
// folder), so scripts/bench can time the reference tools on the same files.
QString BenchOutput(const QString& name);
