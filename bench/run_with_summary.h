#pragma once
// main() of a benchmark that compares variants: runs the benchmarks quietly (no game log on the
// output), then prints the summary that sets the measured variants side by side.
#include <benchmark/benchmark.h>

#include "runtime/log.h"

namespace mg::bench {

template <class Summary>
int RunWithSummary(int argc, char** argv, Summary&& summary) {
  SetLogToStdout(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  summary();
  benchmark::Shutdown();
  return 0;
}

}  // namespace mg::bench
