#include "platform/report/paint.h"

#include <QFontDatabase>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

// Painting works in hundredths of a millimetre, so that fonts and pens keep their sizes
// whatever the device's resolution.
constexpr double kUnits = 100;

Qt::PenStyle PenStyleOf(LineStyle s) {
    switch (s) {
        case LineStyle::Dash:
            return Qt::DashLine;
        case LineStyle::Dot:
            return Qt::DotLine;
        case LineStyle::DashDot:
            return Qt::DashDotLine;
        case LineStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case LineStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

QRectF Units(const QRectF& mm) {
    return QRectF(mm.x() * kUnits, mm.y() * kUnits, mm.width() * kUnits, mm.height() * kUnits);
}

}  // namespace

QString FontFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* f : {"WenQuanYi Micro Hei", "SimSun", "宋体", "Microsoft YaHei"})
            if (installed.contains(QString::fromUtf8(f))) return QString::fromUtf8(f);
        return QFont().family();
    }();
    return family;
}

void PaintPage(QPainter& painter, const Page& page, const QRectF& target) {
    if (page.width <= 0 || page.height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(target.topLeft());
    painter.scale(target.width() / (page.width * kUnits), target.height() / (page.height * kUnits));
    painter.setClipRect(QRectF(0, 0, page.width * kUnits, page.height * kUnits));
    QFont font(FontFamily());
    for (const PageItem& it : page.items) {
        switch (it.kind) {
            case PageItem::Text: {
                font.setPixelSize(std::max(1, qRound(it.fontSize * 25.4 / 72.0 * kUnits)));
                font.setBold(it.bold);
                painter.setFont(font);
                painter.setPen(Qt::black);
                int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
                flags |= it.align == Align::Center  ? Qt::AlignHCenter
                         : it.align == Align::Right ? Qt::AlignRight
                                                    : Qt::AlignLeft;
                painter.drawText(Units(it.rect), flags, it.text);
                break;
            }
            case PageItem::Line:
            case PageItem::Frame: {
                QPen pen(Qt::black, it.pen * kUnits, PenStyleOf(it.style));
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                const QRectF r = Units(it.rect);
                if (it.kind == PageItem::Line)
                    painter.drawLine(r.topLeft(), r.bottomRight());
                else
                    painter.drawRect(r);
                break;
            }
        }
    }
    painter.restore();
}

void SetPaperSize(QPagedPaintDevice& device, const Page& page) {
    device.setPageSize(QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(),
                                 QPageSize::ExactMatch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

// Paints the pages in [from, to) on a device the painter has begun, one sheet each, at
// their real size from the sheet's top-left corner.
void PaintRange(QPainter& painter, QPagedPaintDevice& device, const Pages& pages, int from, int to,
                double dpi) {
    for (int i = from; i < to; ++i) {
        const Page& page = pages.pages[i];
        if (i > from) device.newPage();
        PaintPage(painter, page, QRectF(0, 0, page.width * dpi / 25.4, page.height * dpi / 25.4));
    }
}

}  // namespace

bool PrintPages(const Pages& pages, QPrinter& printer, int from, int to) {
    if (to < 0 || to > pages.Count()) to = pages.Count();
    from = std::max(from, 1);
    if (from > to) return false;
    printer.setFullPage(true);
    printer.setDocName(pages.caption);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    PaintRange(painter, printer, pages, from - 1, to, printer.resolution());
    return painter.end();
}

bool WritePdf(const Pages& pages, const QString& path) {
    if (pages.Count() == 0) return false;
    QPdfWriter writer(path);
    writer.setTitle(pages.caption);
    writer.setResolution(600);
    SetPaperSize(writer, pages.pages.front());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    PaintRange(painter, writer, pages, 0, pages.Count(), writer.resolution());
    return painter.end();
}

}  // namespace report
