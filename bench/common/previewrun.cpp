/*
 * Opens a report's preview, handles events until its page widget is painted, and closes it,
 * sampling the process's memory around that. MeasurePreview runs ShowFirstPage and then
 * ClosePreview between its samples. A caller that uses ShowFirstPage alone gets back an open
 * preview to pass to ClosePreview, which returns once the preview is destroyed.
 */
#include "common/previewrun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPointer>
#include <stdexcept>

#include "common/house.h"
#include "platform/report/mypreview.h"
#include "platform/report/preview.h"
#include "platform/report/reportform.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace benchsupport {

namespace {

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        // False lets the event go on to the widget, so the page still paints.
        return false;
    }
};

bool ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Resident memory that no file backs, from /proc/self/statm (resident less shared pages).
double AnonymousMegabytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> pages = f.readAll().simplified().split(' ');
    if (pages.size() < 3) return 0;
    // At 4,096 bytes a page, 5,000 resident and 1,000 shared pages give 15.625.
    return double(pages[1].toLongLong() - pages[2].toLongLong()) * 4096 / (1024 * 1024);
}

double HeapMegabytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    // Blocks that malloc maps separately are counted in hblkhd, not in uordblks.
    return double(m.uordblks + m.hblkhd) / (1024 * 1024);
#else
    return 0;
#endif
}

}  // namespace

TMoraPreview* ShowFirstPage(report::ReportForm& form) {
    TMoraPreview* w = form.Preview();
    PaintWatch watch;
    QWidget* page = w->Preview()->widget();
    page->installEventFilter(&watch);
    QElapsedTimer waited;
    waited.start();
    // The paint is over when the events that carried it have been handled.
    while (!watch.painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (waited.elapsed() > 60000) throw std::runtime_error("the preview painted no page");
    }
    page->removeEventFilter(&watch);
    return w;
}

void ClosePreview(TMoraPreview* preview) {
    // Turns null when the preview is destroyed, which ends the loop below; deferred deletions are
    // sent there by name because processEvents can leave them pending.
    QPointer<TMoraPreview> w(preview);
    w->close();
    while (w) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

PreviewMemory MeasurePreview(report::ReportForm& form) {
    PreviewMemory m;
    QCoreApplication::processEvents();
    m.residentBefore = ResidentMegabytes();
    m.anonymousBefore = AnonymousMegabytes();
    m.heapBefore = HeapMegabytes();
    // Comes before the timer starts, so the reset is not part of the first page's time.
    const bool reset = ResetPeak();
    QElapsedTimer t;
    t.start();
    TMoraPreview* w = ShowFirstPage(form);
    m.firstPageMs = double(t.nsecsElapsed()) / 1e6;
    m.pages = w->Preview()->PageCount();
    m.heapOpen = HeapMegabytes();
    ClosePreview(w);
    m.residentAfter = ResidentMegabytes();
    m.anonymousAfter = AnonymousMegabytes();
    m.heapAfter = HeapMegabytes();
    // Without a reset the peak could stem from earlier work, so 0 is stored.
    m.residentPeak = reset ? PeakResidentMegabytes() : 0;
    return m;
}

}  // namespace benchsupport
