/*
 * Chooses a print queue for a paper and sends laid-out pages to it through a replaceable print
 * system, CUPS unless another is set. Print writes the pages to a PDF first; that file is the
 * result when the printer has an output file name, and otherwise it is submitted with the options
 * JobOptionsOf collects from the printer. The print system and the queue memory are shared by all
 * callers as plain pointers that nothing here deletes, so whoever sets one keeps it alive until it
 * is replaced.
 */
#include "platform/report/printqueue.h"

#include <cups/cups.h>

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/report/paint.h"

namespace report {

namespace {

// The print dialog keeps the options of its printer properties (pages per sheet, page set,
// job priority, the driver's own options) in this engine property, as name, value, name...
// Qt's own CUPS engine reads it the same way when it sends a job.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A queue's name for the print system: Qt names an instance of a queue "queue/instance".
QByteArray QueueName(const QString& queue) {
    // "office/draft" gives "office": jobs and state requests go to the queue itself, without the
    // instance.
    return queue.section(QLatin1Char('/'), 0, 0).toUtf8();
}

// The machine's print system, CUPS, through its scheduler (the one CUPS_SERVER or the
// client configuration names).
class CupsPrintSystem : public PrintSystem {
public:
    // Only tries a connection, for up to 3000 ms, and closes it again; a scheduler without queues
    // still counts as running.
    bool Running() override {
        // The scheduler's address as the client is set up (a local socket or host:port).
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                    cupsEncryption(), 1, 3000, nullptr);
        if (!http) return false;
        httpClose(http);
        return true;
    }

    QStringList Queues() override { return QPrinterInfo::availablePrinterNames(); }

    QString DefaultQueue() override { return QPrinterInfo::defaultPrinterName(); }

    QueueSheets Sheets(const QString& queue) override {
        const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
        return {info.defaultPageSize(), info.supportedPageSizes()};
    }

    // Without a usable reply the state keeps its initial values and found is not set, so read the
    // other fields only after checking found.
    QueueState State(const QString& queue) override {
        QueueState state;
        char uri[HTTP_MAX_URI];
        // Builds the address with escaping, so a queue name with a blank or a non-ASCII character
        // still gives a valid URI. The host in it is only part of the printer's name; the
        // connection used is the CUPS default one.
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", QueueName(queue).constData());
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const kWanted[] = {"printer-state", "printer-state-reasons",
                                              "printer-state-message", "printer-is-accepting-jobs"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(std::size(kWanted)), nullptr, kWanted);
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees request
        // The IPP success codes end at this one, so replies that ignored or substituted an
        // attribute are accepted too.
        if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
            state.found = true;
            if (ipp_attribute_t* a =
                    ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
                state.accepting = ippGetBoolean(a, 0);
            if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
                state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
            if (ipp_attribute_t* a =
                    ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
                for (int i = 0; i < ippGetCount(a); ++i) {
                    const QString reason = QString::fromUtf8(ippGetString(a, i, nullptr));
                    // "none" is the keyword for a printer with nothing to report; keeping it would
                    // make the list look like a problem.
                    if (reason != QLatin1String("none")) state.reasons << reason;
                }
            if (ipp_attribute_t* a =
                    ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
                state.message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
            // A printer in error keeps its jobs even where the queue itself was not stopped.
            for (const QString& r : std::as_const(state.reasons))
                if (r.endsWith(QLatin1String("-error"))) state.stopped = true;
        }
        ippDelete(response);
        return state;
    }

    int Submit(const QString& queue, const QString& pdfPath, const QString& title,
               const JobOptions& options, QString* error) override {
        // The entries point into the caller's options without copying the text, so options must
        // stay unchanged until the call below returns.
        std::vector<cups_option_t> list;
        list.reserve(options.size());
        for (const auto& [name, value] : options)
            list.push_back(
                {const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
        // CUPS answers with the job's number, or 0 on failure; the error text is fetched at once,
        // before another CUPS call can replace it.
        const int job = cupsPrintFile2(
            CUPS_HTTP_DEFAULT, QueueName(queue).constData(), pdfPath.toLocal8Bit().constData(),
            title.toUtf8().constData(), int(list.size()), list.empty() ? nullptr : list.data());
        if (job == 0 && error) *error = QString::fromUtf8(cupsLastErrorString());
        return job;
    }
};

// Both may be null: Printing then falls back to CUPS, and ProposedQueue goes without a remembered
// queue.
PrintSystem* fake = nullptr;
QueueMemory* memory = nullptr;

// The widest roll a slip prints on, in mm.
constexpr double kRollWidth = 80;

// Whether a queue's sheets suit a paper.
bool Fits(const QueueSheets& queue, PaperKind paper) {
    if (!queue.defaultSheet.isValid()) return false;
    // The default sheet alone decides what counts as a roll: 58 mm or 80 mm wide is one, A4 with
    // its 210 mm is not, even if the queue also lists narrow sheets.
    const bool roll = queue.defaultSheet.size(QPageSize::Millimeter).width() <= kRollWidth;
    if (paper == PaperKind::Slip) return roll;
    if (roll) return false;
    // Compared by size, so an A4 sheet under a driver's own name counts as well.
    const QPageSize a4(QPageSize::A4);
    for (const QPageSize& sheet : queue.sheets)
        if (sheet.isEquivalentTo(a4)) return true;
    return false;
}

}  // namespace

PrintSystem& Printing() {
    static CupsPrintSystem cups;
    return fake ? *fake : cups;
}

void SetPrintSystem(PrintSystem* system) { fake = system; }

PaperKind PaperKindOf(const Page& page) {
    // Width is tested before orientation, so a short slip of 80 x 50 mm stays a slip. Anything
    // wider is treated as A4, turned when it is wider than long: 297 x 210 mm gives A4Landscape.
    if (page.width <= kRollWidth) return PaperKind::Slip;
    return page.width > page.height ? PaperKind::A4Landscape : PaperKind::A4;
}

QueueMemory* Memory() { return memory; }

void SetQueueMemory(QueueMemory* m) { memory = m; }

QString ProposedQueue(PaperKind paper) {
    PrintSystem& system = Printing();
    const QStringList queues = system.Queues();
    if (memory) {
        // A remembered queue wins without a look at its sheets, but only while it is still listed;
        // a removed one falls through to the search.
        const QString last = memory->Remembered(paper);
        if (!last.isEmpty() && queues.contains(last)) return last;
    }
    const QString standard = system.DefaultQueue();
    QStringList candidates = queues;
    // Moves the default queue to the front so that it wins among several that fit. A default that
    // is not in the list is not added.
    if (candidates.removeAll(standard) > 0) candidates.prepend(standard);
    for (const QString& queue : std::as_const(candidates))
        if (Fits(system.Sheets(queue), paper)) return queue;
    // No queue fits: the default is proposed all the same, so the result may not suit the paper
    // and may be empty.
    return standard;
}

JobOptions JobOptionsOf(QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    JobOptions options;
    options.emplace_back("media", layout.pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        // Collation matters only with several copies: three collated copies give copies=3 and
        // Collate=True, a single copy gives neither.
        if (printer.collateCopies()) options.emplace_back("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
        case QPrinter::DuplexNone:
            options.emplace_back("sides", "one-sided");
            break;
        case QPrinter::DuplexAuto:
            // Automatic duplex follows the orientation, so that the back reads the same way up as
            // the front; an explicit choice of edge is passed on as it is.
            options.emplace_back("sides",
                                 portrait ? "two-sided-long-edge" : "two-sided-short-edge");
            break;
        case QPrinter::DuplexLongSide:
            options.emplace_back("sides", "two-sided-long-edge");
            break;
        case QPrinter::DuplexShortSide:
            options.emplace_back("sides", "two-sided-short-edge");
            break;
    }
    if (!portrait) options.emplace_back("landscape", "");
    const QStringList dialog = printer.printEngine()->property(kCupsOptions).toStringList();
    // Takes the list in pairs and drops a last name without a value. A name already added above is
    // appended again, not replaced.
    for (qsizetype i = 0; i + 1 < dialog.size(); i += 2)
        options.emplace_back(dialog[i].toUtf8(), dialog[i + 1].toUtf8());
    return options;
}

bool PrintsToFile(const QPrinter& printer) { return !printer.outputFileName().isEmpty(); }

bool Print(const Pages& pages, QPrinter& printer, int from, int to, QString* error) {
    const QPageLayout chosen = printer.pageLayout();
    // Margins are dropped because pages are painted from the paper's corner at real size. This is
    // a new layout; the printer keeps its own.
    const QPageLayout sheet(chosen.pageSize(), chosen.orientation(), QMarginsF(0, 0, 0, 0));
    if (PrintsToFile(printer)) {
        // The range is clamped in WritePdf: of five pages, 4 to 9 writes pages 4 and 5.
        if (WritePdf(pages, printer.outputFileName(), sheet, from, to)) return true;
        if (error) *error = QStringLiteral("cannot write %1").arg(printer.outputFileName());
        return false;
    }
    // The directory and the PDF in it are deleted on return, so Submit must have handed the file
    // over by then.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    if (!dir.isValid() || !WritePdf(pages, pdf, sheet, from, to)) {
        if (error) *error = QStringLiteral("cannot write the document to print");
        return false;
    }
    return Printing().Submit(printer.printerName(), pdf, pages.caption, JobOptionsOf(printer),
                             error) > 0;
}

}  // namespace report
