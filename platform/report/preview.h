// The preview control: shows one laid-out report page at a time, zoomed, in a scroll area.
#pragma once

#include <QScrollArea>

#include "platform/report/pages.h"

namespace report {

class PreviewView : public QScrollArea {
    Q_OBJECT
public:
    // The smallest zoom (percent) that still shows a page, and the largest.
    static constexpr double kMinZoom = 2;
    static constexpr double kMaxZoom = 1000;

    explicit PreviewView(QWidget* parent = nullptr);

    // Holds the page set (none: no pages) and shows its first page.
    void SetPages(PageSet pages);
    const Pages& GetPages() const { return *pages_; }
    const PageSet& SharedPages() const { return pages_; }

    int PageCount() const { return pages_->Count(); }
    int PageNumber() const { return pages_->Count() ? page_ + 1 : 0; }  // 1-based
    // Clamped to the pages there are.
    void SetPageNumber(int n);

    double Zoom() const { return zoom_; }  // percent; 100 is the paper's real size
    // Clamped to kMinZoom..kMaxZoom.
    void SetZoom(double percent);
    // The zoom at which the whole page, or the page's width, fits the visible area.
    double FitPageZoom() const;
    double FitWidthZoom() const;
    // Screen pixels per millimetre at the current zoom.
    double PixelsPerMm() const;

signals:
    void PageChanged(int pageNumber);
    void ZoomChanged(double percent);

private:
    class Canvas;
    void Relayout();
    const Page* CurrentPage() const;

    PageSet pages_;  // never null
    int page_ = 0;
    double zoom_ = 100;
    Canvas* canvas_;
};

}  // namespace report
