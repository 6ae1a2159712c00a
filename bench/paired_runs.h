#pragma once
// Benchmarks that hold a variant against its reference (our layer against raw Box2D): the two
// run as pairs, reference first, A B A B ..., each run at least a second of this thread's CPU
// time, so that a change in the machine's load falls on both alike and another process's work
// counts against neither. The summary compares medians and shows the spread of the runs.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/run_with_summary.h"

namespace mg::bench {

// This thread's CPU time in nanoseconds.
inline double ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// What one ThreadCpuNs() call costs (a system call, unlike the wall clock): a stretch timed
// between two calls holds about one call more than its own work.
inline double ThreadCpuClockCostNs() {
  constexpr int kCalls = 20000;
  const double start = ThreadCpuNs();
  for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(ThreadCpuNs());
  return (ThreadCpuNs() - start) / (kCalls + 1);
}

// The figures of the runs, one per pair.
inline std::vector<double> Figures(const std::map<int, double>& byPair) {
  std::vector<double> v;
  for (const auto& [pair, figure] : byPair) v.push_back(figure);
  return v;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "median (min-max)" of the runs, in the unit they are given.
inline std::string MedianAndSpread(const std::vector<double>& v) {
  if (v.empty()) return "?";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f (%.2f-%.2f)", Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  return buf;
}

struct PairOptions {
  int pairs = 5;
  double seconds = 1.0;  // of this thread's CPU time, at least, per run
};

// Takes --pairs=N and --seconds=S off the command line (the rest is Google Benchmark's).
// Returns false, having said why, when one of them is not a number in its range.
inline bool TakePairOptions(int& argc, char** argv, PairOptions& options) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    char* end = nullptr;
    if (std::strncmp(a, "--pairs=", 8) == 0) {
      long n = std::strtol(a + 8, &end, 10);
      if (*end || end == a + 8 || n < 1 || n > 100) {
        std::fprintf(stderr, "--pairs needs a whole number from 1 to 100, not \"%s\"\n", a + 8);
        return false;
      }
      options.pairs = static_cast<int>(n);
    } else if (std::strncmp(a, "--seconds=", 10) == 0) {
      double s = std::strtod(a + 10, &end);
      if (*end || end == a + 10 || !(s >= 0.01 && s <= 60)) {
        std::fprintf(stderr, "--seconds needs a number from 0.01 to 60, not \"%s\"\n", a + 10);
        return false;
      }
      options.seconds = s;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return true;
}

// A run of one side of a pair: the pair's number (from 0) comes with it. Google Benchmark calls
// a run more than once while it finds how many iterations fill the time, and the last call is
// the one that counts: a run keeps its figure under the pair's number, each call replacing it.
using PairedRun = std::function<void(benchmark::State&, int pair)>;

// Registers pair after pair of NAME_reference and NAME_variant in the order they run.
inline void RegisterPairs(const std::string& name, const std::string& reference, const std::string& variant,
                          const PairedRun& runReference, const PairedRun& runVariant, const PairOptions& options) {
  auto add = [&](const std::string& which, const PairedRun& run, int pair) {
    benchmark::RegisterBenchmark((name + "_" + which + "/pair:" + std::to_string(pair + 1)).c_str(),
                                 [run, pair](benchmark::State& state) { run(state, pair); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(options.seconds);
  };
  for (int i = 0; i < options.pairs; ++i) {
    add(reference, runReference, i);
    add(variant, runVariant, i);
  }
}

// main() of a paired benchmark: the pair options, then registerPairs(options), the runs and
// the summary.
template <class Register, class Summary>
int RunPairs(int argc, char** argv, Register&& registerPairs, Summary&& summary) {
  PairOptions options;
  if (!TakePairOptions(argc, argv, options)) return 2;
  registerPairs(options);
  return RunWithSummary(argc, argv, summary);
}

}  // namespace mg::bench
