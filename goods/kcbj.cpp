/*
 * Lists stocked goods with their alarm levels and colours the rows that have reached them. The
 * check box selects one of two statements and so needs a reread through ReadList, while the
 * category and the search text only filter the rows already read. AlarmColour repeats the
 * statement's alarm test for each row, so the two must be changed together.
 */
#include "goods/kcbj.h"

#include <QSignalBlocker>

#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "goods/kcbjreport.h"
#include "goods/stockquery.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/shell.h"
#include "ui_kcbj.h"

TkcbjForm* kcbjForm = nullptr;

namespace {

db::Dataset& List() { return zorvmsDMForm->ADODS_kcbj; }

// The stocked goods, all of them or those at or below their alarm level, by code.
const QString kStockedGoods = QStringLiteral(
    "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],([当前库存]*[单位成本]) "
    "as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0");
const QString kAllGoods = kStockedGoods + QStringLiteral(" order by [项目编码]");
// Continues the where clause of kStockedGoods, which therefore has to end in its condition and be
// defined above. A null on either side fails the comparison in SQL, so such a row is not listed.
const QString kAlarmGoods =
    kStockedGoods + QStringLiteral(" and [当前库存]<=[报警库存] order by [项目编码]");

// Red exactly for the rows the alarm statement lists: stock at or below a known alarm level.
QColor AlarmColour(int row) {
    db::Dataset& list = List();
    const QVariant stock = list.ValueAt(row, list.FieldIndex(QStringLiteral("当前库存")));
    const QVariant alarm = list.ValueAt(row, list.FieldIndex(QStringLiteral("报警库存")));
    // Nulls are tested first because SQL leaves them out. Stock 5 at alarm level 5 is red, 6 is
    // black, and an item without a level stays black.
    const bool red =
        !db::IsNull(stock) && !db::IsNull(alarm) && db::AsFloat(stock) <= db::AsFloat(alarm);
    return red ? QColor(Qt::red) : QColor(Qt::black);
}

}  // namespace

TkcbjForm::TkcbjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TkcbjForm) {
    ui->setupUi(this);
    list_ = std::make_unique<query::QueryGrid>(
        List(), ui->DBGrid1,
        query::GridLayout{{100, 160, 60, 100, 100, 80, 100},
                          {QStringLiteral("项目类别")},
                          {QStringLiteral("单位成本"), QStringLiteral("库存总额")}},
        query::WindowFields{}, AlarmColour);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TkcbjForm::BitBtn1Click);
    ui::Connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TkcbjForm::BitBtn1Click);
    ui::Connect(ui->CheckBox1, &QCheckBox::clicked, this, &TkcbjForm::CheckBox1Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TkcbjForm::BitBtn3Click);
}

TkcbjForm::~TkcbjForm() = default;

void TkcbjForm::Launch() {
    {
        // Keeps the refill from triggering BitBtn1Click, which would filter a list not yet read.
        const QSignalBlocker quiet(ui->ComboBox1);
        query::FillChoices(ui->ComboBox1, kAllCategories, GoodsCategories());
    }
    ui->Edit1->clear();
    // setChecked does not emit clicked, so CheckBox1Click does not run and the list is read only
    // once, below.
    ui->CheckBox1->setChecked(false);
    ReadList();
    ui::ShowModal(this);
}

void TkcbjForm::ReadList() {
    list_->Query(
        [this](const query::Window&) {
            db::Dataset& list = List();
            // Closed before its statement is replaced, then opened to read with the new one.
            list.Close();
            list.SetSQL(ui->CheckBox1->isChecked() ? kAlarmGoods : kAllGoods);
            list.Open();
        },
        GoodsConditions(ui->ComboBox1->currentText(), ui->Edit1->text()));
}

void TkcbjForm::BitBtn1Click() {
    list_->Filter(GoodsConditions(ui->ComboBox1->currentText(), ui->Edit1->text()));
}

void TkcbjForm::CheckBox1Click() {
    // Emptied before the reread, because ReadList takes its conditions from this field; the chosen
    // category stays in force.
    ui->Edit1->clear();
    ReadList();
}

void TkcbjForm::BitBtn3Click() {
    query::Preview(kcbjreportForm, {{QStringLiteral("QRLabel2"), query::PrintTime()}});
}

void TkcbjForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TkcbjForm::FormClose() { list_->Close(); }
