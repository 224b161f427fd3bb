/*
 * Adds up settled bill lines per goods item, writes the sums with cost and profit to [成本分析], and
 * runs the dialog that shows, filters and prints them. A calculation goes from the goods list and
 * the lines query into a list in memory, which then replaces the table's rows. Category, name and
 * stock flag narrow the view of rows already built, while a new time window takes effect with the
 * next calculation. Launch empties the table first, so the dialog starts without earlier figures.
 */
#include "goods/cbfx.h"

#include <QHash>
#include <QSignalBlocker>
#include <vector>

#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "goods/cbfxreport.h"
#include "goods/stockquery.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/nocase.h"
#include "platform/db/refill.h"
#include "platform/db/run.h"
#include "platform/ui/shell.h"
#include "ui_cbfx.h"

TcbfxForm* cbfxForm = nullptr;

namespace {

db::Dataset& Table() { return zorvmsDMForm->ADODS_cbfx; }
db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// A goods item as its first line met it, and what its lines add up to.
struct ItemSales {
    QString category, code, name, unit;
    double unitCost = 0;
    bool stocked = false;
    double firstLinePrice = 0;  // the first line's list price times its ratio, in cents
    int lines = 0;
    double quantity = 0;
    double amount = 0;
};

// The goods an item name stands for: its first row in table order, the name compared as
// the database compares [项目名称] (NOCASE).
struct GoodsRow {
    QString code, category, unit;
    double unitCost = 0;
    bool stocked = false;
};

// Reads the goods list once, so that a bill line costs a hash lookup and not a query. Keys are
// folded by NocaseKey, and a name looked up must be folded the same way.
QHash<QString, GoodsRow> GoodsByName() {
    db::Dataset goods(&Db(), QStringLiteral("select [项目名称],[项目编码],[项目类别],[单位],"
                                            "[单位成本],[进货标记] from [商品信息]"));
    goods.Open();
    QHash<QString, GoodsRow> byName;
    for (goods.First(); !goods.Eof(); goods.Next()) {
        const QString name = db::NocaseKey(goods.Fields(0).AsString());
        // Of several goods with the same folded name the first one read stays; inserting again
        // would overwrite it, as QHash keeps one value per key.
        if (byName.contains(name)) continue;
        byName.insert(name, {goods.Fields(1).AsString(), goods.Fields(2).AsString(),
                             goods.Fields(3).AsString(), goods.Fields(4).AsFloat(),
                             goods.Fields(5).AsBoolean()});
    }
    return byName;
}

}  // namespace

void RebuildCostAnalysis(const QDateTime& from, const QDateTime& to) {
    // The lines are read once and each item is written once; the figures are those of
    // adding the lines one by one in the order the query gives them.
    const QHash<QString, GoodsRow> goods = GoodsByName();
    db::Dataset& lines = zorvmsDMForm->ADOQ_jzqdmx;
    lines.SetFiltered(false);
    db::Reopen(lines, {{"begintime", from}, {"endtime", to}});
    std::vector<ItemSales> items;
    // Maps a goods code to a position in items. Positions stay valid when push_back moves the
    // elements, which pointers would not.
    QHash<QString, size_t> byCode;
    const int item = lines.FieldIndex(QStringLiteral("消费项目"));
    const int price = lines.FieldIndex(QStringLiteral("项目单价"));
    const int ratio = lines.FieldIndex(QStringLiteral("打折比例"));
    const int count = lines.FieldIndex(QStringLiteral("消费数量"));
    const int due = lines.FieldIndex(QStringLiteral("应收金额"));
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString name = lines.Fields(item).AsString();
        const auto g = goods.constFind(db::NocaseKey(name));
        if (g == goods.constEnd()) continue;  // cancel and gift lines, fixed fees, old names
        // Lines are grouped by code, not by name: two names that share a code add up in one row,
        // under the name met first.
        auto at = byCode.constFind(g->code);
        if (at == byCode.constEnd()) {
            ItemSales s;
            s.category = g->category;
            s.code = g->code;
            s.name = name;
            s.unit = g->unit;
            s.unitCost = g->unitCost;
            s.stocked = g->stocked;
            s.firstLinePrice =
                money::Round(lines.Fields(price).AsFloat() * lines.Fields(ratio).AsFloat());
            // The size before push_back is the index the new item is about to get, so the insert
            // has to come first.
            at = byCode.insert(g->code, items.size());
            items.push_back(s);
        }
        ItemSales& s = items[*at];
        ++s.lines;
        s.quantity += lines.Fields(count).AsFloat();
        s.amount += lines.Fields(due).AsFloat();
    }
    lines.Close();

    db::Refill(Db(), QStringLiteral("成本分析"),
               QStringLiteral("insert into [成本分析] ([项目类别],[项目编码],[项目名称],[单位],"
                              "[单位成本],[平均售价],[销售数量],[销售成本],[销售金额],[毛利],"
                              "[进货标记]) values (:xmlb,:xmbm,:xmmc,:dw,:dwcb,:pjsj,:xssl,:xscb,"
                              ":xsje,:ml,:jhbj)"),
               items, [](const ItemSales& s) {
                   // Cost and profit are each rounded from the unrounded product: 3 pieces at a
                   // unit cost of 2.333 sold for 10 give 7.00 and 3.00. The unit cost is the goods
                   // list's at the time of calculation, so an old window worked out again after a
                   // cost change shows other figures.
                   const double q = s.quantity;
                   const double a = s.amount;
                   const double c = s.unitCost;
                   // One line of 2 pieces at 50 with ratio 0.8 shows 40, whatever amount was due.
                   // Lines of 2 and 1 pieces with 76 and 30 due show 106 / 3 = 35.33. A quantity
                   // summing to 0 over several lines shows 0, which avoids the division.
                   const double average = s.lines == 1 ? s.firstLinePrice
                                          : q != 0     ? money::Round(a / q)
                                                       : 0;
                   return db::Params{{"xmlb", s.category}, {"xmbm", s.code},
                                     {"xmmc", s.name},     {"dw", s.unit},
                                     {"dwcb", c},          {"pjsj", average},
                                     {"xssl", q},          {"xscb", money::Round(q * c)},
                                     {"xsje", a},          {"ml", money::Round(a - q * c)},
                                     {"jhbj", s.stocked}};
               });
}

TcbfxForm::TcbfxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcbfxForm) {
    ui->setupUi(this);
    table_ = std::make_unique<query::QueryGrid>(
        Table(), ui->DBGrid1,
        query::GridLayout{
            {80, 140, 50, 70, 70, 70, 70, 70, 70},
            {QStringLiteral("项目类别"), QStringLiteral("进货标记")},
            {QStringLiteral("单位成本"), QStringLiteral("平均售价"), QStringLiteral("销售成本"),
             QStringLiteral("销售金额"), QStringLiteral("毛利")}},
        query::WindowFields{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2});
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TcbfxForm::BitBtn1Click);
    ui::Connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TcbfxForm::ComboBox1Change);
    // clicked comes from the user alone, so Launch can untick the box without starting a filter;
    // currentIndexChanged also follows changes made in code, hence the signal blocker there.
    ui::Connect(ui->CheckBox1, &QCheckBox::clicked, this, &TcbfxForm::CheckBox1Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TcbfxForm::BitBtn3Click);
}

TcbfxForm::~TcbfxForm() = default;

void TcbfxForm::Launch() {
    {
        const QSignalBlocker quiet(ui->ComboBox1);
        query::FillChoices(ui->ComboBox1, kAllCategories, GoodsCategories());
    }
    table_->ShowToday();
    ui->Edit1->clear();
    ui->CheckBox1->setChecked(false);
    table_->Close();
    // Emptied while the dataset is closed, so that the Open below reads the table without its old
    // rows.
    db::Run(Db(), QStringLiteral("delete from [成本分析]"));
    Table().Open();
    table_->Show({}, Conditions());
    ui::ShowModal(this);
}

QStringList TcbfxForm::Conditions() const {
    QStringList conditions = GoodsConditions(ui->ComboBox1->currentText(), ui->Edit1->text());
    if (ui->CheckBox1->isChecked()) conditions << QStringLiteral("[进货标记]<>0");
    return conditions;
}

void TcbfxForm::BitBtn1Click() {
    // On a failure the table is as it was and the grid stays closed: nothing to print until
    // the next good calculation.
    table_->Query(
        [](const query::Window& w) {
            // The window limits which lines are added up; Conditions is passed apart and limits
            // which finished rows are seen.
            query::RebuildTables({&Table()}, [&] { RebuildCostAnalysis(w.from, w.to); });
        },
        Conditions());
}

void TcbfxForm::ComboBox1Change() {
    // After a failed calculation the grid is closed; the new category is then taken up by the next
    // Query.
    if (Table().Active()) table_->Filter(Conditions());
}

void TcbfxForm::CheckBox1Click() {
    ui->Edit1->clear();
    if (Table().Active()) table_->Filter(Conditions());
}

void TcbfxForm::BitBtn3Click() {
    // The period as it stands in the fields.
    table_->Print(cbfxreportForm, [this](const query::Window&) {
        return query::PeriodAndPrintTime(QStringLiteral("统计日期："), ui->DateEdit1->text(),
                                         ui->DateEdit2->text());
    });
}

// accept() and reject() both end here, so the dataset is closed whichever way the dialog is left.
void TcbfxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TcbfxForm::FormClose() { table_->Close(); }
