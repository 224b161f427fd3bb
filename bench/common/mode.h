// Benchmark helper: the quick mode, set by ZORV_BENCH_QUICK=1 in the environment (CI runs every
// benchmark so). It only shows that each benchmark runs and that its two sides agree on their
// figures: every house with history is the month's (the smallest), each benchmark runs once
// with few iterations, and its ratios mean nothing.
#pragma once

namespace benchsupport {

bool QuickMode();

// The least time a benchmark runs: the given seconds, or as little as one iteration takes in
// the quick mode.
double MinTime(double seconds);

}  // namespace benchsupport
