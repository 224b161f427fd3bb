// Printing on the machine's print queues (CUPS): the state of a queue, the queue the print
// dialog proposes for a report's paper, and report pages handed to a queue as one PDF job on
// the sheet and with the options the print dialog set. The print system and the memory of
// the queues chosen sit behind small interfaces, so that tests put fakes in their place.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>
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

// The sheets a queue prints on.
struct QueueSheets {
    QPageSize defaultSheet;   // the sheet it is set to (a roll's width and usual length)
    QList<QPageSize> sheets;  // every sheet it lists
};

// Job options as the print system takes them: ("media", "Custom.58x112mm").
using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // True while the print service answers (its scheduler runs). Without it no queue is
    // listed, even where queues are set up.
    virtual bool Running() = 0;
    // The queues the operator may print on, and the system's default among them (empty for
    // none).
    virtual QStringList Queues() = 0;
    virtual QString DefaultQueue() = 0;
    virtual QueueSheets Sheets(const QString& queue) = 0;
    virtual QueueState State(const QString& queue) = 0;
    // Hands a PDF file to a queue as one job. Returns the job's number, or 0 when no job was
    // created, with the system's reason in *error.
    virtual int Submit(const QString& queue, const QString& pdfPath, const QString& title,
                       const JobOptions& options, QString* error) = 0;
};

// The print system in use: the machine's, unless a test put its own in place.
PrintSystem& Printing();
void SetPrintSystem(PrintSystem* system);  // nullptr: the machine's again

// The papers of the reports, as the choice of a queue tells them apart.
enum class PaperKind { Slip, A4, A4Landscape };

// A page no wider than a roll (80 mm) is a slip; a page wider than long is a landscape list.
PaperKind PaperKindOf(const Page& page);

// Keeps, between runs, the queue last confirmed in the print dialog for each paper.
class QueueMemory {
public:
    virtual ~QueueMemory() = default;
    virtual QString Remembered(PaperKind paper) = 0;  // empty: none
    virtual void Remember(PaperKind paper, const QString& queue) = 0;
};

// The memory in use; nullptr (nothing kept) unless the program or a test set one.
QueueMemory* Memory();
void SetQueueMemory(QueueMemory* memory);

// The queue the print dialog proposes for a paper: the one last confirmed for it, while the
// system still lists it; else one whose default sheet fits the paper, the default queue
// first (for a slip a roll no wider than 80 mm, for a list a queue that is no roll and takes
// A4); else the default queue.
QString ProposedQueue(PaperKind paper);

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
