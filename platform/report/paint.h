// Painting laid-out report pages on any painter: the preview, a printer or a PDF file; and
// the measures of the reports' font that the layout fits its texts with.
#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/report/pages.h"

class QPainter;

namespace report {

// Paints one page into the target rectangle (device coordinates), which stands for the
// whole sheet of paper; the page's millimetres are scaled to it. Paints no background.
void PaintPage(QPainter& painter, const Page& page, const QRectF& target);

// The page's own paper, no margins: its size in millimetres, portrait; a page wider than
// long is its size turned, landscape (A4 landscape is A4 turned, as printers take it).
QPageLayout SheetOf(const Page& page);

// Writes pages from..to (1-based, inclusive, clamped to the pages there are) to a PDF file,
// one sheet of the given layout each, every page at its real size from the sheet's top-left
// corner. A custom sheet keeps its exact size in the file (58 mm stays 58 mm, not the 164
// whole points of 57.86 mm). Returns false when the file could not be written or no page
// is in the range.
bool WritePdf(const Pages& pages, const QString& path, const QPageLayout& sheet, int from = 1,
              int to = -1);
// All pages on their own paper.
bool WritePdf(const Pages& pages, const QString& path);

// The font family the reports use: the installed Chinese font where there is one.
QString FontFamily();

// Measures of a text in the reports' font at a size in points, in mm, as painting sets it.
double TextWidth(const QString& text, double points, bool bold);
double TextAscent(double points, bool bold);
// Breaks a text into lines no wider than width mm: between words where it can, inside a
// word too long for a line anywhere (Chinese text breaks between any two characters).
QStringList WrapText(const QString& text, double points, bool bold, double width);

}  // namespace report
