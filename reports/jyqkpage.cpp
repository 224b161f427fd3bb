#include "reports/jyqkpage.h"

#include <QTableView>
#include <vector>

#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "reports/jyqkreport.h"
#include "ui_jyqkpage.h"

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }
db::Dataset& StatementView() { return zorvmsDMForm->ADODS_jyqk; }

// The labels of the statement's fixed rows; a type row is four blanks and the type's name.
const QString kIncomeRow = QStringLiteral("[收入类]");
const QString kSalesRow = QStringLiteral("  销售收入");
const QString kOtherIncomeRow = QStringLiteral("  其它收入");
const QString kExpenseRow = QStringLiteral("[支出类]");
const QString kCostRow = QStringLiteral("  销售成本");
const QString kOtherExpenseRow = QStringLiteral("  其它支出");
const QString kProfitRow = QStringLiteral("[总利润]");
const QString kRateRow = QStringLiteral("  利润率");
const QString kTypeIndent = QStringLiteral("    ");

// A window no row falls in: the detail grid opened on it shows nothing.
const QDate kNothingFrom(2010, 2, 1);
const QDate kNothingTo(2010, 1, 1);

const std::vector<int> kStatementWidths = {254, 200, 200};
const std::vector<int> kDetailWidths = {150, 200, 150, 150};

// A sum in cents; a sum over no row is 0.
double Sum(const char* sql, const db::Params& params = {}) {
    return money::Round(db::AsFloat(db::ReadValue(Db(), QString::fromUtf8(sql), params)));
}

// The eight sums of a window, or of all dates, in cents.
struct Sums {
    double sales = 0;         // S: the takings of the settlement bills, every state
    double cost = 0;          // C: the cost of the goods sold
    double otherIncome = 0;   // I: the income entries
    double otherExpense = 0;  // E: the expense entries, as a positive figure
    double Income() const { return sales + otherIncome; }
    double Expense() const { return cost + otherExpense; }
    double Profit() const { return Income() - Expense(); }
    // The profit as a share of the income, in percent to two decimals.
    QString Rate() const {
        if (money::Round(Income()) == 0) return QStringLiteral("暂时无法统计");
        return money::Format(money::Round(Profit() * 100 / Income())) + QLatin1Char('%');
    }
};

// The sums of the window: dates compared with [收款日期] and [日期], the window's first and last
// second with [入帐时间]. A settled line costs its quantity at the unit cost of one goods item,
// the first of its name in table order (the one its settlement posted stock for).
Sums WindowSums(const QDate& first, const QDate& last) {
    const db::Params days = {{"time1", first}, {"time2", last}};
    Sums s;
    s.sales =
        Sum("select sum([实收金额]) from [结帐单] where [收款日期]>=:time1 and [收款日期]<=:time2",
            days);
    s.cost =
        Sum("select sum(l.[消费数量]*g.[单位成本]) from [结帐清单] l join [商品信息] g on "
            "g.rowid=(select rowid from [商品信息] where [项目名称]=l.[消费项目] order by rowid "
            "limit 1) where l.[入帐时间]>=:time1 and l.[入帐时间]<=:time2 and "
            "l.[消费项目]<>'场租费'",
            {{"time1", ui::DayStart(first)}, {"time2", ui::DayEnd(last)}});
    const char* kindSum =
        "select sum([金额]) from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and "
        "[项目类型]=:xmlx";
    s.otherIncome =
        Sum(kindSum, {{"time1", first}, {"time2", last}, {"xmlx", QStringLiteral("收入")}});
    s.otherExpense =
        -Sum(kindSum, {{"time1", first}, {"time2", last}, {"xmlx", QStringLiteral("费用")}});
    return s;
}

Sums AllDateSums() {
    Sums s;
    s.sales = Sum("select sum([实收金额]) from [结帐单]");
    s.cost = Sum("select sum([销售总数]*[单位成本]) from [商品信息]");
    const char* kindSum = "select sum([金额]) from [费用收入] where [项目类型]=:xmlx";
    s.otherIncome = Sum(kindSum, {{"xmlx", QStringLiteral("收入")}});
    s.otherExpense = -Sum(kindSum, {{"xmlx", QStringLiteral("费用")}});
    return s;
}

// A type of a catalogue with the sums of the entries of its name, whatever their kind.
struct TypeSums {
    QString name;
    double window = 0;
    double allDates = 0;
};

// The types of the catalogue in table order. The window's sums walk the entries by [日期]
// (the unary + keeps the name's index out of them), the all-dates sums by name.
std::vector<TypeSums> ReadTypeSums(const char* catalogue, const QDate& first, const QDate& last) {
    db::Dataset types(
        &Db(),
        QStringLiteral(
            "select t.[类型名称],(select sum([金额]) from [费用收入] where [日期]>=:time1 and "
            "[日期]<=:time2 and +[项目名称]=t.[类型名称]),(select sum([金额]) from [费用收入] "
            "where [项目名称]=t.[类型名称]) from [%1] t order by t.rowid")
            .arg(QString::fromUtf8(catalogue)));
    db::Reopen(types, {{"time1", first}, {"time2", last}});
    std::vector<TypeSums> rows;
    for (int r = 0; r < types.RecordCount(); ++r)
        rows.push_back({db::AsString(types.ValueAt(r, 0)),
                        money::Round(db::AsFloat(types.ValueAt(r, 1))),
                        money::Round(db::AsFloat(types.ValueAt(r, 2)))});
    types.Close();
    return rows;
}

// The label's text colour: red for the three totals, navy for the five rows under them, black
// for the type rows.
QColor LabelColour(const QString& label) {
    if (label == kIncomeRow || label == kExpenseRow || label == kProfitRow) return QColor(Qt::red);
    for (const QString& navy : {kSalesRow, kOtherIncomeRow, kCostRow, kOtherExpenseRow, kRateRow})
        if (label == navy) return QColor(Qt::darkBlue);
    return QColor(Qt::black);
}

bool InCatalogue(const char* catalogue, const QString& name) {
    return !db::IsNull(
        db::ReadValue(Db(),
                      QStringLiteral("select 1 from [%1] where [类型名称]=:lxmc limit 1")
                          .arg(QString::fromUtf8(catalogue)),
                      {{"lxmc", name}}));
}

}  // namespace

void ClearBusinessCondition() { db::Run(Db(), QStringLiteral("delete from [经营情况]")); }

void RebuildBusinessCondition(const QDate& first, const QDate& last) {
    const Sums all = AllDateSums();
    const Sums window = WindowSums(first, last);
    const std::vector<TypeSums> incomeTypes = ReadTypeSums("收入项目", first, last);
    const std::vector<TypeSums> expenseTypes = ReadTypeSums("费用项目", first, last);

    db::Transaction tx(Db());
    ClearBusinessCondition();
    db::Dataset insert(&Db(), QStringLiteral("insert into [经营情况] ([项目名称],[发生金额(元)],"
                                             "[累计金额(元)]) values(:kmmc,:fsje,:ljje)"));
    const auto row = [&](const QString& label, const QString& inWindow, const QString& overAll) {
        insert.SetParam(QStringLiteral("kmmc"), label);
        insert.SetParam(QStringLiteral("fsje"), inWindow);
        insert.SetParam(QStringLiteral("ljje"), overAll);
        insert.ExecSQL();
    };
    const auto amounts = [&](const QString& label, double Sums::*figure) {
        row(label, money::Format(window.*figure), money::Format(all.*figure));
    };
    // A type is listed when its entries over all dates do not cancel out to the cent.
    const auto types = [&](const std::vector<TypeSums>& list, double sign) {
        for (const TypeSums& t : list)
            if (t.allDates != 0)
                row(kTypeIndent + t.name, money::Format(sign * t.window),
                    money::Format(sign * t.allDates));
    };
    row(kIncomeRow, money::Format(window.Income()), money::Format(all.Income()));
    amounts(kSalesRow, &Sums::sales);
    amounts(kOtherIncomeRow, &Sums::otherIncome);
    types(incomeTypes, 1);
    row(kExpenseRow, money::Format(window.Expense()), money::Format(all.Expense()));
    amounts(kCostRow, &Sums::cost);
    amounts(kOtherExpenseRow, &Sums::otherExpense);
    types(expenseTypes, -1);
    row(kProfitRow, money::Format(window.Profit()), money::Format(all.Profit()));
    row(kRateRow, window.Rate(), all.Rate());
    tx.Commit();
}

BusinessConditionPage::BusinessConditionPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::BusinessConditionPage) {
    ui->setupUi(this);
    TzorvmsDMForm* dm = zorvmsDMForm;
    for (QLineEdit* date : {ui->DateEdit3, ui->DateEdit4}) ui::MakeDateField(date);
    ui::BindGrid(ui->DBGrid3, &StatementView(), [](int row) {
        db::Dataset& s = StatementView();
        return LabelColour(db::AsString(s.ValueAt(row, s.FieldIndex(QStringLiteral("项目名称")))));
    });
    // One detail grid over the six detail queries; it follows the one it shows.
    detail_ = ui::BindGrid(ui->DBGrid4, &dm->ADOQ_jyqkxssr);
    for (db::Dataset* query : {&dm->ADOQ_jyqkqtsr, &dm->ADOQ_jyqkxscb, &dm->ADOQ_jyqkqtzc,
                               &dm->ADOQ_jyqkdxsr, &dm->ADOQ_jyqkdxzc})
        FollowCurrentRow(ui->DBGrid4, query);
    // The detail follows the statement's current row however it moves: click, keys, query.
    const auto follow = [this] { ui::Guard([this] { ShowDetail(); }); };
    connect(&StatementView(), &db::Dataset::CurrentChanged, this, follow);
    connect(&StatementView(), &db::Dataset::Reset, this, follow);
    ui::Connect(ui->SpeedButton3, &QPushButton::clicked, this,
                &BusinessConditionPage::SpeedButton3Click);
    ui::Connect(ui->SpeedButton6, &QPushButton::clicked, this,
                &BusinessConditionPage::SpeedButton6Click);
    ui::Connect(ui->SpeedButton7, &QPushButton::clicked, this,
                &BusinessConditionPage::SpeedButton7Click);
}

BusinessConditionPage::~BusinessConditionPage() = default;

void BusinessConditionPage::ShowEmpty(const QDate& today) {
    ui::ShowWholeDay(today, ui->DateEdit3, nullptr, ui->DateEdit4, nullptr);
    first_ = today;
    last_ = today;
    StatementView().SetFiltered(false);
    StatementView().Close();
    StatementView().Open();
    ui::LayoutGrid(ui->DBGrid3, kStatementWidths);
    ShowNoDetail();
}

void BusinessConditionPage::Close() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    for (db::Dataset* ds :
         {&StatementView(), &dm->ADOQ_jyqkxssr, &dm->ADOQ_jyqkqtsr, &dm->ADOQ_jyqkxscb,
          &dm->ADOQ_jyqkqtzc, &dm->ADOQ_jyqkdxsr, &dm->ADOQ_jyqkdxzc}) {
        ds->SetFiltered(false);
        ds->Close();
    }
}

void BusinessConditionPage::SpeedButton7Click() {
    QDateTime from, to;
    if (!ui::ReadDateWindow(ui->DateEdit3, ui->DateEdit4, &from, &to)) return;
    const QDate first = from.date();
    const QDate last = to.date();
    // The window is kept first: the reopened statement's first row already asks for its
    // detail with it.
    first_ = first;
    last_ = last;
    query::RebuildTables({&StatementView()}, [&] { RebuildBusinessCondition(first, last); });
    ui::LayoutGrid(ui->DBGrid3, kStatementWidths);
    ShowNoDetail();
}

void BusinessConditionPage::ShowNoDetail() {
    ShowDetail(zorvmsDMForm->ADOQ_jyqkxssr, kNothingFrom, kNothingTo);
}

void BusinessConditionPage::ShowDetail(db::Dataset& query, const QVariant& from, const QVariant& to,
                                       const QString& name) {
    db::Params params = {{"time1", from}, {"time2", to}};
    if (!name.isNull()) params.push_back({"xmmc", name});
    query.SetFiltered(false);
    db::Reopen(query, params);
    if (detail_->GetDataset() != &query) detail_->SetDataset(&query);
    ui::LayoutGrid(ui->DBGrid4, kDetailWidths, {}, {QStringLiteral("金额")});
}

void BusinessConditionPage::ShowDetail() {
    db::Dataset& statement = StatementView();
    if (!statement.Active() || statement.IsEmpty()) return;
    TzorvmsDMForm* dm = zorvmsDMForm;
    const QString label = statement.FieldByName(QStringLiteral("项目名称")).AsString();
    if (label == kSalesRow) return ShowDetail(dm->ADOQ_jyqkxssr, first_, last_);
    if (label == kOtherIncomeRow) return ShowDetail(dm->ADOQ_jyqkqtsr, first_, last_);
    if (label == kCostRow)
        return ShowDetail(dm->ADOQ_jyqkxscb, ui::DayStart(first_), ui::DayEnd(last_));
    if (label == kOtherExpenseRow) return ShowDetail(dm->ADOQ_jyqkqtzc, first_, last_);
    if (label == kIncomeRow || label == kExpenseRow || label == kProfitRow || label == kRateRow)
        return ShowNoDetail();
    // A type row: an income type lists its entries as they are, an expense type negated; a
    // name in neither catalogue leaves the detail as it was.
    const QString name = label.trimmed();
    if (InCatalogue("收入项目", name))
        ShowDetail(dm->ADOQ_jyqkdxsr, first_, last_, name);
    else if (InCatalogue("费用项目", name))
        ShowDetail(dm->ADOQ_jyqkdxzc, first_, last_, name);
}

void BusinessConditionPage::SpeedButton3Click() {
    if (!StatementView().Active()) return;
    query::Preview(jyqkreportForm,
                   query::DateWindowAndPrintTime(query::Window::Days(first_, last_)));
}

void BusinessConditionPage::SpeedButton6Click() {
    if (Exit) Exit();
}
