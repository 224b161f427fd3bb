// Every report layout of the program laid out with the widest values its texts realistically
// hold, measured with the font the painting uses: no two texts run into each other, no text
// touches a line, and every amount prints whole at the size its layout gives it, so that the
// amounts of a column are one size whatever their values. Each field and each label the
// program fills gets the widest value of its kind, the kind read from the field's name and
// format or from the label's caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>

#include "platform/db/dataset.h"
#include "platform/report/expr.h"
#include "platform/report/paint.h"
#include "platform/report/reportform.h"
#include "platform/ui/shell.h"
#include "support/tempdb.h"

using report::Item;
using report::PageItem;

namespace {

enum class Kind {
    Amount,
    Number,  // quantities, stock, points
    Ratio,
    DateTime,
    Date,
    DateTimeWindow,  // "from 至 to"
    DateWindow,
    BillNo,
    MemberNo,
    Tag,
    Code,
    Name,  // people, goods, suppliers, warehouses, catalogue entries
    Unit,
    Phone,
    IdNo,
    Sex,
    State,  // a bill's or a guest's state
    Type,   // the kind of a card, document, entry or commission
    Text,   // addresses, remarks, descriptions, the house's name
    Blank,  // left for a signature
};

// The kind of a field or caption by its name, the first rule that matches.
const std::pair<const char*, Kind> kRules[] = {
    {"(统计|查询)时间$", Kind::DateTimeWindow},
    {"(统计|查询)日期$", Kind::DateWindow},
    {"时间$", Kind::DateTime},
    {"(日期|生日)$", Kind::Date},
    {"单号|单编号", Kind::BillNo},
    {"金额|合计|押金|优惠|实收|余额|结余|收入|营业款|帐款|账款|成本|售价|单价|毛利|总额",
     Kind::Amount},
    {"比例", Kind::Ratio},
    {"数量|库存|积分|分数", Kind::Number},
    {"手牌|房间编号", Kind::Tag},
    {"会员编号", Kind::MemberNo},
    {"编号|编码", Kind::Code},
    {"电话|联系方式", Kind::Phone},
    {"身份证", Kind::IdNo},
    {"地址|备注|描述|说明", Kind::Text},
    {"性别", Kind::Sex},
    {"状态$", Kind::State},
    {"(技师|房间)类型$", Kind::Name},
    {"类型$", Kind::Type},
    {"姓名|人$|员$|员工$|服务生|名称|项目$|等级", Kind::Name},
    {"^单位$", Kind::Unit},
    {"确认", Kind::Blank},
};

std::optional<Kind> KindOfName(QString name) {
    name.remove(QRegularExpression(QStringLiteral("[\\s：]|\\(元\\)")));
    for (const auto& [pattern, kind] : kRules)
        if (QRegularExpression(QString::fromUtf8(pattern)).match(name).hasMatch()) return kind;
    return std::nullopt;
}

std::optional<Kind> KindOfField(const QString& field, const QString& format) {
    if (format == QLatin1String("0.00")) return Kind::Amount;
    return KindOfName(field);
}

// The widest value of a kind as the program prints it.
QVariant Widest(Kind kind) {
    switch (kind) {
        case Kind::Amount:
            return 99999.99;
        case Kind::Number:
            return 9999.5;
        case Kind::Ratio:
            return 0.875;
        case Kind::DateTime:
            return QStringLiteral("2024-12-28 23:58:58");
        case Kind::Date:
            return QStringLiteral("2024-12-28");
        case Kind::DateTimeWindow:
            return QStringLiteral("2024-12-28 00:00:00 至 2024-12-31 23:59:59");
        case Kind::DateWindow:
            return QStringLiteral("2024-12-28 至 2024-12-31");
        case Kind::BillNo:
            return QStringLiteral("ZD2024122810001");
        case Kind::MemberNo:
            return QStringLiteral("VIP2024122801");
        case Kind::Tag:
            return QStringLiteral("VIP888");
        case Kind::Code:
            return QStringLiteral("100001");
        case Kind::Name:
            return QStringLiteral("欧阳娜娜欧阳娜娜");
        case Kind::Unit:
            return QStringLiteral("公斤");
        case Kind::Phone:
            return QStringLiteral("0755-88888888");
        case Kind::IdNo:
            return QStringLiteral("44030419900101123X");
        case Kind::Sex:
            return QStringLiteral("女");
        case Kind::State:
            return QStringLiteral("充值卡充值");
        case Kind::Type:
            return QStringLiteral("储值卡");
        case Kind::Text:
            return QStringLiteral("深圳市南山区科技园南区高新南一道88号创维大厦A座十八楼");
        case Kind::Blank:
            break;
    }
    return QString();
}

// The narrowest value a number column holds beside the widest: an amount that needs no
// shrinking.
QVariant Narrowest(Kind kind) {
    switch (kind) {
        case Kind::Amount:
        case Kind::Number:
            return 0.0;
        case Kind::Ratio:
            return 1.0;
        default:
            return Widest(kind);
    }
}

QString Printed(Kind kind) {
    return report::FormatValue(Widest(kind),
                               kind == Kind::Amount ? QStringLiteral("0.00") : QString());
}

bool IsText(const Item& it) {
    return it.kind != Item::HLine && it.kind != Item::VLine && it.kind != Item::Frame;
}

bool SameLine(const Item& a, const Item& b) { return std::abs(a.top - b.top) < 0.5; }

// A label left empty in the layout is a value the program fills in; one ending in "：" is a
// caption, which either stands before a value of its own (an empty label, a field or an
// expression beside it, or a column's "----") or gets the value appended by the program.
bool IsCaption(const QString& text) { return text.endsWith(QStringLiteral("：")); }
bool IsPlaceholder(const QString& text) {
    static const QRegularExpression dashes(QStringLiteral("^-+$"));
    return dashes.match(text).hasMatch();
}

const Item* RightNeighbour(const report::Band& band, const Item& it) {
    const Item* next = nullptr;
    for (const Item& o : band.items)
        if (&o != &it && IsText(o) && SameLine(o, it) && o.left > it.left &&
            (!next || o.left < next->left))
            next = &o;
    return next;
}

// The caption of an empty label: the caption before it on its line, or the column caption
// above it.
const Item* CaptionOf(const report::Band& band, const Item& slot) {
    const Item* caption = nullptr;
    for (const Item& o : band.items)
        if (o.kind == Item::Label && IsCaption(o.text) && SameLine(o, slot) && o.left < slot.left &&
            (!caption || o.left > caption->left))
            caption = &o;
    if (caption) return caption;
    for (const Item& o : band.items)
        if (o.kind == Item::Label && !o.text.isEmpty() && o.top < slot.top &&
            slot.top - o.top < 2 * report::LineHeight(o.fontSize) &&
            std::abs(o.left - slot.left) < 0.5 && (!caption || o.top > caption->top))
            caption = &o;
    return caption;
}

struct Layout {
    std::map<QString, Kind> kinds;                  // of every item that prints a value
    std::map<QString, double> sizes;                // every text item's size in the layout
    std::vector<std::pair<QString, Kind>> columns;  // the dataset's fields
};

// Fills the labels the program fills with the widest values of their kinds and reads the
// kinds of the fields and expressions.
Layout Fill(report::Report& r) {
    Layout l;
    const auto addColumn = [&](const QString& field, Kind kind) {
        for (const auto& [f, k] : l.columns)
            if (f == field) return;
        l.columns.emplace_back(field, kind);
    };
    std::vector<std::pair<Item*, QString>> filled;
    for (report::Band& band : r.bands)
        for (Item& it : band.items) {
            if (IsText(it)) l.sizes[it.name] = it.fontSize;
            if (it.kind == Item::Field) {
                const auto kind = KindOfField(it.field, it.format);
                if (!kind) ADD_FAILURE() << "no kind for the field " << it.field.toStdString();
                l.kinds[it.name] = kind.value_or(Kind::Blank);
                addColumn(it.field, l.kinds[it.name]);
            } else if (it.kind == Item::Expr) {
                // Sums of amounts and of quantities.
                const bool money = it.format == QLatin1String("0.00");
                l.kinds[it.name] = money ? Kind::Amount : Kind::Number;
                for (const QString& f : report::Expr::Parse(it.expr).Fields())
                    addColumn(f, money ? Kind::Amount : KindOfName(f).value_or(Kind::Number));
            } else if (it.kind == Item::Label) {
                std::optional<Kind> kind;
                QString caption;
                if (it.text.isEmpty()) {
                    const Item* c = CaptionOf(band, it);
                    kind = c ? KindOfName(c->text) : Kind::Text;
                    caption = c ? c->text : QStringLiteral("(none)");
                } else if (IsCaption(it.text)) {
                    const Item* next = RightNeighbour(band, it);
                    if (next && (next->kind != Item::Label || next->text.isEmpty() ||
                                 IsPlaceholder(next->text)))
                        continue;  // a caption before its value
                    kind = KindOfName(it.text);
                    caption = it.text;
                } else {
                    continue;  // a fixed text
                }
                if (!kind) {
                    ADD_FAILURE() << "no kind for the caption " << caption.toStdString() << " of "
                                  << it.name.toStdString();
                    continue;
                }
                filled.emplace_back(&it, it.text + Printed(*kind));
                l.kinds[it.name] = *kind;
            }
        }
    for (auto& [it, text] : filled) it->text = text;
    return l;
}

// Where a text prints: the run of each of its lines placed by its alignment (cut at the box
// when the text is), one line height per line.
QRectF TextBox(const PageItem& it) {
    const QStringList lines = it.text.split(QLatin1Char('\n'));
    const double pitch = report::LineHeight(it.fontSize);
    QRectF box;
    for (int i = 0; i < lines.size(); ++i) {
        double w = report::TextWidth(lines[i], it.fontSize, it.bold);
        double x = it.rect.left();
        if (it.clipped)
            w = std::min(w, it.rect.width());
        else if (it.align == report::Align::Right)
            x = it.rect.right() - w;
        else if (it.align == report::Align::Center)
            x = it.rect.center().x() - w / 2;
        box |= QRectF(x, it.rect.top() + i * pitch, w, pitch);
    }
    return box;
}

// The strokes a line or a frame puts on paper.
std::vector<QRectF> Strokes(const PageItem& it) {
    const double h = it.pen / 2;
    const QRectF& r = it.rect;
    const auto horizontal = [&](double y) {
        return QRectF(r.left() - h, y - h, r.width() + 2 * h, 2 * h);
    };
    const auto vertical = [&](double x) {
        return QRectF(x - h, r.top() - h, 2 * h, r.height() + 2 * h);
    };
    if (it.kind == PageItem::Frame)
        return {horizontal(r.top()), horizontal(r.bottom()), vertical(r.left()),
                vertical(r.right())};
    if (r.height() == 0) return {horizontal(r.top())};
    return {vertical(r.left())};
}

// The distance between two rectangles, 0 where they meet.
double Apart(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::max(dx, dy);
}

constexpr double kLineClearance = 0.2;  // mm of paper between a text's line box and a stroke

std::string Describe(const PageItem& it) {
    return (it.name + QStringLiteral(" \"") +
            QString(it.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QStringLiteral("\""))
        .toStdString();
}

void CheckPage(const Layout& l, const report::Page& page) {
    std::vector<std::pair<const PageItem*, QRectF>> texts;
    std::vector<QRectF> strokes;
    for (const PageItem& it : page.items) {
        if (it.kind != PageItem::Text) {
            for (const QRectF& s : Strokes(it)) strokes.push_back(s);
            continue;
        }
        if (it.text.isEmpty()) continue;
        texts.emplace_back(&it, TextBox(it));
        const auto kind = l.kinds.find(it.name);
        if (kind == l.kinds.end()) continue;
        // A figure, a number, a time or a name that is cut prints wrong; only free text
        // (addresses, remarks) may be cut at its box.
        if (kind->second != Kind::Text) {
            EXPECT_FALSE(it.clipped) << Describe(it) << " is cut";
        }
        // An amount that shrinks only when it is wide would print its column in two sizes.
        if (kind->second == Kind::Amount) {
            EXPECT_EQ(it.fontSize, l.sizes.at(it.name))
                << Describe(it) << " is shrunk from " << l.sizes.at(it.name) << " pt";
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& [a, boxA] = texts[i];
        for (const QRectF& s : strokes)
            EXPECT_GE(Apart(boxA, s), kLineClearance)
                << Describe(*a) << " touches a line at " << s.top() << " mm down, " << s.left()
                << " mm across";
        for (size_t j = 0; j < i; ++j) {
            const auto& [b, boxB] = texts[j];
            // Texts on one line keep at least a blank apart, so that "0.00" and "已结帐" never
            // read as one; texts on different lines do not overlap.
            const bool sameLine =
                std::min(boxA.bottom(), boxB.bottom()) - std::max(boxA.top(), boxB.top()) > 1e-6;
            if (!sameLine) continue;
            const double blank =
                report::TextWidth(QStringLiteral(" "), std::min(a->fontSize, b->fontSize), false);
            const double gap = std::max(boxA.left() - boxB.right(), boxB.left() - boxA.right());
            EXPECT_GE(gap, blank - 1e-6)
                << Describe(*a) << " runs into " << Describe(*b) << " (" << gap << " mm apart)";
        }
    }
}

QStringList LayoutUnits() {
    QStringList units;
    for (const QString& file : QDir(QStringLiteral(ZORV_TEST_SOURCE_DIR "/../forms"))
                                   .entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        units << file.chopped(4);
    return units;
}

TEST(ReportLayouts, WidestValuesNeitherRunTogetherNorTouchALineAndAmountsKeepTheirSize) {
    ui::SetClock([] { return QDateTime(QDate(2024, 12, 28), QTime(23, 58, 58)); });
    const QStringList units = LayoutUnits();
    ASSERT_FALSE(units.isEmpty());
    for (const QString& unit : units) {
        SCOPED_TRACE(unit.toStdString());
        report::ReportForm form(report::ReportForm::LayoutResource(unit));
        report::Report& r = form.QuickRep1;
        const Layout l = Fill(r);

        // Two rows: the widest values and the narrowest, which sum to the widest.
        std::optional<testsupport::TempDb> db;
        std::optional<db::Dataset> rows;
        if (!l.columns.empty()) {
            QStringList defs, marks;
            for (const auto& [field, kind] : l.columns) {
                defs << QStringLiteral("[%1]").arg(field);
                marks << QStringLiteral("?");
            }
            db.emplace(QStringLiteral("create table [行](%1);").arg(defs.join(QLatin1Char(','))));
            for (const auto value : {Widest, Narrowest}) {
                std::vector<QVariant> values;
                for (const auto& [field, kind] : l.columns) values.push_back(value(kind));
                db->conn.Exec(
                    QStringLiteral("insert into [行] values(%1)").arg(marks.join(QLatin1Char(','))),
                    values);
            }
            rows.emplace(&db->conn, QStringLiteral("select * from [行]"));
            r.SetDataSet(&*rows);
        }
        const report::Pages pages = r.Prepare();
        for (const report::Page& page : pages.pages) CheckPage(l, page);
    }
    ui::SetClock({});
}

}  // namespace
