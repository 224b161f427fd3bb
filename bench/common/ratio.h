// Benchmark helper: runs the registered Google benchmarks and prints, for each pair, the
// ratio of the program's way to the plain-SQL floor measured in the same run. Run with
// --benchmark_repetitions=N (and --benchmark_enable_random_interleaving=true) on a busy
// machine: each side's fastest repetition is taken.
#pragma once

#include <string>
#include <vector>

namespace benchsupport {

struct RatioPair {
    std::string measured;  // benchmark name of the program's way
    std::string floor;     // benchmark name of the baseline
    double target;         // the ratio to stay under (0: none)
};

int RunAndPrintRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);

}  // namespace benchsupport
