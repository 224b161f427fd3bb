/*
 * Shows one page of a shared page set on a canvas inside a scroll area. New pages, a new page
 * number or a new zoom all go through Relayout, which sizes the canvas to the zoomed sheet and
 * asks for a repaint; the paint event then reads page and scale back from the view. Signals go out
 * after that, so a receiver already sees the new state.
 */
#include "platform/report/preview.h"

#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include "platform/report/paint.h"

namespace report {

namespace {
constexpr int kGap = 10;  // pixels of grey around the sheet
}

class PreviewView::Canvas : public QWidget {
public:
    explicit Canvas(PreviewView* view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const Page* page = view_->CurrentPage();
        if (!page) return;
        QPainter p(this);
        const double ppm = view_->PixelsPerMm();
        const QRectF sheet(kGap, kGap, page->width * ppm, page->height * ppm);
        // The shadow reaches 3 pixels past the sheet; the + 3 in Relayout and in both fit zooms is
        // the room for it.
        p.fillRect(sheet.translated(3, 3), QColor(90, 90, 90));
        p.fillRect(sheet, Qt::white);
        PaintPage(p, *page, sheet);
    }

private:
    PreviewView* view_;
};

namespace {
// Stands in for a null set, so that pages_ can be dereferenced without a check.
const PageSet& NoPages() {
    static const PageSet none = std::make_shared<const Pages>();
    return none;
}
}  // namespace

PreviewView::PreviewView(QWidget* parent)
    : QScrollArea(parent), pages_(NoPages()), canvas_(new Canvas(this)) {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(canvas_);
    setWidgetResizable(false);
    Relayout();
}

const Page* PreviewView::CurrentPage() const {
    return pages_->Count() ? &pages_->pages[page_] : nullptr;
}

void PreviewView::SetPages(PageSet pages) {
    pages_ = pages ? std::move(pages) : NoPages();
    // Reset before Relayout, as the old index may lie beyond the end of the new set.
    page_ = 0;
    Relayout();
    emit PageChanged(PageNumber());
}

void PreviewView::SetPageNumber(int n) {
    if (!pages_->Count()) return;
    const int p = std::clamp(n, 1, pages_->Count()) - 1;
    if (p == page_) return;
    page_ = p;
    Relayout();
    verticalScrollBar()->setValue(0);
    emit PageChanged(PageNumber());
}

void PreviewView::SetZoom(double percent) {
    const double z = std::clamp(percent, kMinZoom, kMaxZoom);
    // An unchanged zoom emits nothing, so a slot that answers ZoomChanged by setting the same zoom
    // ends here.
    if (qFuzzyCompare(z, zoom_)) return;
    zoom_ = z;
    Relayout();
    emit ZoomChanged(zoom_);
}

double PreviewView::PixelsPerMm() const { return logicalDpiX() / 25.4 * zoom_ / 100.0; }

double PreviewView::FitPageZoom() const {
    const Page* page = CurrentPage();
    if (!page) return zoom_;
    const double base = logicalDpiX() / 25.4;
    const QSize room = viewport()->size() - QSize(2 * kGap + 3, 2 * kGap + 3);
    const double z =
        std::min(room.width() / (page->width * base), room.height() / (page->height * base));
    return std::clamp(z * 100, kMinZoom, kMaxZoom);
}

double PreviewView::FitWidthZoom() const {
    const Page* page = CurrentPage();
    if (!page) return zoom_;
    const double base = logicalDpiX() / 25.4;
    // Leaves room for the vertical scroll bar a page taller than the window will need.
    int room = viewport()->width() - 2 * kGap - 3;
    // A visible bar is already taken off the viewport's width, so only a hidden one is subtracted.
    if (!verticalScrollBar()->isVisible()) room -= verticalScrollBar()->sizeHint().width();
    return std::clamp(room / (page->width * base) * 100, kMinZoom, kMaxZoom);
}

void PreviewView::Relayout() {
    const Page* page = CurrentPage();
    const double ppm = PixelsPerMm();
    // A fitted zoom gives whole pixels up to rounding noise, which must not add a pixel and
    // with it a scroll bar.
    const auto px = [ppm](double mm) { return qCeil(mm * ppm - 0.01) + 2 * kGap + 3; };
    // At 96 dpi and 100 %, a 210 mm width is 793.7 pixels, rounded up to 794, and 817 with the
    // margins and shadow.
    const QSize size = page ? QSize(px(page->width), px(page->height)) : QSize(0, 0);
    canvas_->resize(size);
    // Pages of equal size leave the canvas size as it was, and the resize alone would not repaint
    // it.
    canvas_->update();
}

}  // namespace report
