#include "common/ratio.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <map>

#include "common/figures.h"
#include "common/mode.h"

namespace benchsupport {

namespace {

// The benchmark's program name, which begins each table row.
const std::string& Program() {
    static const std::string program =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    return program;
}

// A benchmark's name without what the run added to it (its least time, repetitions or
// iterations), so that a pair names its sides alike in every mode.
std::string Key(const std::string& name) {
    std::string out;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.rfind("min_time:", 0) != 0 && part.rfind("repeats:", 0) != 0 &&
            part.rfind("iterations:", 0) != 0)
            out += (out.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return out;
}

class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the fastest one of each counts: the others only add the noise
        // of a busy machine.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string key = Key(r.benchmark_name());
            if (r.error_occurred) errors[key] = r.error_message;
            if (!r.report_label.empty()) labels[key] = r.report_label;
            if (r.iterations <= 0) continue;
            const double s = r.real_accumulated_time / double(r.iterations);
            const auto it = seconds.find(key);
            if (it == seconds.end() || s < it->second) seconds[key] = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, std::string> labels;
    std::map<std::string, std::string> errors;
};

// One row of the table: what, the value, its target ("-": none) and whether it holds.
void Row(const std::string& what, const std::string& value, const std::string& target,
         const char* verdict) {
    std::printf("bench-row\t%s: %s\t%s\t%s\t%s\n", Program().c_str(), what.c_str(), value.c_str(),
                target.c_str(), verdict);
}

// The first line where two recorded texts part, for the message of a pair that differs.
QString FirstDifference(const QString& a, const QString& b) {
    const QStringList x = a.split(u'\n'), y = b.split(u'\n');
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const QString l = i < x.size() ? x[i] : QStringLiteral("(none)");
        const QString r = i < y.size() ? y[i] : QStringLiteral("(none)");
        if (l != r)
            return QStringLiteral("row %1 of %2 against %3: %4 | against | %5")
                .arg(i + 1)
                .arg(x.size() - 1)
                .arg(y.size() - 1)
                .arg(l, r);
    }
    return QStringLiteral("(texts not kept)");
}

// Checks that both sides of a pair recorded the same figures; false, after saying so, when
// they did not.
bool FiguresAgree(const Recorder& rec, const RatioPair& p) {
    const auto a = rec.labels.find(Key(p.measured)), b = rec.labels.find(Key(p.floor));
    const bool hasA = a != rec.labels.end() && a->second.rfind("figures ", 0) == 0;
    const bool hasB = b != rec.labels.end() && b->second.rfind("figures ", 0) == 0;
    if (!hasA && !hasB) return true;
    if (hasA != hasB) {
        std::printf("figures of %s / %s: only %s recorded them\n", p.measured.c_str(),
                    p.floor.c_str(), hasA ? p.measured.c_str() : p.floor.c_str());
        return false;
    }
    if (a->second == b->second) {
        std::printf("figures of %s / %s agree (%lld lines)\n", p.measured.c_str(), p.floor.c_str(),
                    qint64(RecordedFigures(a->second).count(u'\n')));
        return true;
    }
    std::printf(
        "figures of %s / %s DIFFER: %s\n", p.measured.c_str(), p.floor.c_str(),
        qPrintable(FirstDifference(RecordedFigures(a->second), RecordedFigures(b->second))));
    return false;
}

}  // namespace

int RunAndPrintRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    // The quick mode's settings come last, so that they win over any given.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=1";
    static char minTime[] = "--benchmark_min_time=0.000001";
    if (QuickMode()) {
        args.push_back(repetitions);
        args.push_back(minTime);
    }
    bool filtered = false;
    for (const char* a : args)
        filtered = filtered || std::string(a).rfind("--benchmark_filter", 0) == 0;
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    benchmark::Shutdown();

    bool sound = true;
    for (const auto& [name, message] : rec.errors) {
        std::printf("benchmark %s failed: %s\n", name.c_str(), message.c_str());
        sound = false;
    }
    for (const auto& p : pairs) {
        const auto a = rec.seconds.find(Key(p.measured)), b = rec.seconds.find(Key(p.floor));
        if (a == rec.seconds.end() || b == rec.seconds.end() || b->second <= 0) {
            // Only a filter leaves a side out; otherwise the pair names one that does not exist.
            if (!filtered) {
                std::printf("ratio %s / %s: not measured\n", p.measured.c_str(), p.floor.c_str());
                sound = false;
            }
            continue;
        }
        if (p.sameFigures) sound = FiguresAgree(rec, p) && sound;
        const double ratio = a->second / b->second;
        const bool met = ratio <= p.target;
        std::printf("ratio %s / %s = %.2f", p.measured.c_str(), p.floor.c_str(), ratio);
        if (p.target > 0) std::printf(" (target <= %.2f: %s)", p.target, met ? "met" : "NOT met");
        std::printf("\n");
        Row(Key(p.measured) + " / " + Key(p.floor), QByteArray::number(ratio, 'f', 2).toStdString(),
            p.target > 0 ? "<= " + QByteArray::number(p.target, 'f', 2).toStdString() : "-",
            p.target <= 0 ? "-"
            : met         ? "holds"
                          : "misses");
    }
    std::fflush(stdout);
    return sound ? 0 : 1;
}

void PrintFigure(const std::string& what, double value, const char* unit, double target,
                 int decimals) {
    const bool met = value <= target;
    const std::string u = *unit ? std::string(" ") + unit : std::string();
    const std::string v = QByteArray::number(value, 'f', decimals).toStdString() + u;
    const std::string t =
        target > 0 ? "<= " + QByteArray::number(target, 'f', decimals).toStdString() + u : "-";
    std::printf("%s = %s", what.c_str(), v.c_str());
    if (target > 0) std::printf(" (target %s: %s)", t.c_str(), met ? "met" : "NOT met");
    std::printf("\n");
    Row(what, v, t, target <= 0 ? "-" : met ? "holds" : "misses");
    std::fflush(stdout);
}

}  // namespace benchsupport
