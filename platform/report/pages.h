// Laid-out report pages: positioned texts, lines and frames in millimetres, ready to paint.
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace report {

enum class Align { Left, Center, Right };
enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot };

// The height of one line of text at a font size, in mm (the font's size and some leading).
inline double LineHeight(double points) { return points * 25.4 / 72.0 * 1.25; }

// One thing on a page. Positions are millimetres from the paper's top-left corner.
struct PageItem {
    enum Kind { Text, Line, Frame };
    Kind kind = Text;
    QString name;          // the layout item it came from ("QRLabel2"), empty for none
    QRectF rect;           // a text's box; a line from its top-left to its bottom-right corner
    QString text;          // lines separated by '\n', one LineHeight(fontSize) apart
    double fontSize = 9;   // points
    bool clipped = false;  // the text is wider than its box and is cut at the box's edge
    bool bold = false;
    Align align = Align::Left;
    LineStyle style = LineStyle::Solid;
    double pen = 0.2;  // line width in mm
};

struct Page {
    double width = 210;   // mm
    double height = 297;  // mm
    std::vector<PageItem> items;
};

// The pages of one run of a report. A plain value: copies are independent of the report,
// its dataset and each other.
struct Pages {
    QString caption;  // the report's caption, used as the print job's name
    std::vector<Page> pages;
    int Count() const { return int(pages.size()); }
};

}  // namespace report
