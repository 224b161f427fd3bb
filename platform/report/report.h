// A report: page setup and bands of labels, data fields, expressions, system data and shapes,
// read from a layout file and laid out into pages from a dataset's visible rows.
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#include "platform/report/pages.h"

namespace db {
class Dataset;
}

namespace report {

// A layout that cannot be read or laid out (unknown keyword, missing field, bad expression).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

enum class BandKind { PageHeader, Title, ColumnHeader, Detail, GroupFooter, Summary, PageFooter };

// What a text wider than its box does: it is cut at the box's edge (Clip), set in a smaller
// font down to the item's minimum size (Shrink), or broken onto more lines, the band growing
// with it and the items below moving down (Wrap).
enum class Fit { Clip, Shrink, Wrap };

// One element of a band. Positions and sizes are millimetres from the band's top-left corner.
struct Item {
    enum Kind {
        Label,   // fixed text, which code may change by the item's name
        Field,   // a field of the current detail row
        Expr,    // an expression: sums and counts over the detail rows, texts, fields
        System,  // page number, page count, print time or print date
        HLine,
        VLine,
        Frame,
    };
    Kind kind = Label;
    QString name;
    double left = 0;
    double top = 0;
    double width = -1;   // < 0: up to the band's right edge
    double height = -1;  // < 0: one line of the font (texts), 0 (lines)
    double fontSize = 9;
    bool bold = false;
    Align align = Align::Left;
    QString text;    // Label: the text; Field, Expr, System: a text put before the value
    QString field;   // Field: the field's name
    QString expr;    // Expr: the expression
    QString data;    // System: "pagenumber", "pagecount", "printtime" or "printdate"
    QString format;  // "0.00" for money, or a date format such as "yy-mm-dd hh:nn"
    Fit fit = Fit::Clip;
    double minSize = 6;  // Shrink: the smallest font size (points)
    LineStyle style = LineStyle::Solid;
    double pen = 0.2;
};

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0;
    QString groupKey;  // GroupFooter: the field whose change ends a group
    std::vector<Item> items;
};

struct PageSetup {
    double width = 210;   // mm; A4 portrait by default
    double length = 297;  // mm
    // When perRow > 0 the length is perRow x (number of detail rows) + baseLength.
    double perRow = 0;
    double baseLength = 0;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;
    // A slip on a roll: its page grows by what its bands grow (wrapped texts), so that a
    // longer text never pushes the last lines off the slip.
    bool grow = false;
};

class Report {
public:
    // Reads a layout; throws Error naming the source and the line at fault.
    static Report FromText(const QString& text, const QString& source = {});
    // Reads a layout file: a Qt resource (":/reports/xfdjreport.rpt") or a file on disk.
    static Report FromFile(const QString& path);

    QString name;
    QString caption;
    PageSetup page;
    std::vector<Band> bands;

    // The dataset whose visible rows the detail band walks; none prints no detail rows.
    // The report reads the rows without moving the dataset's current row.
    void SetDataSet(db::Dataset* ds) { dataset_ = ds; }
    db::Dataset* DataSet() const { return dataset_; }

    // A fixed paper size in millimetres; drops a length computed from the rows. A page that
    // grows (grow=yes) still grows from this length.
    void SetPageSize(double width, double length);

    // The item of that name in any band; throws Error when there is none.
    Item& ItemByName(const QString& itemName);
    // Sets the text of a label by its name ("QRLabel2").
    void SetLabel(const QString& itemName, const QString& text);
    QString LabelText(const QString& itemName) const;

    // The page length this run will use (computed from the rows where the layout says so).
    double PageLength() const;

    // Lays the report out from the dataset's visible rows.
    Pages Prepare() const;

private:
    const Item* FindItem(const QString& itemName) const;
    db::Dataset* dataset_ = nullptr;
};

}  // namespace report
