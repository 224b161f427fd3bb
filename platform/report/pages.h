// Laid-out report pages: positioned texts, lines and frames in millimetres, ready to paint.
#pragma once

#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace report {

enum class Align : std::uint8_t { Left, Center, Right };
enum class LineStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };

// The name of the layout item a page item came from. The names are few (those of the layouts)
// and repeat on every row of a list, so each is kept once for the program's run and a page
// item holds only a pointer to it.
class ItemName {
public:
    ItemName();  // no name
    // The one kept copy of the name.
    explicit ItemName(const QString& name);

    const QString& Text() const { return *name_; }
    operator const QString&() const { return *name_; }
    bool isEmpty() const { return name_->isEmpty(); }
    std::string toStdString() const { return name_->toStdString(); }

    friend bool operator==(const ItemName& a, const QString& b) { return *a.name_ == b; }
    friend bool operator==(const ItemName& a, const ItemName& b) { return a.name_ == b.name_; }

private:
    const QString* name_;
};

// The height of one line of text at a font size, in mm (the font's size and some leading).
inline double LineHeight(double points) { return points * 25.4 / 72.0 * 1.25; }

// One thing on a page. Positions are millimetres from the paper's top-left corner.
// A list prints one item per cell, so an item is kept small: its name is shared with every
// item of the same layout item, and equal texts of one run share one string.
struct PageItem {
    enum Kind : std::uint8_t { Text, Line, Frame };
    Kind kind = Text;
    bool clipped = false;  // the text is wider than its box and is cut at the box's edge
    bool bold = false;
    Align align = Align::Left;
    LineStyle style = LineStyle::Solid;
    ItemName name;        // the layout item it came from ("QRLabel2"), empty for none
    QRectF rect;          // a text's box; a line from its top-left to its bottom-right corner
    QString text;         // lines separated by '\n', one LineHeight(fontSize) apart
    double fontSize = 9;  // points
    double pen = 0.2;     // line width in mm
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

// One run's pages as the report form and its preview share them: never changed once laid
// out, so the preview shows and prints them without a copy, and they are freed with the last
// holder (the preview, when it closes).
using PageSet = std::shared_ptr<const Pages>;

}  // namespace report
