// Painting laid-out report pages on any painter: the preview, a printer or a PDF file.
#pragma once

#include <QRectF>
#include <QString>

#include "platform/report/pages.h"

class QPainter;
class QPrinter;
class QPagedPaintDevice;

namespace report {

// Paints one page into the target rectangle (device coordinates), which stands for the
// whole sheet of paper; the page's millimetres are scaled to it. Paints no background.
void PaintPage(QPainter& painter, const Page& page, const QRectF& target);

// Gives the device the pages' paper size (custom sizes in millimetres), no margins.
void SetPaperSize(QPagedPaintDevice& device, const Page& page);

// Prints pages from..to (1-based, inclusive, clamped to the pages there are) on a printer
// already set up, on the sheet it is set to (see SetPaperSize). Returns false when the
// printer could not start.
bool PrintPages(const Pages& pages, QPrinter& printer, int from = 1, int to = -1);

// Writes the pages to a PDF file. Returns false when the file could not be written.
bool WritePdf(const Pages& pages, const QString& path);

// The font family the reports use: the installed Chinese font where there is one.
QString FontFamily();

}  // namespace report
