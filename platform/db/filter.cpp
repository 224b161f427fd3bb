/*
 * Turns filter text into a tree of conditions that is evaluated against one row at a time. The
 * lexer cuts the whole text into tokens, the recursive-descent parser builds the nodes from them,
 * and a node fetches its field through the caller's function when it is evaluated. The builders at
 * the end write text in the same grammar, so quoting there and unquoting in the lexer must stay in
 * step.
 */
#include "platform/db/filter.h"

#include <vector>

#include "platform/db/error.h"
#include "platform/db/value.h"

namespace db {

namespace {

// Goes by the type of the variant, not its content: the text "12" is no number here. Without a
// number, out is left as it was.
bool IsNumber(const QVariant& v, double* out) {
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::Bool:
            *out = v.toDouble();
            return true;
        default:
            return false;
    }
}

// There is no token for true and false: the lexer turns them into the numbers 1 and 0.
enum class Tok { End, Field, Text, Number, Op, LParen, RParen, And, Or, Not, Like, Is, Null };

struct Token {
    Tok kind;
    QString text;
};

class Lexer {
public:
    // Keeps a reference, so the text must outlive the lexer.
    explicit Lexer(const QString& s) : s_(s) {}
    std::vector<Token> Run() {
        std::vector<Token> out;
        for (;;) {
            while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
            if (i_ >= s_.size()) break;
            const QChar c = s_[i_];
            if (c == u'[') {
                const int end = s_.indexOf(u']', i_ + 1);
                // The name ends at the first "]", so a bracketed name cannot contain one. Nothing
                // inside is matched against the keywords, which lets a field called "like" be
                // written as [like].
                if (end < 0) Bad();
                out.push_back({Tok::Field, s_.mid(i_ + 1, end - i_ - 1)});
                i_ = end + 1;
            } else if (c == u'\'') {
                QString text;
                ++i_;
                for (;;) {
                    if (i_ >= s_.size()) Bad();
                    if (s_[i_] == u'\'') {
                        // Two apostrophes stand for one and do not end the literal: 'it''s' gives
                        // it's.
                        if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
                            text += u'\'';
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    text += s_[i_++];
                }
                out.push_back({Tok::Text, text});
            } else if (c == u'(') {
                out.push_back({Tok::LParen, {}});
                ++i_;
            } else if (c == u')') {
                out.push_back({Tok::RParen, {}});
                ++i_;
            } else if (c == u'=' ) {
                out.push_back({Tok::Op, QStringLiteral("=")});
                ++i_;
            } else if (c == u'<' || c == u'>') {
                QString op(c);
                ++i_;
                // Joins "<=", ">=" and "<>" into one token. "><" stays two tokens, which the
                // parser rejects because the second is no literal.
                if (i_ < s_.size() && (s_[i_] == u'=' || (c == u'<' && s_[i_] == u'>'))) op += s_[i_++];
                out.push_back({Tok::Op, op});
            } else if (c.isDigit() || c == u'-' || c == u'.') {
                // Gathers digits and points loosely; a lone "-" or "1.2.3" becomes a token here
                // and fails when the parser converts it. A minus sign counts only as the first
                // character.
                const int start = i_++;
                while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.')) ++i_;
                out.push_back({Tok::Number, s_.mid(start, i_ - start)});
            } else if (c.isLetter() || c == u'_') {
                // Chinese characters are letters too, so 数量>=3 works without brackets.
                const int start = i_;
                while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_')) ++i_;
                const QString word = s_.mid(start, i_ - start);
                // Keywords match in any case, while a field name keeps its spelling.
                const QString w = word.toLower();
                if (w == u"and") out.push_back({Tok::And, {}});
                else if (w == u"or") out.push_back({Tok::Or, {}});
                else if (w == u"not") out.push_back({Tok::Not, {}});
                else if (w == u"like") out.push_back({Tok::Like, {}});
                else if (w == u"is") out.push_back({Tok::Is, {}});
                else if (w == u"null") out.push_back({Tok::Null, {}});
                else if (w == u"true") out.push_back({Tok::Number, QStringLiteral("1")});
                else if (w == u"false") out.push_back({Tok::Number, QStringLiteral("0")});
                else out.push_back({Tok::Field, word});
            } else {
                Bad();
            }
        }
        // The end token is what lets the parser look at the current token without a bounds check.
        out.push_back({Tok::End, {}});
        return out;
    }

private:
    [[noreturn]] void Bad() const {
        throw Error(QStringLiteral("过滤条件格式错误：%1").arg(s_));
    }
    const QString& s_;
    int i_ = 0;
};

using FieldFn = std::function<QVariant(const QString&)>;

// The right side is evaluated only when the left leaves the result open, so an error from looking
// up a field there appears only for rows that get that far.
class Binary : public FilterExpr {
public:
    Binary(bool isAnd, std::unique_ptr<FilterExpr> a, std::unique_ptr<FilterExpr> b)
        : and_(isAnd), a_(std::move(a)), b_(std::move(b)) {}
    bool Eval(const FieldFn& f) const override {
        return and_ ? (a_->Eval(f) && b_->Eval(f)) : (a_->Eval(f) || b_->Eval(f));
    }

private:
    bool and_;
    std::unique_ptr<FilterExpr> a_, b_;
};

// Plain two-valued negation, unlike SQL: for a null field "not [A]='x'" is true, because the
// comparison inside gives false, whereas "[A]<>'x'" is false.
class NotExpr : public FilterExpr {
public:
    explicit NotExpr(std::unique_ptr<FilterExpr> a) : a_(std::move(a)) {}
    bool Eval(const FieldFn& f) const override { return !a_->Eval(f); }

private:
    std::unique_ptr<FilterExpr> a_;
};

class Compare : public FilterExpr {
public:
    Compare(QString field, QString op, QVariant literal)
        : field_(std::move(field)), op_(std::move(op)), lit_(std::move(literal)) {}
    bool Eval(const FieldFn& f) const override {
        const QVariant v = f(field_);
        // A null value matches no comparison, not even "<>"; only the null test finds such rows.
        if (IsNull(v)) return false;
        const int c = CompareValues(v, lit_);
        if (op_ == u"=") return c == 0;
        if (op_ == u"<>") return c != 0;
        if (op_ == u"<") return c < 0;
        if (op_ == u">") return c > 0;
        if (op_ == u"<=") return c <= 0;
        // Only ">=" is left, as the lexer produces no other operators.
        return c >= 0;
    }

private:
    QString field_, op_;
    QVariant lit_;
};

// Only one leading and one trailing "*" are wildcards; everything between is data.
class LikeExpr : public FilterExpr {
public:
    // Strips at most one star from each end: "*a*b*" leaves the core "a*b", whose inner star is
    // matched literally. A lone "*" loses its star to the first test and then matches every value
    // that is not null.
    LikeExpr(QString field, QString pattern) : field_(std::move(field)) {
        if (pattern.startsWith(u'*')) {
            anyStart_ = true;
            pattern.remove(0, 1);
        }
        if (pattern.endsWith(u'*')) {
            anyEnd_ = true;
            pattern.chop(1);
        }
        core_ = pattern;
    }
    bool Eval(const FieldFn& f) const override {
        const QVariant v = f(field_);
        if (IsNull(v)) return false;
        const QString s = AsString(v);
        const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
        if (anyStart_ && anyEnd_) return s.contains(core_, cs);
        if (anyStart_) return s.endsWith(core_, cs);
        if (anyEnd_) return s.startsWith(core_, cs);
        // Without a star the whole text must match, apart from case.
        return s.compare(core_, cs) == 0;
    }

private:
    QString field_;
    QString core_;
    bool anyStart_ = false, anyEnd_ = false;
};

class NullTest : public FilterExpr {
public:
    NullTest(QString field, bool negate) : field_(std::move(field)), negate_(negate) {}
    // The inequality flips the result when negate_ is set: a null field gives true for "is null"
    // and false for "is not null".
    bool Eval(const FieldFn& f) const override { return IsNull(f(field_)) != negate_; }

private:
    QString field_;
    bool negate_;
};

// One method per level of precedence, loosest first: or, and, then not with parentheses and single
// conditions. "[A]=1 or [B]=2 and [C]=3" therefore groups the last two conditions.
class Parser {
public:
    Parser(std::vector<Token> toks, const QString& text) : t_(std::move(toks)), text_(text) {}
    std::unique_ptr<FilterExpr> Parse() {
        auto e = Or();
        // Tokens left over after a complete expression, such as a stray ")", make the text
        // malformed.
        if (Peek().kind != Tok::End) Bad();
        return e;
    }

private:
    const Token& Peek() const { return t_[pos_]; }
    // Never steps past the end token, so taking from a text that breaks off gives End again and
    // the caller's check of the kind fails.
    Token Take() { return t_[pos_ < t_.size() - 1 ? pos_++ : pos_]; }
    [[noreturn]] void Bad() const {
        throw Error(QStringLiteral("过滤条件格式错误：%1").arg(text_));
    }
    std::unique_ptr<FilterExpr> Or() {
        auto a = And();
        while (Peek().kind == Tok::Or) {
            Take();
            // Chains group to the left: a third operand is joined to the pair already built.
            a = std::make_unique<Binary>(false, std::move(a), And());
        }
        return a;
    }
    std::unique_ptr<FilterExpr> And() {
        auto a = Unary();
        while (Peek().kind == Tok::And) {
            Take();
            a = std::make_unique<Binary>(true, std::move(a), Unary());
        }
        return a;
    }
    std::unique_ptr<FilterExpr> Unary() {
        if (Peek().kind == Tok::Not) {
            Take();
            // Recursion allows "not not", and binds not tighter than and: "not [A]=1 and [B]=2"
            // negates the first condition only.
            return std::make_unique<NotExpr>(Unary());
        }
        if (Peek().kind == Tok::LParen) {
            Take();
            auto e = Or();
            if (Take().kind != Tok::RParen) Bad();
            return e;
        }
        // A condition starts with a field; a literal on the left or a field on the right is
        // rejected.
        const Token field = Take();
        if (field.kind != Tok::Field) Bad();
        const Token op = Take();
        if (op.kind == Tok::Is) {
            bool negate = false;
            if (Peek().kind == Tok::Not) {
                Take();
                negate = true;
            }
            if (Take().kind != Tok::Null) Bad();
            return std::make_unique<NullTest>(field.text, negate);
        }
        const Token lit = Take();
        QVariant value;
        if (lit.kind == Tok::Text) {
            value = lit.text;
        } else if (lit.kind == Tok::Number) {
            bool ok = false;
            const double d = lit.text.toDouble(&ok);
            if (!ok) Bad();
            value = d;
        } else {
            // Null is no literal, so "[A]=null" ends here; it has to be written with is.
            Bad();
        }
        if (op.kind == Tok::Like) {
            // A pattern must be quoted: "[A] like 5" is malformed.
            if (lit.kind != Tok::Text) Bad();
            return std::make_unique<LikeExpr>(field.text, lit.text);
        }
        if (op.kind != Tok::Op) Bad();
        return std::make_unique<Compare>(field.text, op.text, value);
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    const QString& text_;
};

}  // namespace

// Two texts compare as text even when both look like numbers: "10" comes before "9". One real
// number is enough to make it numeric: 9 against " 10 " gives -1. If the text is not a number, as
// in 5 against "abc", the number is compared by its text.
int CompareValues(const QVariant& a, const QVariant& b) {
    double x = 0, y = 0;
    const bool na = IsNumber(a, &x), nb = IsNumber(b, &y);
    if (na && nb) return x < y ? -1 : (x > y ? 1 : 0);
    if (na != nb) {
        // A number against text: compare numerically when the text is a number.
        bool ok = false;
        if (na) y = AsString(b).trimmed().toDouble(&ok);
        else x = AsString(a).trimmed().toDouble(&ok);
        if (ok) return x < y ? -1 : (x > y ? 1 : 0);
    }
    return AsString(a).compare(AsString(b), Qt::CaseInsensitive);
}

// The nodes keep their own copies of names and literals, so the tree may outlive the text.
std::unique_ptr<FilterExpr> ParseFilter(const QString& text) {
    Lexer lex(text);
    Parser p(lex.Run(), text);
    return p.Parse();
}

QString FilterQuote(const QString& text) {
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

QString FilterContains(const QString& field, const QString& text) {
    // Both values go into one arg call, which leaves a "%1" or "%2" inside the typed text alone.
    // The stars are added before quoting; a star the user typed stays data, as the pattern loses
    // only the outer pair.
    return QStringLiteral("[%1] like %2").arg(field, FilterQuote(u'*' + text + u'*'));
}

QString FilterEquals(const QString& field, const QString& text) {
    return QStringLiteral("[%1]=%2").arg(field, FilterQuote(text));
}

QString FilterWithin(const QString& field, const QDateTime& from, const QDateTime& to) {
    // Against a text column the bounds compare as text, which is also the order in time, since the
    // stored shape has fixed widths and puts the largest unit first.
    return QStringLiteral("[%1]>=%2 and [%1]<=%3")
        .arg(field, FilterQuote(DateTimeText(from)), FilterQuote(DateTimeText(to)));
}

}  // namespace db
