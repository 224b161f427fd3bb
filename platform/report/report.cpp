#include "platform/report/report.h"

#include <map>

#include "platform/db/dataset.h"
#include "platform/report/expr.h"
#include "platform/ui/shell.h"

namespace report {

namespace {

// The height of one line of text at a font size, in mm (the font's size and some leading).
double LineHeight(double points) { return points * 25.4 / 72.0 * 1.25; }

const Band* FindBand(const std::vector<Band>& bands, BandKind kind) {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

// Lays bands out one after another, opening pages as they fill up.
class Layouter {
public:
    Layouter(const Report& r, const std::vector<QString>& columns,
             const std::vector<std::vector<QVariant>>& rows)
        : r_(r), columns_(columns), rows_(rows), printTime_(ui::Now()) {
        pageLength_ = r.PageLength();
        across_ = r.page.width - r.page.marginLeft - r.page.marginRight;
        footer_ = FindBand(r.bands, BandKind::PageFooter);
        limit_ = pageLength_ - r.page.marginBottom - (footer_ ? footer_->height : 0);
        // Expressions are parsed once per run.
        for (const Band& b : r.bands)
            for (const Item& it : b.items)
                if (it.kind == Item::Expr) exprs_.emplace(&it, Expr::Parse(it.expr));
    }

    Pages Run() {
        const Band* detail = FindBand(r_.bands, BandKind::Detail);
        const Band* group = FindBand(r_.bands, BandKind::GroupFooter);
        const Band* summary = FindBand(r_.bands, BandKind::Summary);
        const int n = int(rows_.size());
        const int groupKey = group && n > 0 ? ColumnOf(group->groupKey) : -1;

        StartPage(0);
        int groupStart = 0;
        for (int row = 0; detail && row < n; ++row) {
            Fit(detail->height, row);
            Place(*detail, Scope(0, row + 1, row));
            printed_ = row + 1;
            if (group &&
                (row == n - 1 || !SameKey(rows_[row][groupKey], rows_[row + 1][groupKey]))) {
                Fit(group->height, row + 1);
                Place(*group, Scope(groupStart, row + 1, row));
                groupStart = row + 1;
            }
        }
        if (summary) {
            Fit(summary->height, n);
            Place(*summary, Scope(0, n, n - 1));
        }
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
        s.rows = &rows_;
        s.from = from;
        s.to = to;
        s.current = current >= 0 && current < int(rows_.size()) ? current : -1;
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

    // Opens a new page when a band of that height does not fit below what the page holds.
    // A page that holds no body band yet takes the band anyway, so that a band taller than
    // the page cannot open pages for ever.
    void Fit(double height, int nextRow) {
        if (y_ + height <= limit_ + 1e-9 || !bodyOnPage_) return;
        EndPage();
        StartPage(nextRow);
    }

    void StartPage(int nextRow) {
        Page p;
        p.width = r_.page.width;
        p.height = pageLength_;
        pages_.pages.push_back(std::move(p));
        y_ = r_.page.marginTop;
        bodyOnPage_ = false;
        const ExprScope s = Scope(0, printed_, nextRow);
        if (const Band* b = FindBand(r_.bands, BandKind::PageHeader)) Place(*b, s);
        if (pages_.Count() == 1)
            if (const Band* b = FindBand(r_.bands, BandKind::Title)) Place(*b, s);
        if (const Band* b = FindBand(r_.bands, BandKind::ColumnHeader)) Place(*b, s);
    }

    void EndPage() {
        if (!footer_) return;
        y_ = pageLength_ - r_.page.marginBottom - footer_->height;
        Place(*footer_, Scope(0, printed_, printed_ - 1));
    }

    void Place(const Band& band, const ExprScope& scope) {
        Page& page = pages_.pages.back();
        const double x0 = r_.page.marginLeft;
        for (const Item& it : band.items) {
            PageItem pi;
            pi.name = it.name;
            const double w = it.width >= 0 ? it.width : std::max(0.0, across_ - it.left);
            switch (it.kind) {
                case Item::HLine:
                    pi.kind = PageItem::Line;
                    pi.rect = QRectF(x0 + it.left, y_ + it.top, w, 0);
                    break;
                case Item::VLine:
                    pi.kind = PageItem::Line;
                    pi.rect = QRectF(x0 + it.left, y_ + it.top, 0, it.height);
                    break;
                case Item::Frame:
                    pi.kind = PageItem::Frame;
                    pi.rect = QRectF(x0 + it.left, y_ + it.top, w, it.height);
                    break;
                default:
                    pi.kind = PageItem::Text;
                    pi.rect = QRectF(x0 + it.left, y_ + it.top, w,
                                     it.height >= 0 ? it.height : LineHeight(it.fontSize));
                    pi.text = TextOf(it, scope);
                    pi.fontSize = it.fontSize;
                    pi.bold = it.bold;
                    pi.align = it.align;
                    if (it.kind == Item::System && it.data == QLatin1String("pagecount"))
                        pageCounts_.emplace_back(pages_.Count() - 1, int(page.items.size()));
                    break;
            }
            pi.style = it.style;
            pi.pen = it.pen;
            page.items.push_back(std::move(pi));
        }
        y_ += band.height;
        if (band.kind != BandKind::PageHeader && band.kind != BandKind::ColumnHeader &&
            band.kind != BandKind::PageFooter)
            bodyOnPage_ = true;
    }

    QString TextOf(const Item& it, const ExprScope& scope) const {
        switch (it.kind) {
            case Item::Label:
                return it.text;
            case Item::Field: {
                if (scope.current < 0) return it.text;
                return it.text + FormatValue(rows_[scope.current][ColumnOf(it.field)], it.format);
            }
            case Item::Expr:
                return it.text + exprs_.at(&it).Text(scope, it.format);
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
    const std::vector<QString>& columns_;
    const std::vector<std::vector<QVariant>>& rows_;
    const QVariant printTime_;
    std::map<const Item*, Expr> exprs_;
    const Band* footer_ = nullptr;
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
    std::vector<std::vector<QVariant>> rows;
    if (dataset_) {
        if (!dataset_->Active()) dataset_->Open();
        for (int c = 0; c < dataset_->FieldCount(); ++c) columns.push_back(dataset_->FieldName(c));
        const int n = dataset_->RecordCount();
        rows.reserve(n);
        for (int r = 0; r < n; ++r) {
            std::vector<QVariant> row;
            row.reserve(columns.size());
            for (int c = 0; c < int(columns.size()); ++c) row.push_back(dataset_->ValueAt(r, c));
            rows.push_back(std::move(row));
        }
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
    return Layouter(*this, columns, rows).Run();
}

}  // namespace report
