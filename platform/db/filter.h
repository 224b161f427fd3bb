// Client-side filter expressions of datasets: parsed once into a tree, evaluated per row.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

class FilterExpr {
public:
    virtual ~FilterExpr() = default;
    // field(name) returns the row's value of the named field; throws Error for an unknown one.
    virtual bool Eval(const std::function<QVariant(const QString&)>& field) const = 0;
};

// Parses "[名称] like '*x*' and ([状态]='可用' or [数量]>=3)". Supported: = <> < > <= >=,
// like, is [not] null, and, or, not, parentheses. Throws Error on malformed text.
std::unique_ptr<FilterExpr> ParseFilter(const QString& text);

// A quoted filter literal: apostrophes doubled.
QString FilterQuote(const QString& text);
// "[field] like '*text*'" with the text quoted: a contains-search for typed text.
QString FilterContains(const QString& field, const QString& text);
// "[field]='text'": an equality filter for a choice from a fixed list.
QString FilterEquals(const QString& field, const QString& text);

// "[field]>='from' and [field]<='to'": a date-time column within a window, both bounds
// inclusive, each bound written in the stored shape ("yyyy-MM-dd hh:mm:ss").
QString FilterWithin(const QString& field, const QDateTime& from, const QDateTime& to);

// Compares two stored values as the database would: numbers numerically, text without
// regard to case. Returns <0, 0, >0.
int CompareValues(const QVariant& a, const QVariant& b);

}  // namespace db
