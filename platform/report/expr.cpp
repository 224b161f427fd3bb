/*
 * Turns an expression's text into a tree once, then evaluates that tree against a scope of rows
 * and renders the result as text. A recursive-descent parser builds the nodes and throws Error at
 * the first character it can't use, so evaluation meets only well-formed trees. Evaluation passes
 * QVariants upward, and their type decides whether + adds or joins. Column names are looked up at
 * evaluation, not while parsing, which is why the tree can list its fields for an earlier check.
 * Number, money and date formatting is shared by expressions and by callers that format a plain
 * value.
 */
#include "platform/report/expr.h"

#include <QDateTime>

#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/value.h"
#include "platform/report/report.h"

namespace report {

// Each node owns its children, and only Plus has any; a bracketed expression leaves no node of its
// own.
struct Expr::Node {
    enum Op { Text, Number, FieldRef, Sum, Count, CountField, Plus };
    Op op = Text;
    QString text;  // Text: the text; FieldRef, Sum, CountField: the field
    double number = 0;
    std::unique_ptr<Node> left, right;  // Plus
};

namespace {

using Node = Expr::Node;

// Each Parse method starts at pos_ and leaves it just past what it consumed, so the methods chain
// without passing positions around.
class Parser {
public:
    explicit Parser(const QString& s) : s_(s) {}

    std::unique_ptr<Node> ParseAll() {
        auto n = ParseSum();
        SkipSpace();
        // ParseSum stops quietly at the first thing that is not a +, so leftovers must be caught
        // here: "1 2" fails at the 2 instead of giving 1.
        if (pos_ < s_.size()) Fail(QStringLiteral("unexpected \"%1\"").arg(s_.mid(pos_, 1)));
        return n;
    }

private:
    // Reports pos_ counted from 1, so pos_ has to stand at the offending place when this is
    // called.
    [[noreturn]] void Fail(const QString& what) const {
        throw Error(QStringLiteral("expression \"%1\", at %2: %3").arg(s_).arg(pos_ + 1).arg(what));
    }
    void SkipSpace() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool Take(QChar c) {
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(QChar c) {
        if (!Take(c)) Fail(QStringLiteral("\"%1\" expected").arg(c));
    }

    // Builds the tree leaning left, which matters because + has two meanings: 1+2+'a' is (1+2)+'a'
    // and gives "3a", while 'a'+1+2 gives "a12".
    std::unique_ptr<Node> ParseSum() {
        auto left = ParseTerm();
        while (Take(QLatin1Char('+'))) {
            auto n = std::make_unique<Node>();
            n->op = Node::Plus;
            n->left = std::move(left);
            n->right = ParseTerm();
            left = std::move(n);
        }
        return left;
    }

    // The name runs to the first ], so it can hold blanks but no ]. Blanks at its ends are
    // dropped.
    QString FieldName() {
        SkipSpace();
        if (!Take(QLatin1Char('['))) Fail(QStringLiteral("a field in brackets expected"));
        const int end = s_.indexOf(QLatin1Char(']'), pos_);
        if (end < 0) Fail(QStringLiteral("\"]\" missing"));
        QString name = s_.mid(pos_, end - pos_).trimmed();
        if (name.isEmpty()) Fail(QStringLiteral("empty field name"));
        pos_ = end + 1;
        return name;
    }

    std::unique_ptr<Node> ParseTerm() {
        SkipSpace();
        if (pos_ >= s_.size()) Fail(QStringLiteral("a value expected"));
        auto n = std::make_unique<Node>();
        const QChar c = s_[pos_];
        if (c == QLatin1Char('\'')) {
            ++pos_;
            for (;;) {
                if (pos_ >= s_.size()) Fail(QStringLiteral("text not closed"));
                if (s_[pos_] == QLatin1Char('\'')) {
                    // A doubled quote inside a text stands for one quote: 'it''s' gives it's. A
                    // lone quote ends the text, so '' is an empty text.
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\'')) {
                        n->text += QLatin1Char('\'');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                n->text += s_[pos_++];
            }
            n->op = Node::Text;
        } else if (c.isDigit() || c == QLatin1Char('.')) {
            const int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.'))) ++pos_;
            bool ok = false;
            // The scan takes any run of digits and dots; the conversion is what rejects "1.2.3" or
            // a single dot. No sign is accepted.
            n->number = s_.mid(start, pos_ - start).toDouble(&ok);
            if (!ok) Fail(QStringLiteral("bad number"));
            n->op = Node::Number;
        } else if (c == QLatin1Char('[')) {
            n->op = Node::FieldRef;
            n->text = FieldName();
        } else if (c == QLatin1Char('(')) {
            ++pos_;
            // The subtree replaces the fresh node. Grouping can change the result: 'a'+(1+2) gives
            // "a3".
            n = ParseSum();
            Expect(QLatin1Char(')'));
        } else if (c.isLetter()) {
            const int start = pos_;
            while (pos_ < s_.size() && s_[pos_].isLetter()) ++pos_;
            const QString fn = s_.mid(start, pos_ - start).toLower();
            Expect(QLatin1Char('('));
            if (fn == QLatin1String("sum")) {
                n->op = Node::Sum;
                n->text = FieldName();
            } else if (fn == QLatin1String("count")) {
                SkipSpace();
                // The ) of count() is only looked at, not taken, because the Expect after the
                // branches consumes it for all functions.
                if (Take(QLatin1Char('*')) || (pos_ < s_.size() && s_[pos_] == QLatin1Char(')'))) {
                    n->op = Node::Count;
                } else {
                    n->op = Node::CountField;
                    n->text = FieldName();
                }
            } else {
                // Steps back so the error points at the function's name and not past its opening
                // bracket.
                pos_ = start;
                Fail(QStringLiteral("unknown function \"%1\"").arg(fn));
            }
            Expect(QLatin1Char(')'));
        } else {
            Fail(QStringLiteral("unexpected \"%1\"").arg(c));
        }
        return n;
    }

    // A reference, so the string must outlive the parser. The nodes hold their own copies of the
    // texts.
    const QString& s_;
    int pos_ = 0;
};

// Walks left to right and keeps duplicates: [a]+sum([a]) lists a twice. A null node ends the walk,
// which also covers an empty expression.
void CollectFields(const Node* n, std::vector<QString>& out) {
    if (!n) return;
    if (n->op == Node::FieldRef || n->op == Node::Sum || n->op == Node::CountField)
        out.push_back(n->text);
    CollectFields(n->left.get(), out);
    CollectFields(n->right.get(), out);
}

// Names match without regard to case and the first match wins. The index must suit the row source
// too, so columns has to be set whenever there are rows, in the same order as their values.
int Column(const ExprScope& scope, const QString& field) {
    for (size_t i = 0; i < scope.columns->size(); ++i)
        if ((*scope.columns)[i].compare(field, Qt::CaseInsensitive) == 0) return int(i);
    throw Error(QStringLiteral("no field \"%1\" in the report's dataset").arg(field));
}

bool HasRows(const ExprScope& scope) { return scope.dataset || scope.rows; }

// The dataset wins when both sources are set. Call only after HasRows, with a row inside the
// source.
QVariant ValueAt(const ExprScope& scope, int row, int column) {
    return scope.dataset ? scope.dataset->ValueAt(row, column) : (*scope.rows)[row][column];
}

// Goes by the stored type, not the content: a field holding the text "5" is no number, so adding 1
// to it joins to "51".
bool IsNumber(const QVariant& v) {
    const auto t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Int;
}

// A number takes the item's format; a text stays as it is.
QString Show(const QVariant& v, const QString& format) {
    return IsNumber(v) ? FormatValue(v, format) : v.toString();
}

QVariant Eval(const Node* n, const ExprScope& scope, const QString& format) {
    switch (n->op) {
        case Node::Text:
            return n->text;
        case Node::Number:
            return n->number;
        case Node::FieldRef: {
            // Without a current row the field is empty text, and its name is not looked up, so an
            // unknown name does not throw here.
            if (!HasRows(scope) || scope.current < 0) return QString();
            const QVariant v = ValueAt(scope, scope.current, Column(scope, n->text));
            // A null becomes empty text, not zero, so + joins: a null [a] plus 5 shows "5".
            if (db::IsNull(v)) return QString();
            return v;
        }
        case Node::Sum: {
            double s = 0;
            if (HasRows(scope)) {
                // Looked up once before the loop. An unknown name throws even when the range is
                // empty; a known one then sums to 0.
                const int col = Column(scope, n->text);
                for (int r = scope.from; r < scope.to; ++r)
                    s += db::AsFloat(ValueAt(scope, r, col));
            }
            return s;
        }
        case Node::Count:
            // Counts rows whatever they hold, as a double so that + adds it like a sum: from 2 to
            // 5 gives 3.
            return double(HasRows(scope) ? scope.to - scope.from : 0);
        case Node::CountField: {
            int c = 0;
            if (HasRows(scope)) {
                const int col = Column(scope, n->text);
                for (int r = scope.from; r < scope.to; ++r)
                    if (!db::IsNull(ValueAt(scope, r, col))) ++c;
            }
            return double(c);
        }
        case Node::Plus: {
            const QVariant a = Eval(n->left.get(), scope, format);
            const QVariant b = Eval(n->right.get(), scope, format);
            if (IsNumber(a) && IsNumber(b)) return a.toDouble() + b.toDouble();
            // The join is already text, so an outer Show leaves it alone and no number is
            // formatted twice.
            return Show(a, format) + Show(b, format);
        }
    }
    return {};
}

// Turns a date format written with "nn" for minutes ("yy-mm-dd hh:nn") into Qt's form. An "m"
// run right after an hour is minutes too, as in the classic formats.
QString QtDateFormat(const QString& f) {
    QString out;
    bool afterHour = false;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c) ++n;
        if (c == QLatin1Char('y') || c == QLatin1Char('d') || c == QLatin1Char('s')) {
            out += QString(n, c);
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            out += QString(n, c);
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += QString(n, QLatin1Char('m'));
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            out += QString(n, afterHour ? QLatin1Char('m') : QLatin1Char('M'));
            afterHour = false;
        } else {
            // Separators keep afterHour as it is, so the mm in "hh:mm" still counts as minutes
            // across the colon.
            out += QLatin1Char('\'') + f.mid(i, n) + QLatin1Char('\'');
        }
        i += n;
    }
    return out;
}

// Accepting only these letters and separators means QtDateFormat never has to quote a quote
// character.
bool IsDateFormat(const QString& f) {
    if (f.isEmpty()) return false;
    for (QChar c : f) {
        const QChar l = c.toLower();
        if (QStringLiteral("ymdhns").contains(l)) continue;
        if (QStringLiteral("-:/. ").contains(c)) continue;
        return false;
    }
    return true;
}

const QString kMoney = QStringLiteral("0.00");

}  // namespace

// These are defaulted here, where Node is complete; unique_ptr needs that to delete the tree.
Expr::Expr() = default;
Expr::~Expr() = default;
Expr::Expr(Expr&&) noexcept = default;
Expr& Expr::operator=(Expr&&) noexcept = default;

Expr Expr::Parse(const QString& text) {
    Expr e;
    e.root_ = Parser(text).ParseAll();
    return e;
}

std::vector<QString> Expr::Fields() const {
    std::vector<QString> out;
    CollectFields(root_.get(), out);
    return out;
}

QString Expr::Text(const ExprScope& scope, const QString& format) const {
    // A default-constructed or moved-from expression has no tree and shows nothing.
    if (!root_) return {};
    return Show(Eval(root_.get(), scope, format), format);
}

bool IsKnownFormat(const QString& format) {
    return format.isEmpty() || format == kMoney || IsDateFormat(format);
}

// Unlike Show, this applies the format to texts as well, so an amount or date stored as text is
// formatted. The null check comes first, so a null stays blank and is not shown as an amount.
QString FormatValue(const QVariant& value, const QString& format) {
    if (db::IsNull(value)) return {};
    if (format == kMoney) return money::Format(db::AsFloat(value));
    if (IsDateFormat(format)) {
        QDateTime dt = value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                                                              : db::ParseDateTime(value.toString());
        // A text that does not parse as a date is shown unchanged instead of being lost.
        if (!dt.isValid()) return value.toString();
        return dt.toString(QtDateFormat(format));
    }
    switch (value.typeId()) {
        case QMetaType::Double:
            // Fifteen digits hide binary rounding: 0.1+0.2 shows as 0.3.
            return QString::number(value.toDouble(), 'g', 15);
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QString::number(value.toLongLong());
        default:
            return value.toString();
    }
}

}  // namespace report
