#include "settings/tcsz.h"

#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "settings/numbers.h"
#include "ui_tcsz.h"

TtcszForm* tcszForm = nullptr;

namespace {

// [提成类别]: a fixed amount, or a ratio of the item's price.
constexpr int kFixedAmount = 1;
constexpr int kRatio = 2;

db::Dataset& WorkTable() { return zorvmsDMForm->ADODS_tmptcsz; }

}  // namespace

void WriteCommissions(const QString& category, const QString& code, bool wholeCategory) {
    db::Connection& c = zorvmsDMForm->mainADOC;
    const db::Params params = {{"xmlb", category}, {"xmbm", code}};
    db::Transaction tx(c);
    if (wholeCategory) {
        // The category's rows go, and every row of its items, whatever category they were
        // saved under: an item moved into the category keeps one row per type.
        db::Run(c,
                S("delete from [提成设置] where [项目类别]=:xmlb or [项目编码] in "
                  "(select [项目编码] from [商品信息] where [项目类别]=:xmlb)"),
                params);
        // The two tables are joined without a condition, so each item of the category gets each
        // row of the work table: 3 items and 2 technician types give 6 rows. With an empty work
        // table nothing is inserted and the delete alone remains, which leaves the category
        // without commissions.
        db::Run(c,
                S("insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],"
                  "[点单提成],[提成类别]) select :xmlb,g.[项目编码],t.[技师类型],"
                  "t.[轮单提成],t.[点单提成],t.[提成类别] from [商品信息] g, "
                  "[临时提成设置] t where g.[项目类别]=:xmlb order by g.rowid, t.rowid"),
                params);
    } else {
        // Deleted by code alone, so rows saved under a former category of the item go too.
        db::Run(c, S("delete from [提成设置] where [项目编码]=:xmbm"), params);
        db::Run(c,
                S("insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],"
                  "[点单提成],[提成类别]) select :xmlb,:xmbm,[技师类型],[轮单提成],"
                  "[点单提成],[提成类别] from [临时提成设置] order by rowid"),
                params);
    }
    tx.Commit();
}

TtcszForm::TtcszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtcszForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &WorkTable());
    ui::MakeDecimalField(ui->Edit1, S("轮单提成"), ui::kMaxAmount);
    ui::MakeDecimalField(ui->Edit2, S("点单提成"), ui::kMaxAmount);
    ui::EnterMovesToNextField(this);

    ui::Connect(ui->SpeedButton1, &QPushButton::clicked, this, &TtcszForm::SpeedButton1Click);
    ui::Connect(ui->SpeedButton2, &QPushButton::clicked, this, &TtcszForm::SpeedButton2Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TtcszForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TtcszForm::BitBtn2Click);
}

TtcszForm::~TtcszForm() = default;

bool TtcszForm::Prepare(db::Dataset& items) {
    TzorvmsDMForm* dm = zorvmsDMForm;
    db::Connection& c = dm->mainADOC;
    const QString code = items.FieldByName(S("项目编码")).AsString();
    const QString category = items.FieldByName(S("项目类别")).AsString();
    const QVariant served = db::ReadValue(
        c, S("select [是否需要服务生提供服务] from [商品类别] where [商品类别]=:xmlb"),
        {{"xmlb", category}});
    // No value means there is no such category, and the method ends without a message; only "不需要"
    // brings the warning below.
    if (served.isNull()) return false;
    if (db::AsString(served) == S("不需要")) {
        ui::Warn(S("当前的消费项目不能设置项目提成！"));
        return false;
    }

    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(db::ReadTexts(c, S("select [技师类型] from [技师类型]")));
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() ? 0 : -1);
    ui->Edit1->setText(QStringLiteral("0.00"));
    ui->Edit2->setText(QStringLiteral("0.00"));
    ui->RadioButton1->setChecked(true);
    ui->CheckBox1->setChecked(true);
    ui::SetPlainText(ui->Label2, items.FieldByName(S("项目名称")).AsString());
    ui::SetPlainText(ui->Label4,
                     money::Format(items.FieldByName(S("预设单价")).AsFloat()) + S("元"));

    // The rows the technician choice reads for this item: its code under its category.
    db::Dataset& work = WorkTable();
    // The work dataset is closed while its table is refilled and opened again after the commit, so
    // the grid starts from the new rows.
    work.Close();
    {
        db::Transaction tx(c);
        db::Run(c, S("delete from [临时提成设置]"));
        // The insert names no target columns, so the four selected columns must stand in the order
        // of the columns of [临时提成设置].
        db::Run(c,
                S("insert into [临时提成设置] select [技师类型],[轮单提成],[点单提成],[提成类别] "
                  "from [提成设置] where [项目编码]=:xmbm and [项目类别]=:xmlb order by rowid"),
                {{"xmbm", code}, {"xmlb", category}});
        tx.Commit();
    }
    work.Open();
    ui::LayoutGrid(ui->DBGrid1, {60, 60, 60}, {S("提成类别")});
    if (!work.IsEmpty()) {
        work.First();
        // The first row decides which radio button starts checked; with no rows the fixed amount
        // set above stays.
        const bool fixed = work.FieldByName(S("提成类别")).AsInteger() == kFixedAmount;
        (fixed ? ui->RadioButton1 : ui->RadioButton2)->setChecked(true);
    }
    ItemCode = code;
    ItemCategory = category;
    return true;
}

void TtcszForm::SpeedButton1Click() {
    const QString type = ui->ComboBox1->currentText().trimmed();
    if (type.isEmpty()) {
        ui::Refuse(ui->ComboBox1, S("技师类型不能为空！"), ui::MsgStyle::Error);
        return;
    }
    double rotation = 0, request = 0;
    // Both numbers are read and checked before the dataset is touched, so a refusal does not leave
    // a row half edited.
    if (!ReadSettingNumber(ui->Edit1, 0, &rotation) || !ReadSettingNumber(ui->Edit2, 0, &request))
        return;
    const bool ratio = ui->RadioButton2->isChecked();
    if (ratio &&
        (!CheckDiscountRatio(ui->Edit1, rotation) || !CheckDiscountRatio(ui->Edit2, request)))
        return;

    db::Dataset& work = WorkTable();
    // A type that already has a row gets that row changed instead of a second one, which keeps one
    // row per technician type.
    if (work.Locate(S("技师类型"), type)) {
        work.Edit();
    } else {
        work.Append();
        work.FieldByName(S("技师类型")).SetValue(type);
    }
    work.FieldByName(S("轮单提成")).SetValue(rotation);
    work.FieldByName(S("点单提成")).SetValue(request);
    work.FieldByName(S("提成类别")).SetValue(ratio ? kRatio : kFixedAmount);
    work.Post();
}

void TtcszForm::SpeedButton2Click() {
    db::Dataset& work = WorkTable();
    if (work.Active() && !work.IsEmpty()) work.Delete();
}

void TtcszForm::BitBtn1Click() {
    // The write comes before accept: accept ends in done, which closes the work dataset, and an
    // exception from the write leaves the dialog open.
    WriteCommissions(ItemCategory, ItemCode, ui->CheckBox1->isChecked());
    accept();
}

void TtcszForm::BitBtn2Click() { reject(); }

void TtcszForm::done(int result) {
    WorkTable().Close();
    QDialog::done(result);
}
