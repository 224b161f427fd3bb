#include "platform/report/report.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/db/dataset.h"
#include "platform/report/expr.h"
#include "platform/report/paint.h"
#include "platform/ui/shell.h"

namespace report {

namespace {

const Band* FindBand(const std::vector<Band>& bands, BandKind kind) {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

bool HasPageNumber(const Band& band) {
    for (const Item& it : band.items)
        if (it.kind == Item::System && it.data == QLatin1String("pagenumber")) return true;
    return false;
}

// A band made ready for one place: its items with their texts fitted, positioned from the
// band's top, and the band's height with what wrapped texts added.
struct BandRun {
    std::vector<PageItem> items;
    double height = 0;
    double growth = 0;
    std::vector<int> pageCounts;  // items that get the page count once it is known
};

// Equal texts of one layout item share one string in a run: a column prints the same
// cashier, quantity or amount row after row. An item whose texts hardly ever repeat (times,
// bill numbers) stops sharing once it has shown so: its set would only grow.
class SharedTexts {
public:
    QString Share(QString text) {
        if (text.isEmpty() || off_) return text;
        const auto kept = texts_.constFind(text);
        if (kept != texts_.cend()) {
            ++repeats_;
            return *kept;
        }
        if (texts_.size() >= kTrial && repeats_ * kRare < texts_.size()) {
            texts_ = {};
            off_ = true;
            return text;
        }
        texts_.insert(text);
        return text;
    }

private:
    static constexpr qsizetype kTrial = 4096;  // distinct texts seen before judging
    static constexpr qsizetype kRare = 8;      // fewer repeats than one per 8 texts
    QSet<QString> texts_;
    qsizetype repeats_ = 0;
    bool off_ = false;
};

// What a run needs of a layout item, found once: its kept name, the column of its field, its
// parsed expression and the texts it printed that later rows may share.
struct ItemPlan {
    ItemName name;
    int column = -1;
    std::optional<Expr> expr;
    SharedTexts texts;
};

// Lays bands out one after another, opening pages as they fill up. The detail rows are the
// dataset's visible rows, read in place.
class Layouter {
public:
    Layouter(const Report& r, const db::Dataset* dataset, const std::vector<QString>& columns)
        : r_(r),
          dataset_(dataset),
          columns_(columns),
          rowCount_(dataset ? dataset->RecordCount() : 0),
          printTime_(ui::Now()) {
        baseLength_ = r.PageLength();
        across_ = r.page.width - r.page.marginLeft - r.page.marginRight;
        footer_ = FindBand(r.bands, BandKind::PageFooter);
        // Names, fields and expressions are looked up and parsed once per run.
        for (const Band& b : r.bands) {
            std::vector<ItemPlan>& plans = plans_.emplace_back();
            for (const Item& it : b.items) {
                ItemPlan& plan = plans.emplace_back();
                plan.name = ItemName(it.name);
                if (it.kind == Item::Field && dataset_) plan.column = ColumnOf(it.field);
                if (it.kind == Item::Expr) plan.expr = Expr::Parse(it.expr);
            }
        }
    }

    Pages Run() {
        const Band* detail = FindBand(r_.bands, BandKind::Detail);
        const Band* group = FindBand(r_.bands, BandKind::GroupFooter);
        const Band* summary = FindBand(r_.bands, BandKind::Summary);
        const int n = rowCount_;
        const int groupKey = group && n > 0 ? ColumnOf(group->groupKey) : -1;

        StartPage(0);
        int groupStart = 0;
        for (int row = 0; detail && row < n; ++row) {
            PlaceBody(*detail, Scope(0, row + 1, row), row);
            printed_ = row + 1;
            if (group && (row == n - 1 || !SameKey(dataset_->ValueAt(row, groupKey),
                                                   dataset_->ValueAt(row + 1, groupKey)))) {
                PlaceBody(*group, Scope(groupStart, row + 1, row), row + 1);
                groupStart = row + 1;
            }
        }
        if (summary) PlaceBody(*summary, Scope(0, n, n - 1), n);
        EndPage();

        for (auto [page, item] : pageCounts_) {
            PageItem& pi = pages_.pages[page].items[item];
            pi.text += QString::number(pages_.Count());
        }
        pages_.caption = r_.caption;
        return std::move(pages_);
    }

private:
    ExprScope Scope(int from, int to, int current) const {
        ExprScope s;
        s.columns = &columns_;
        s.dataset = dataset_;
        s.from = from;
        s.to = to;
        s.current = current >= 0 && current < rowCount_ ? current : -1;
        return s;
    }

    int ColumnOf(const QString& field) const {
        for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].compare(field, Qt::CaseInsensitive) == 0) return int(i);
        throw Error(
            QStringLiteral("report %1: no field \"%2\" in its dataset").arg(r_.name, field));
    }

    static bool SameKey(const QVariant& a, const QVariant& b) {
        return FormatValue(a, {}).compare(FormatValue(b, {}), Qt::CaseInsensitive) == 0;
    }

    // Places a body band, first opening a new page when it does not fit below what the page
    // holds. A page that holds no body band yet takes the band anyway, so that a band taller
    // than the page cannot open pages for ever. On a growing page only the band's own height
    // counts: the page grows by what its texts add.
    void PlaceBody(const Band& band, const ExprScope& scope, int nextRow) {
        BandRun run = Make(band, scope);
        const double needed = r_.page.grow ? band.height : run.height;
        if (y_ + needed > limit_ + 1e-9 && bodyOnPage_) {
            EndPage();
            StartPage(nextRow);
            if (HasPageNumber(band)) run = Make(band, scope);
        }
        Put(std::move(run));
        bodyOnPage_ = true;
    }

    void StartPage(int nextRow) {
        Page p;
        p.width = r_.page.width;
        pages_.pages.push_back(std::move(p));
        pageLength_ = baseLength_;
        limit_ = pageLength_ - r_.page.marginBottom - (footer_ ? footer_->height : 0);
        y_ = r_.page.marginTop;
        bodyOnPage_ = false;
        const ExprScope s = Scope(0, printed_, nextRow);
        if (const Band* b = FindBand(r_.bands, BandKind::PageHeader)) Put(Make(*b, s));
        if (pages_.Count() == 1)
            if (const Band* b = FindBand(r_.bands, BandKind::Title)) {
                Put(Make(*b, s));
                bodyOnPage_ = true;
            }
        if (const Band* b = FindBand(r_.bands, BandKind::ColumnHeader)) Put(Make(*b, s));
    }

    void EndPage() {
        if (footer_) {
            BandRun run = Make(*footer_, Scope(0, printed_, printed_ - 1));
            y_ = pageLength_ - r_.page.marginBottom - footer_->height;
            Put(std::move(run));
        }
        Page& page = pages_.pages.back();
        page.height = pageLength_;
        // A full page keeps no room for more items: a long list holds thousands of pages.
        page.items.shrink_to_fit();
    }

    // Puts a band at the current position and moves below it.
    void Put(BandRun run) {
        Page& page = pages_.pages.back();
        const int base = int(page.items.size());
        for (PageItem& pi : run.items) {
            pi.rect.translate(0, y_);
            page.items.push_back(std::move(pi));
        }
        for (int i : run.pageCounts) pageCounts_.emplace_back(pages_.Count() - 1, base + i);
        y_ += run.height;
        if (r_.page.grow) {
            pageLength_ += run.growth;
            limit_ += run.growth;
        }
    }

    // The band's items for one place, positioned from the band's top, their texts fitted.
    BandRun Make(const Band& band, const ExprScope& scope) {
        BandRun run;
        const double x0 = r_.page.marginLeft;
        std::vector<ItemPlan>& plans = plans_[size_t(&band - r_.bands.data())];
        std::vector<QRectF> laid;   // each item's box as the layout gives it
        std::vector<double> added;  // how much taller fitting its text made each item
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Item& it = band.items[i];
            ItemPlan& plan = plans[i];
            PageItem pi;
            pi.name = plan.name;
            const double w = it.width >= 0 ? it.width : std::max(0.0, across_ - it.left);
            switch (it.kind) {
                case Item::HLine:
                    pi.kind = PageItem::Line;
                    pi.rect = QRectF(x0 + it.left, it.top, w, 0);
                    break;
                case Item::VLine:
                    pi.kind = PageItem::Line;
                    pi.rect = QRectF(x0 + it.left, it.top, 0, it.height);
                    break;
                case Item::Frame:
                    pi.kind = PageItem::Frame;
                    pi.rect = QRectF(x0 + it.left, it.top, w, it.height);
                    break;
                default:
                    pi.kind = PageItem::Text;
                    pi.rect = QRectF(x0 + it.left, it.top, w,
                                     it.height >= 0 ? it.height : LineHeight(it.fontSize));
                    pi.text = plan.texts.Share(OneLine(TextOf(it, plan, scope)));
                    pi.fontSize = it.fontSize;
                    pi.bold = it.bold;
                    pi.align = it.align;
                    if (it.kind == Item::System && it.data == QLatin1String("pagecount"))
                        run.pageCounts.push_back(int(run.items.size()));
                    break;
            }
            pi.style = it.style;
            pi.pen = it.pen;
            laid.push_back(pi.rect);
            added.push_back(pi.kind == PageItem::Text ? FitText(it, pi) : 0);
            run.items.push_back(std::move(pi));
        }
        run.growth = MoveBelowGrown(run.items, laid, added);
        run.height = band.height + run.growth;
        return run;
    }

    // A text is printed on one line unless its item wraps it: line breaks in a value (an
    // address typed on two lines) become blanks.
    static QString OneLine(QString text) {
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }

    // Applies the item's fit to a text wider than its box. Returns how much taller the item
    // became (wrapped lines).
    static double FitText(const Item& it, PageItem& pi) {
        constexpr double kSlack = 0.01;  // mm
        const double room = pi.rect.width();
        const auto fits = [&](double size) {
            return TextWidth(pi.text, size, it.bold) <= room + kSlack;
        };
        if (pi.text.isEmpty() || fits(it.fontSize)) return 0;
        switch (it.fit) {
            case Fit::Clip:
                break;
            case Fit::Shrink: {
                double size = it.fontSize;
                while (size > it.minSize && !fits(size)) size = std::max(it.minSize, size - 0.5);
                pi.clipped = !fits(size);
                // The smaller text keeps the baseline of the full size, in line with the
                // texts beside it.
                pi.rect.translate(0, TextAscent(it.fontSize, it.bold) - TextAscent(size, it.bold));
                if (it.height < 0) pi.rect.setHeight(LineHeight(size));
                pi.fontSize = size;
                return 0;
            }
            case Fit::Wrap: {
                if (room <= 0) break;
                const QStringList lines = WrapText(pi.text, it.fontSize, it.bold, room);
                pi.text = lines.join(QLatin1Char('\n'));
                const double more = double(lines.size() - 1) * LineHeight(it.fontSize);
                pi.rect.setHeight(pi.rect.height() + more);
                return more;
            }
        }
        pi.clipped = true;
        return 0;
    }

    // Items below a grown text move down by what it grew and by what moved it; items beside
    // it stay. Returns how much the band grows.
    static double MoveBelowGrown(std::vector<PageItem>& items, const std::vector<QRectF>& laid,
                                 const std::vector<double>& added) {
        if (std::all_of(added.begin(), added.end(), [](double a) { return a <= 0; })) return 0;
        const size_t n = items.size();
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return laid[a].top() < laid[b].top(); });
        std::vector<double> shift(n, 0);
        double growth = 0;
        for (size_t k = 0; k < n; ++k) {
            const size_t j = order[k];
            for (size_t m = 0; m < k; ++m) {
                const size_t i = order[m];
                if (laid[i].bottom() <= laid[j].top() + 1e-9)
                    shift[j] = std::max(shift[j], shift[i] + added[i]);
            }
            items[j].rect.translate(0, shift[j]);
            growth = std::max(growth, shift[j] + added[j]);
        }
        return growth;
    }

    QString TextOf(const Item& it, const ItemPlan& plan, const ExprScope& scope) const {
        switch (it.kind) {
            case Item::Label:
                return it.text;
            case Item::Field: {
                if (scope.current < 0 || !dataset_) return it.text;
                return it.text +
                       FormatValue(dataset_->ValueAt(scope.current, plan.column), it.format);
            }
            case Item::Expr:
                return it.text + plan.expr->Text(scope, it.format);
            case Item::System:
                if (it.data == QLatin1String("pagenumber"))
                    return it.text + QString::number(pages_.Count());
                if (it.data == QLatin1String("printtime"))
                    return it.text +
                           FormatValue(printTime_, it.format.isEmpty()
                                                       ? QStringLiteral("yyyy-mm-dd hh:nn:ss")
                                                       : it.format);
                if (it.data == QLatin1String("printdate"))
                    return it.text + FormatValue(printTime_, it.format.isEmpty()
                                                                 ? QStringLiteral("yyyy-mm-dd")
                                                                 : it.format);
                return it.text;  // pagecount: filled in when the pages are known
            default:
                return {};
        }
    }

    const Report& r_;
    const db::Dataset* dataset_;
    const std::vector<QString>& columns_;
    const int rowCount_;
    const QVariant printTime_;
    std::vector<std::vector<ItemPlan>> plans_;  // per band, per item
    const Band* footer_ = nullptr;
    double baseLength_ = 0;  // the page's length before any band grew
    double pageLength_ = 0;
    double across_ = 0;
    double limit_ = 0;
    double y_ = 0;
    bool bodyOnPage_ = false;
    int printed_ = 0;
    std::vector<std::pair<int, int>> pageCounts_;
    Pages pages_;
};

}  // namespace

void Report::SetPageSize(double width, double length) {
    page.width = width;
    page.length = length;
    page.perRow = 0;
    page.baseLength = 0;
}

const Item* Report::FindItem(const QString& itemName) const {
    for (const Band& b : bands)
        for (const Item& it : b.items)
            if (it.name.compare(itemName, Qt::CaseInsensitive) == 0) return &it;
    return nullptr;
}

Item& Report::ItemByName(const QString& itemName) {
    const Item* it = FindItem(itemName);
    if (!it) throw Error(QStringLiteral("report %1 has no item \"%2\"").arg(name, itemName));
    return const_cast<Item&>(*it);
}

void Report::SetLabel(const QString& itemName, const QString& text) {
    Item& it = ItemByName(itemName);
    if (it.kind != Item::Label)
        throw Error(QStringLiteral("report %1: \"%2\" is not a label").arg(name, itemName));
    it.text = text;
}

QString Report::LabelText(const QString& itemName) const {
    const Item* it = FindItem(itemName);
    if (!it) throw Error(QStringLiteral("report %1 has no item \"%2\"").arg(name, itemName));
    return it->text;
}

double Report::PageLength() const {
    if (page.perRow <= 0) return page.length;
    const int rows = dataset_ && dataset_->Active() ? dataset_->RecordCount() : 0;
    return page.perRow * rows + page.baseLength;
}

Pages Report::Prepare() const {
    std::vector<QString> columns;
    if (dataset_) {
        if (!dataset_->Active()) dataset_->Open();
        for (int c = 0; c < dataset_->FieldCount(); ++c) columns.push_back(dataset_->FieldName(c));
    }
    // Every field the layout names must exist, so that a misspelt field is an error and not
    // an empty column on paper.
    if (dataset_) {
        const auto check = [&](const QString& f) {
            for (const QString& c : columns)
                if (c.compare(f, Qt::CaseInsensitive) == 0) return;
            throw Error(QStringLiteral("report %1: no field \"%2\" in its dataset").arg(name, f));
        };
        for (const Band& b : bands) {
            if (!b.groupKey.isEmpty()) check(b.groupKey);
            for (const Item& it : b.items) {
                if (it.kind == Item::Field) check(it.field);
                if (it.kind == Item::Expr)
                    for (const QString& f : Expr::Parse(it.expr).Fields()) check(f);
            }
        }
    }
    return Layouter(*this, dataset_, columns).Run();
}

}  // namespace report
