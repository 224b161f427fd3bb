/*
 * Runs the registered benchmarks through a console reporter that also keeps, per benchmark name,
 * the least real time of one iteration. After the run each pair's two names are looked up there
 * and their times divided, so a name must match the reported one exactly, arguments included.
 */
#include "common/ratio.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>

namespace benchsupport {

namespace {
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the fastest one of each counts: the others only add the noise
        // of a busy machine.
        for (const Run& r : runs) {
            // Aggregate rows such as mean or median are no measurements, and zero iterations would
            // divide by zero.
            if (r.iterations <= 0 || r.run_type != Run::RT_Iteration) continue;
            // The accumulated time covers all iterations: 2 s over 1000 gives 0.002 s.
            const double s = r.real_accumulated_time / double(r.iterations);
            const auto it = seconds.find(r.benchmark_name());
            if (it == seconds.end() || s < it->second) seconds[r.benchmark_name()] = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};
}  // namespace

int RunAndPrintRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    benchmark::Shutdown();
    for (const auto& p : pairs) {
        const auto a = rec.seconds.find(p.measured), b = rec.seconds.find(p.floor);
        // A pair with a side that did not run, say filtered out on the command line, prints
        // nothing.
        if (a == rec.seconds.end() || b == rec.seconds.end() || b->second <= 0) continue;
        const double ratio = a->second / b->second;
        std::printf("ratio %s / %s = %.2f", p.measured.c_str(), p.floor.c_str(), ratio);
        if (p.target > 0)
            std::printf(" (target <= %.2f: %s)", p.target, ratio <= p.target ? "met" : "NOT met");
        std::printf("\n");
    }
    return 0;
}

}  // namespace benchsupport
