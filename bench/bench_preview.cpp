// The preview of a year's lists in the generated busy house: the receipts by cashier
// (skmxreport over the year's settled bills, about 110,000 rows on some 3,700 landscape A4
// pages) and the bill query list (jzdcxreport over the same bills). First the memory: the
// process's resident memory before the preview, its peak while the list is laid out and
// shown, and what stays once the preview is closed; then the time from "打印" to the first
// page painted, against the layout alone. Run under a heap profiler with
// --benchmark_filter=none (and ZORV_PREVIEW_ONLY=receipts for one list) for the memory alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "common/folder.h"
#include "common/house.h"
#include "common/previewrun.h"
#include "common/ratio.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/report/mypreview.h"
#include "reports/jzdcxreport.h"
#include "reports/skmxreport.h"

namespace {

using benchsupport::History;
using benchsupport::kYear;

struct List {
    const char* name;
    db::Dataset TzorvmsDMForm::*dataset;
    report::ReportForm* (*form)();
    double peakTarget;  // MB, 0 for none
};

// For a list with a target: what may stay once its preview closed, against before it.
constexpr double kAfterTarget = 1.2;

const List kLists[] = {
    {"receipts", &TzorvmsDMForm::ADOQ_jzd, []() -> report::ReportForm* { return skmxreportForm; },
     250},
    {"bills", &TzorvmsDMForm::ADOQ_jzdcx, []() -> report::ReportForm* { return jzdcxreportForm; },
     0},
};

benchsupport::OpenedHouse& Year() {
    auto& h = benchsupport::KeptHouse<benchsupport::OpenedHouse>(History::Year);
    zorvmsDMForm = &h.dm;
    return h;
}

// The list's dataset opened on the year, as its query window opens it for "查询".
db::Dataset& OpenYear(const List& list) {
    db::Dataset& ds = Year().dm.*list.dataset;
    if (!ds.Active()) db::Reopen(ds, {{"time1", kYear.From()}, {"time2", kYear.To()}});
    return ds;
}

const char* Met(bool met) { return met ? "met" : "NOT met"; }

void PrintMemory(const List& list) {
    db::Dataset& ds = OpenYear(list);
    report::ReportForm& form = *list.form();
    const benchsupport::PreviewMemory m = benchsupport::MeasurePreview(form);
    const double after = m.residentAfter / m.residentBefore;
    std::printf("memory: %s of the year (%d rows, %d pages)\n", list.name, ds.RecordCount(),
                m.pages);
    std::printf("  resident: %.0f MB before the preview, peak %.0f MB while it opens and shows",
                m.residentBefore, m.residentPeak);
    if (list.peakTarget > 0)
        std::printf(" (target <= %.0f MB: %s)", list.peakTarget,
                    Met(m.residentPeak <= list.peakTarget));
    std::printf(", %.0f MB after it closed = %.2fx before", m.residentAfter, after);
    if (list.peakTarget > 0)
        std::printf(" (target <= %.1fx: %s)", kAfterTarget, Met(after <= kAfterTarget));
    std::printf("\n  of it not backed by files: %.0f MB before, %.0f MB after\n", m.anonymousBefore,
                m.anonymousAfter);
    std::printf("  heap in use: %.0f MB before, %.0f MB with the preview open, %.0f MB after\n",
                m.heapBefore, m.heapOpen, m.heapAfter);
    std::printf("  first page shown %.0f ms after the preview began\n", m.firstPageMs);
    const std::string of = std::string("the preview of the year's ") + list.name;
    benchsupport::PrintFigure("memory peak while " + of + " shows", m.residentPeak, "MB",
                              list.peakTarget);
    benchsupport::PrintFigure("memory after " + of + " closed / before", after, "",
                              list.peakTarget > 0 ? kAfterTarget : 0, 2);
    // The query window closes its dataset when it closes.
    ds.Close();
}

// "打印": the list laid out, its preview opened and its first page painted; then closed.
void FirstPage(benchmark::State& state, const List& list) {
    OpenYear(list);
    report::ReportForm& form = *list.form();
    for (auto _ : state) {
        TMoraPreview* w = benchsupport::ShowFirstPage(form);
        state.PauseTiming();
        benchsupport::ClosePreview(w);
        state.ResumeTiming();
    }
}

// The layout alone: what every preview must do before it can show a page.
void Layout(benchmark::State& state, const List& list) {
    OpenYear(list);
    report::ReportForm& form = *list.form();
    for (auto _ : state) {
        report::Pages pages = form.QuickRep1.Prepare();
        benchmark::DoNotOptimize(pages.Count());
        state.PauseTiming();
        pages = {};
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(FirstPage, receipts, kLists[0])->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Layout, receipts, kLists[0])->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(FirstPage, bills, kLists[1])->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Layout, bills, kLists[1])->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Year();  // made (or found) before anything is measured
    skmxreportForm = new TskmxreportForm;
    jzdcxreportForm = new TjzdcxreportForm;
    // ZORV_PREVIEW_ONLY=receipts measures that list alone (for a heap profiler's peak).
    const QByteArray only = qgetenv("ZORV_PREVIEW_ONLY");
    for (const List& list : kLists)
        if (only.isEmpty() || only == list.name) PrintMemory(list);
    const int rc = benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"FirstPage/receipts/iterations:3", "Layout/receipts/iterations:3", 0},
         {"FirstPage/bills/iterations:3", "Layout/bills/iterations:3", 0}});
    delete jzdcxreportForm;
    delete skmxreportForm;
    return rc;
}
