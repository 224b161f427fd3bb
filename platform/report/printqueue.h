// Printing on the machine's print queues (CUPS): the state of a queue, and report pages
// handed to a queue as one PDF job on the sheet and with the options the print dialog set.
// The print system sits behind a small interface, so that tests put a fake in its place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/report/pages.h"

class QPrinter;

namespace report {

struct QueueState {
    bool found = false;      // the print system knows the queue and answered for it
    bool accepting = false;  // the queue takes new jobs
    bool stopped = false;    // the queue holds its jobs: paused, out of paper, printer in error
    QStringList reasons;     // the system's keywords for the state ("paused", "media-empty-error")
    QString message;         // the system's own words for the state ("Out of paper")
};

// Job options as the print system takes them: ("media", "Custom.58x112mm").
using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // The queues the operator may print on.
    virtual QStringList Queues() = 0;
    virtual QueueState State(const QString& queue) = 0;
    // Hands a PDF file to a queue as one job. Returns the job's number, or 0 when no job was
    // created, with the system's reason in *error.
    virtual int Submit(const QString& queue, const QString& pdfPath, const QString& title,
                       const JobOptions& options, QString* error) = 0;
};

// The print system in use: the machine's, unless a test put its own in place.
PrintSystem& Printing();
void SetPrintSystem(PrintSystem* system);  // nullptr: the machine's again

// The options a printer set up in the print dialog asks for: the sheet ("media": the
// queue's own name for a size it lists, else "Custom.58x112mm" in the size's own unit),
// copies, collation, sides, orientation and the options of the dialog's printer properties.
JobOptions JobOptionsOf(QPrinter& printer);

// True when the print dialog chose to print into a PDF file rather than on a queue.
bool PrintsToFile(const QPrinter& printer);

// Prints pages from..to (1-based, inclusive) on the printer the print dialog set up, on its
// sheet without margins, every page at its real size: writes them to a PDF and hands that to
// the printer's queue as one job, or writes the file the dialog chose. Returns false when
// nothing was printed (no job created, file not written); *error gets the reason.
bool Print(const Pages& pages, QPrinter& printer, int from, int to, QString* error);

}  // namespace report
