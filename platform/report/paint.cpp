#include "platform/report/paint.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <map>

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

int PixelSize(double points) { return std::max(1, qRound(points * 25.4 / 72.0 * kUnits)); }

// The reports' font at a size in points, sized in painting units. Unhinted, so that the
// measures the layout takes hold on every device.
QFont ReportFont(double points, bool bold) {
    QFont font(FontFamily());
    font.setPixelSize(PixelSize(points));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PaintText(QPainter& painter, const PageItem& it) {
    painter.setFont(ReportFont(it.fontSize, it.bold));
    painter.setPen(Qt::black);
    const QRectF box = Units(it.rect);
    const double pitch = LineHeight(it.fontSize) * kUnits;
    int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    // A cut text shows its beginning, whatever its alignment.
    flags |= it.clipped || it.align == Align::Left ? Qt::AlignLeft
             : it.align == Align::Center           ? Qt::AlignHCenter
                                                   : Qt::AlignRight;
    painter.save();
    if (it.clipped)
        painter.setClipRect(
            QRectF(box.left(), box.top() - pitch, box.width(), box.height() + 2 * pitch),
            Qt::IntersectClip);
    const QStringList lines = it.text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(box.left(), box.top() + i * pitch, box.width(), pitch), flags,
                         lines[i]);
    painter.restore();
}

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

// Qt's PDF writer gives every sheet a box of whole points, "/MediaBox [0 0 164.000000
// 317.000000]" for 58 x 112 mm, and paints from its top edge down. This writes the sheet's
// exact size into each such box instead, keeping the top edge where the painting starts
// (the box reaches below 0 by what rounding took off). The new box is never longer than the
// old one and is padded with blanks to its length, so every offset in the file stays true.
bool SetExactSheetSize(const QString& path, const QPageLayout& sheet) {
    const QPageSize& size = sheet.pageSize();
    if (size.id() != QPageSize::Custom) return true;  // a named size has its own points
    QSizeF exact = size.definitionUnits() == QPageSize::Millimeter
                       ? size.definitionSize() * (72.0 / 25.4)
                       : size.size(QPageSize::Point);
    if (sheet.orientation() == QPageLayout::Landscape) exact.transpose();
    const QSize whole = sheet.fullRectPoints().size();
    if (qAbs(exact.width() - whole.width()) < 1e-4 && qAbs(exact.height() - whole.height()) < 1e-4)
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray pdf = f.readAll();
    const QByteArray old = "/MediaBox [0 0 " + QByteArray::number(whole.width()) + ".000000 " +
                           QByteArray::number(whole.height()) + ".000000]";
    QByteArray box = "/MediaBox [0 " + QByteArray::number(whole.height() - exact.height(), 'f', 4) +
                     ' ' + QByteArray::number(exact.width(), 'f', 4) + ' ' +
                     QByteArray::number(whole.height()) + ']';
    if (box.size() > old.size()) return true;
    box.insert(box.size() - 1, QByteArray(old.size() - box.size(), ' '));
    for (qsizetype at = pdf.indexOf(old); at >= 0; at = pdf.indexOf(old, at + old.size())) {
        f.seek(at);
        if (f.write(box) != box.size()) return false;
    }
    return f.flush();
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

namespace {

// The measures of the reports' font at one size, kept: a list measures every text of every row.
const QFontMetricsF& Metrics(double points, bool bold) {
    static std::map<std::pair<int, bool>, QFontMetricsF> kept;
    const auto key = std::make_pair(PixelSize(points), bold);
    auto it = kept.find(key);
    if (it == kept.end()) it = kept.emplace(key, QFontMetricsF(ReportFont(points, bold))).first;
    return it->second;
}

}  // namespace

double TextWidth(const QString& text, double points, bool bold) {
    return Metrics(points, bold).horizontalAdvance(text) / kUnits;
}

double TextAscent(double points, bool bold) { return Metrics(points, bold).ascent() / kUnits; }

QStringList WrapText(const QString& text, double points, bool bold, double width) {
    const QFontMetricsF& metrics = Metrics(points, bold);
    const double room = width * kUnits;
    const auto widthOf = [&](qsizetype from, qsizetype to) {
        qsizetype end = to;
        while (end > from && text[end - 1].isSpace()) --end;  // a blank at a break hangs
        return metrics.horizontalAdvance(text.mid(from, end - from));
    };
    // Where a line may end: after any character (never inside one), and the places the
    // Unicode line-breaking rules allow (between words, between Chinese characters, not
    // before a closing mark such as "，").
    std::vector<qsizetype> characters;
    std::vector<bool> opportunity(text.size() + 1, false);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        characters.push_back(at);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary())
        opportunity[at] = true;
    for (qsizetype at = 1; at < text.size(); ++at)  // after a blank (the finder leaves these)
        if (text[at - 1].isSpace() && !text[at].isSpace()) opportunity[at] = true;

    QStringList lines;
    qsizetype start = 0;
    size_t next = 0;  // the first character ending after start
    while (start < text.size()) {
        while (start < text.size() && text[start].isSpace()) ++start;
        while (next < characters.size() && characters[next] <= start) ++next;
        if (next == characters.size()) break;
        // The longest run of whole characters that fits, at least one.
        size_t last = next;
        while (last + 1 < characters.size() && widthOf(start, characters[last + 1]) <= room) ++last;
        qsizetype end = characters[last];
        if (end < text.size()) {
            // Ends the line where the rules allow a break, unless the word after that break
            // would not fit a line of its own either: a long number or code is broken where
            // it reaches the edge.
            qsizetype at = end;
            while (at > start && !opportunity[at]) --at;
            qsizetype wordEnd = end + 1;
            while (wordEnd < text.size() && !opportunity[wordEnd]) ++wordEnd;
            if (at > start && widthOf(at, wordEnd) <= room) end = at;
        }
        lines << text.mid(start, end - start).trimmed();
        start = end;
    }
    if (lines.isEmpty()) lines << QString();
    return lines;
}

void PaintPage(QPainter& painter, const Page& page, const QRectF& target) {
    if (page.width <= 0 || page.height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(target.topLeft());
    painter.scale(target.width() / (page.width * kUnits), target.height() / (page.height * kUnits));
    painter.setClipRect(QRectF(0, 0, page.width * kUnits, page.height * kUnits));
    for (const PageItem& it : page.items) {
        switch (it.kind) {
            case PageItem::Text:
                PaintText(painter, it);
                break;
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

QPageLayout SheetOf(const Page& page) {
    const bool landscape = page.width > page.height;
    const QSizeF size = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool WritePdf(const Pages& pages, const QString& path, const QPageLayout& sheet, int from, int to) {
    if (to < 0 || to > pages.Count()) to = pages.Count();
    from = std::max(from, 1);
    if (from > to) return false;
    {
        QPdfWriter writer(path);
        writer.setTitle(pages.caption);
        writer.setCreator(QStringLiteral("zorvms"));
        writer.setResolution(600);
        QPageLayout layout = sheet;
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        PaintRange(painter, writer, pages, from - 1, to, writer.resolution());
        if (!painter.end()) return false;
    }
    return SetExactSheetSize(path, sheet);
}

bool WritePdf(const Pages& pages, const QString& path) {
    if (pages.Count() == 0) return false;
    return WritePdf(pages, path, SheetOf(pages.pages.front()));
}

}  // namespace report
