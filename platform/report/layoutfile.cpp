// Reading report layout files. One statement per line, "#" starts a comment:
//
//   report name=xfdjreport caption="消费单据"
//   page width=58 length=rows*6+44 grow=yes   (or: page size=a4; or length=53.18)
//   margins left=5 top=5 right=8 bottom=5
//   band title height=20
//     label QRLabel1 top=2 size=11 align=center text="顾客新增消费单"
//     hline top=19 style=dash
//   band detail height=6
//     field QRDBText1 left=0 width=25 field=消费项目 fit=wrap
//   band summary height=10
//     expr QRExpr1 left=25 top=1 width=20 expr="sum([金额])" format=0.00 fit=shrink minsize=6
//     system QRSysData1 top=5 data=printtime format="yy-mm-dd hh:nn" text="打印时间："
//
// Bands: pageheader, title, columnheader, detail, groupfooter (key=field), summary,
// pagefooter; at most one of each. Items: label, field, expr, system, hline, vline, frame,
// each with an optional name and then key=value pairs. Values with blanks go in double
// quotes, where \" and \\ stand for " and \.
//
// A text item's box is left..left+width (up to the band's right edge without width). A text
// wider than its box follows the item's fit: clip (the default) cuts it at the box's edge,
// shrink sets it smaller in steps of half a point down to minsize (points, default 6) and
// cuts it there if it still does not fit, wrap breaks it onto more lines: the band grows by
// the added lines and the items below the text move down with it. grow=yes on the page lets
// the page grow with its bands (a slip on a roll); without it a grown band that no longer
// fits goes to the next page.
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/report/expr.h"
#include "platform/report/report.h"

namespace report {
namespace {

// One layout line taken apart. Keyword and keys are in lower case, values keep their case, and the
// name is empty when the line gives none.
struct Line {
    QString keyword;
    QString name;
    std::map<QString, QString> values;
};

class Reader {
public:
    Reader(const QString& source, int lineNo) : source_(source), lineNo_(lineNo) {}

    [[noreturn]] void Fail(const QString& what) const {
        throw Error(QStringLiteral("%1, line %2: %3").arg(source_).arg(lineNo_).arg(what));
    }

    // Splits a line into its keyword, optional name and key=value pairs.
    Line Split(const QString& text) const {
        // The text must hold at least one word, since the first becomes the keyword without a
        // check; FromText skips blank lines before it calls this.
        std::vector<QString> words;
        int i = 0;
        const int n = text.size();
        while (i < n) {
            while (i < n && text[i].isSpace()) ++i;
            if (i >= n) break;
            QString word;
            while (i < n && !text[i].isSpace()) {
                // A quote may open in the middle of a word and its marks are dropped, so text="a
                // b" becomes the single word text=a b. Blanks end a word only outside quotes.
                if (text[i] == QLatin1Char('"')) {
                    ++i;
                    bool closed = false;
                    while (i < n) {
                        // The character after the backslash is taken as it stands, whichever it
                        // is. Outside quotes a backslash is an ordinary character.
                        if (text[i] == QLatin1Char('\\') && i + 1 < n) {
                            word += text[i + 1];
                            i += 2;
                        } else if (text[i] == QLatin1Char('"')) {
                            ++i;
                            closed = true;
                            break;
                        } else {
                            word += text[i++];
                        }
                    }
                    if (!closed) Fail(QStringLiteral("quote not closed"));
                } else {
                    word += text[i++];
                }
            }
            words.push_back(word);
        }
        Line line;
        line.keyword = words.front().toLower();
        for (size_t w = 1; w < words.size(); ++w) {
            // Only the first "=" divides key from value, so a value may hold more of them.
            const int eq = words[w].indexOf(QLatin1Char('='));
            if (eq < 0) {
                // A word without "=" is a name only directly after the keyword; further on it is
                // an error.
                if (w != 1) Fail(QStringLiteral("\"%1\" is not key=value").arg(words[w]));
                line.name = words[w];
                continue;
            }
            const QString key = words[w].left(eq).toLower();
            // Keys are compared in lower case, so Left=1 left=2 counts as given twice.
            if (line.values.count(key)) Fail(QStringLiteral("\"%1\" given twice").arg(key));
            line.values[key] = words[w].mid(eq + 1);
        }
        return line;
    }

    // Refuses keys the statement does not know, so a misspelt one such as widht=20 is reported
    // rather than silently leaving the default in force.
    void Allow(const Line& line, std::initializer_list<const char*> keys) const {
        std::set<QString> allowed;
        for (const char* k : keys) allowed.insert(QString::fromLatin1(k));
        for (const auto& [k, v] : line.values)
            if (!allowed.count(k))
                Fail(QStringLiteral("\"%1\" does not take \"%2\"").arg(line.keyword, k));
    }

    // The fallback is returned unchecked, which lets callers pass -1 for "not given": a value read
    // from the line is never negative. A key with nothing after the "=" is an error, not the
    // fallback.
    double Number(const Line& line, const QString& key, double fallback) const {
        auto it = line.values.find(key);
        if (it == line.values.end()) return fallback;
        bool ok = false;
        const double v = it->second.toDouble(&ok);
        if (!ok || v < 0) Fail(QStringLiteral("%1=%2 is not a size in mm").arg(key, it->second));
        return v;
    }

    // A missing key and an empty value look the same to the caller; those who must tell them apart
    // look in line.values.
    QString Text(const Line& line, const QString& key) const {
        auto it = line.values.find(key);
        return it == line.values.end() ? QString() : it->second;
    }

    template <typename T>
    T Choice(const Line& line, const QString& key, T fallback,
             std::initializer_list<std::pair<const char*, T>> choices) const {
        auto it = line.values.find(key);
        if (it == line.values.end()) return fallback;
        for (const auto& [word, value] : choices)
            if (it->second.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return value;
        // Fail does not return, so no value is needed after it.
        Fail(QStringLiteral("%1=%2 is not known").arg(key, it->second));
    }

    void ReadPage(const Line& line, PageSetup& page) const {
        Allow(line, {"size", "width", "length", "grow"});
        // The present setting is the fallback, so a second page line changes only what it names.
        page.grow = Choice(line, QStringLiteral("grow"), page.grow, {{"yes", true}, {"no", false}});
        if (line.values.count(QStringLiteral("size"))) {
            // compare gives 0 for equal texts, so any other result means an unknown size.
            if (Text(line, QStringLiteral("size"))
                    .compare(QLatin1String("a4"), Qt::CaseInsensitive))
                Fail(
                    QStringLiteral("size=%1 is not known").arg(Text(line, QStringLiteral("size"))));
            // Set before width and length are read, so that those can override it: size=a4
            // width=100 gives a page of 100 by 297.
            page.width = 210;
            page.length = 297;
        }
        page.width = Number(line, QStringLiteral("width"), page.width);
        const QString length = Text(line, QStringLiteral("length"));
        // Keeps the length already set, by size=a4 or from before.
        if (length.isEmpty()) return;
        static const QRegularExpression perRow(
            QStringLiteral("^rows\\s*\\*\\s*([0-9.]+)\\s*\\+\\s*([0-9.]+)$"));
        // "rows*6+44" sets perRow to 6 and baseLength to 44 and leaves page.length alone. Both
        // parts are needed: "rows*6" does not match, goes on to Number below and is refused there
        // as no size.
        const auto m = perRow.match(length.simplified());
        if (m.hasMatch()) {
            page.perRow = m.captured(1).toDouble();
            page.baseLength = m.captured(2).toDouble();
            if (page.perRow <= 0) Fail(QStringLiteral("length per row must be above 0"));
            return;
        }
        page.length = Number(line, QStringLiteral("length"), page.length);
    }

    Item ReadItem(const Line& line) const {
        Item it;
        it.name = line.name;
        it.kind = ItemKind(line);
        const bool shape =
            it.kind == Item::HLine || it.kind == Item::VLine || it.kind == Item::Frame;
        if (shape)
            Allow(line, {"left", "top", "width", "height", "style", "pen"});
        else
            Allow(line, {"left", "top", "width", "height", "size", "bold", "align", "text", "field",
                         "expr", "data", "format", "fit", "minsize"});
        it.left = Number(line, QStringLiteral("left"), 0);
        it.top = Number(line, QStringLiteral("top"), 0);
        it.width = Number(line, QStringLiteral("width"), -1);
        it.height = Number(line, QStringLiteral("height"), -1);
        if (shape) {
            ReadShape(line, it);
            return it;
        }
        ReadTextLook(line, it);
        ReadContent(line, it);
        return it;
    }

private:
    Item::Kind ItemKind(const Line& line) const {
        static const std::pair<const char*, Item::Kind> kinds[] = {
            {"label", Item::Label},   {"field", Item::Field}, {"expr", Item::Expr},
            {"system", Item::System}, {"hline", Item::HLine}, {"vline", Item::VLine},
            {"frame", Item::Frame},
        };
        for (const auto& [word, kind] : kinds)
            if (line.keyword == QLatin1String(word)) return kind;
        Fail(QStringLiteral("unknown keyword \"%1\"").arg(line.keyword));
    }

    // A line or a frame: its style and pen; a vertical line and a frame need a height.
    void ReadShape(const Line& line, Item& it) const {
        it.style = Choice(line, QStringLiteral("style"), LineStyle::Solid,
                          {{"solid", LineStyle::Solid},
                           {"dash", LineStyle::Dash},
                           {"dot", LineStyle::Dot},
                           {"dashdot", LineStyle::DashDot},
                           {"dashdotdot", LineStyle::DashDotDot}});
        it.pen = Number(line, QStringLiteral("pen"), 0.2);
        if (it.kind == Item::VLine && it.height < 0) Fail(QStringLiteral("vline needs height"));
        if (it.kind == Item::Frame && it.height < 0) Fail(QStringLiteral("frame needs height"));
    }

    // A text's size, weight, alignment and fit.
    void ReadTextLook(const Line& line, Item& it) const {
        it.fontSize = Number(line, QStringLiteral("size"), 9);
        if (it.fontSize <= 0) Fail(QStringLiteral("size must be above 0"));
        it.bold = Choice(line, QStringLiteral("bold"), false, {{"yes", true}, {"no", false}});
        it.align =
            Choice(line, QStringLiteral("align"), Align::Left,
                   {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
        it.fit = Choice(line, QStringLiteral("fit"), Fit::Clip,
                        {{"clip", Fit::Clip}, {"shrink", Fit::Shrink}, {"wrap", Fit::Wrap}});
        it.minSize = Number(line, QStringLiteral("minsize"), std::min(6.0, it.fontSize));
        if (it.minSize <= 0 || it.minSize > it.fontSize)
            Fail(QStringLiteral("minsize must be above 0 and at most the size"));
        if (line.values.count(QStringLiteral("minsize")) && it.fit != Fit::Shrink)
            Fail(QStringLiteral("minsize belongs to fit=shrink"));
    }

    // What a text shows: its text, field, expression or system value, and the format; each
    // kind takes only its own.
    void ReadContent(const Line& line, Item& it) const {
        it.text = Text(line, QStringLiteral("text"));
        it.field = Text(line, QStringLiteral("field"));
        it.expr = Text(line, QStringLiteral("expr"));
        it.data = Text(line, QStringLiteral("data")).toLower();
        it.format = Text(line, QStringLiteral("format"));
        if (!IsKnownFormat(it.format))
            Fail(QStringLiteral("format \"%1\" is not known").arg(it.format));
        const auto need = [&](bool ok, const char* what) {
            if (!ok) Fail(QStringLiteral("%1 %2").arg(line.keyword, QLatin1String(what)));
        };
        need(it.kind == Item::Field || it.field.isEmpty(), "takes no field=");
        need(it.kind != Item::Field || !it.field.isEmpty(), "needs field=");
        need(it.kind == Item::Expr || it.expr.isEmpty(), "takes no expr=");
        need(it.kind != Item::Expr || !it.expr.isEmpty(), "needs expr=");
        need(it.kind == Item::System || it.data.isEmpty(), "takes no data=");
        if (it.kind == Item::System) {
            static const QStringList kData = {
                QStringLiteral("pagenumber"), QStringLiteral("pagecount"),
                QStringLiteral("printtime"), QStringLiteral("printdate")};
            need(kData.contains(it.data), "needs data=pagenumber|pagecount|printtime|printdate");
        }
        if (it.kind == Item::Expr) {
            try {
                Expr::Parse(it.expr);
            } catch (const Error& e) {
                Fail(e.message());
            }
        }
    }

    QString source_;
    int lineNo_;
};

// Ignores case. An unknown word gives no value, and so does the empty name of a band line without
// one.
std::optional<BandKind> BandKindOf(const QString& word) {
    static const std::map<QString, BandKind> kinds = {
        {QStringLiteral("pageheader"), BandKind::PageHeader},
        {QStringLiteral("title"), BandKind::Title},
        {QStringLiteral("columnheader"), BandKind::ColumnHeader},
        {QStringLiteral("detail"), BandKind::Detail},
        {QStringLiteral("groupfooter"), BandKind::GroupFooter},
        {QStringLiteral("summary"), BandKind::Summary},
        {QStringLiteral("pagefooter"), BandKind::PageFooter},
    };
    auto it = kinds.find(word.toLower());
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

}  // namespace

// Reads the layout line by line into a Report. Items join the band opened last, so their order
// matters, while page and margins lines may stand anywhere.
Report Report::FromText(const QString& text, const QString& source) {
    Report r;
    const QString src = source.isEmpty() ? QStringLiteral("report layout") : source;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Item names are collected for the whole report, not per band.
    std::set<QString> names;
    std::set<BandKind> kinds;
    for (int i = 0; i < lines.size(); ++i) {
        QString s = lines[i];
        // "#" starts a comment only as the first character after blanks; later in a line it is
        // part of the text. The carriage return of a Windows line end counts as a blank here and
        // in Split.
        if (s.trimmed().startsWith(QLatin1Char('#')) || s.trimmed().isEmpty()) continue;
        Reader rd(src, i + 1);
        const Line line = rd.Split(s);
        if (line.keyword == QLatin1String("report")) {
            rd.Allow(line, {"name", "caption"});
            // Both are set each time, so a second report line replaces the first entirely.
            r.name = rd.Text(line, QStringLiteral("name"));
            r.caption = rd.Text(line, QStringLiteral("caption"));
        } else if (line.keyword == QLatin1String("page")) {
            rd.ReadPage(line, r.page);
        } else if (line.keyword == QLatin1String("margins")) {
            rd.Allow(line, {"left", "top", "right", "bottom"});
            // Margins the line does not name keep their present values.
            r.page.marginLeft = rd.Number(line, QStringLiteral("left"), r.page.marginLeft);
            r.page.marginTop = rd.Number(line, QStringLiteral("top"), r.page.marginTop);
            r.page.marginRight = rd.Number(line, QStringLiteral("right"), r.page.marginRight);
            r.page.marginBottom = rd.Number(line, QStringLiteral("bottom"), r.page.marginBottom);
        } else if (line.keyword == QLatin1String("band")) {
            // Split puts the word after "band" in name, so "band detail" has the name "detail".
            const auto kind = BandKindOf(line.name);
            if (!kind) rd.Fail(QStringLiteral("unknown band \"%1\"").arg(line.name));
            if (!kinds.insert(*kind).second)
                rd.Fail(QStringLiteral("band \"%1\" given twice").arg(line.name));
            rd.Allow(line, {"height", "key"});
            Band b;
            b.kind = *kind;
            b.height = rd.Number(line, QStringLiteral("height"), 0);
            b.groupKey = rd.Text(line, QStringLiteral("key"));
            // Equal sides mean a mistake: a groupfooter without key= is true and true, another
            // band with key= is false and false.
            if ((b.kind == BandKind::GroupFooter) == b.groupKey.isEmpty())
                rd.Fail(QStringLiteral("key= belongs to the groupfooter band, which needs it"));
            r.bands.push_back(b);
        } else {
            // A misspelt statement before the first band also ends here, and is reported as
            // standing outside a band.
            if (r.bands.empty()) rd.Fail(QStringLiteral("\"%1\" outside a band").arg(line.keyword));
            Item it = rd.ReadItem(line);
            // Items without a name are not compared, so there may be many; given names must differ
            // by more than case.
            if (!it.name.isEmpty() && !names.insert(it.name.toLower()).second)
                rd.Fail(QStringLiteral("name \"%1\" given twice").arg(it.name));
            r.bands.back().items.push_back(it);
        }
    }
    // Checked after the last line, because width and margins can come in either order. A width of
    // 58 with margins of 5 and 8 leaves 45. The error names no line, as several may have a part in
    // it.
    const double across = r.page.width - r.page.marginLeft - r.page.marginRight;
    if (across <= 0) throw Error(QStringLiteral("%1: the margins leave no room").arg(src));
    return r;
}

Report Report::FromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read the report layout %1").arg(path));
    // The bytes are read as UTF-8, and the path serves as the source named in errors.
    return FromText(QString::fromUtf8(f.readAll()), path);
}

}  // namespace report
