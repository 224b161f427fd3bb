// Benchmark helper: runs the registered Google benchmarks and prints, for each pair, the
// ratio of the program's way to the plain-SQL floor measured in the same run, with its target.
// Run with --benchmark_repetitions=N (and --benchmark_enable_random_interleaving=true) on a
// busy machine: each side's fastest repetition is taken.
//
// Where both sides of a pair recorded their figures (figures.h), they must agree: a pair whose
// figures differ, a side that recorded none while the other did, and a benchmark that ended
// with an error make the run exit with 1. A ratio over its target never does.
//
// Besides the readable "ratio A / B = X (target <= T: met)" line, each ratio and each figure
// of PrintFigure gives one tab-separated row for scripts/bench.sh to gather into its table:
//   bench-row <TAB> program: what <TAB> value <TAB> target <TAB> holds | misses | -
#pragma once

#include <string>
#include <vector>

namespace benchsupport {

// The sides of a pair that time the same work in different ways, so their figures must agree;
// a pair that times the same way on two houses (a year behind it against none) has its own.
inline constexpr bool kOwnFigures = false;

struct RatioPair {
    std::string measured;  // benchmark name of the program's way
    std::string floor;     // benchmark name of the baseline
    double target;         // the ratio to stay under (0: none)
    bool sameFigures = true;
};

int RunAndPrintRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);

// A measured figure that is no ratio of a benchmark pair (a size in megabytes), with the most it
// may be (0: none), printed with the given decimals as a readable line and a table row.
void PrintFigure(const std::string& what, double value, const char* unit, double target,
                 int decimals = 0);

}  // namespace benchsupport
