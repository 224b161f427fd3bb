// Benchmark helper: a report form's preview opened as "打印" opens it, shown until its first
// page is painted, closed again; and the process's memory around one such preview.
#pragma once

class TMoraPreview;
namespace report {
class ReportForm;
}

namespace benchsupport {

// Previews the form (its report laid out from its dataset as it stands) and handles the
// events until the preview has painted its first page.
TMoraPreview* ShowFirstPage(report::ReportForm& form);

// Closes the preview as the operator does and lets it free itself.
void ClosePreview(TMoraPreview* preview);

// Megabytes, and the time from the preview's start to its first page painted.
struct PreviewMemory {
    int pages = 0;
    double residentBefore = 0;   // resident memory just before the preview
    double residentPeak = 0;     // the process's peak from then until the preview closed
    double residentAfter = 0;    // resident memory once the preview has gone
    double anonymousBefore = 0;  // of it, what no file backs (the heap; not code and fonts)
    double anonymousAfter = 0;
    double heapBefore = 0;  // the allocator's bytes in use, at the same three moments
    double heapOpen = 0;
    double heapAfter = 0;
    double firstPageMs = 0;
};

// One preview of the form, shown and closed, with the process's memory around it. The peak
// is the kernel's high-water mark, reset first (0 where the system does not allow it).
PreviewMemory MeasurePreview(report::ReportForm& form);

}  // namespace benchsupport
