// Report expressions: texts, numbers, fields, sum() and count() over detail rows, joined by +.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {
class Dataset;
}

namespace report {

// The rows an expression sees: a dataset's visible rows, read where they are, or a table of
// values; the range of rows its sums and counts run over, and the current row its field
// references read.
struct ExprScope {
    const std::vector<QString>* columns = nullptr;
    const db::Dataset* dataset = nullptr;  // when set, the rows
    const std::vector<std::vector<QVariant>>* rows = nullptr;
    int from = 0;      // first row of the sums and counts
    int to = 0;        // one past the last
    int current = -1;  // row read by [field]; -1 for none
};

// A parsed expression. Grammar:
//   expr := term ('+' term)*
//   term := 'text' | number | [field] | sum([field]) | count() | count(*) | count([field])
//          | '(' expr ')'
// '+' adds two numbers and otherwise joins texts (a number formatted as the item says).
class Expr {
public:
    // Throws report::Error with the position of a syntax error.
    static Expr Parse(const QString& text);
    Expr();
    ~Expr();
    Expr(Expr&&) noexcept;
    Expr& operator=(Expr&&) noexcept;

    // The fields the expression names, to check them against the dataset.
    std::vector<QString> Fields() const;

    // The expression's text: a number formatted with the format ("0.00", or empty for the
    // shortest form), numbers in a join formatted the same way.
    QString Text(const ExprScope& scope, const QString& format) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

// Formats a value for a report: "0.00" rounds money to cents; a date format
// ("yyyy-mm-dd hh:nn:ss", "yy-mm-dd hh:nn", "yyyy-mm-dd") formats dates and times stored as
// text; without a format a number gets its shortest form and a text stays as it is.
QString FormatValue(const QVariant& value, const QString& format);

// True for the formats FormatValue knows.
bool IsKnownFormat(const QString& format);

}  // namespace report
