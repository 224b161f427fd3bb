/*
 * Builds one discount scheme in two stages: items picked from the goods grid gather in a work
 * table, and confirming copies them, together with the scheme's own row, into the lasting tables.
 * Prepare has to run before the dialog is shown, since it opens the two datasets the buttons work
 * on. Both datasets belong to the shared data module, so done closes them again when the dialog
 * ends.
 */
#include "settings/yhfa.h"

#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "settings/numbers.h"
#include "ui_yhfa.h"

TyhfaForm* yhfaForm = nullptr;

namespace {

db::Dataset& Goods() { return zorvmsDMForm->ADODS_xfyhsp; }
db::Dataset& WorkTable() { return zorvmsDMForm->ADODS_tmpyhmx; }

}  // namespace

TyhfaForm::TyhfaForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyhfaForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &Goods());
    ui::BindGrid(ui->DBGrid2, &WorkTable());
    ui::MakeDecimalField(ui->Edit3, S("打折比例"), ui::kMaxAmount);
    ui->CurrencyEdit1->SetName(S("消费金额"));
    ui::EnterMovesToNextField(this);

    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TyhfaForm::Edit1Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TyhfaForm::BitBtn1Click);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TyhfaForm::BitBtn1Click);
    // "clicked" is the operator's press, by mouse or by key; a box set by the program is not.
    ui::Connect(ui->CheckBox1, &QCheckBox::clicked, this, &TyhfaForm::CheckBox1MouseDown);
    ui::Connect(ui->CheckBox2, &QCheckBox::clicked, this, &TyhfaForm::CheckBox2MouseDown);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TyhfaForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TyhfaForm::BitBtn3Click);
}

TyhfaForm::~TyhfaForm() = default;

void TyhfaForm::Prepare() {
    db::Connection& c = zorvmsDMForm->mainADOC;
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3}) e->clear();
    ui->CurrencyEdit1->setValue(0);
    ui->CheckBox1->setChecked(false);
    ui->CheckBox2->setChecked(false);
    // Clearing Edit1 runs Edit1Change only if the field held text, so the filter is switched off
    // here in any case.
    Goods().SetFiltered(false);
    db::Reopen(Goods());
    ui::LayoutGrid(ui->DBGrid1, {80, 90, 60}, {}, {S("单价")});
    // Closed before the delete and opened after it, so the grid starts on the emptied table and
    // not on rows of an earlier scheme.
    WorkTable().Close();
    db::Run(c, S("delete from [临时优惠明细]"));
    WorkTable().Open();
    ui::LayoutGrid(ui->DBGrid2, {90, 90, 80});
}

void TyhfaForm::Edit1Change() {
    db::Dataset& goods = Goods();
    // Switched off first, so that a blank search text leaves every item listed.
    goods.SetFiltered(false);
    const QString text = ui->Edit1->text().trimmed();
    if (text.isEmpty()) return;
    goods.SetFilter(db::FilterContains(S("项目编码"), text) + S(" or ") +
                    db::FilterContains(S("项目名称"), text));
    goods.SetFiltered(true);
}

void TyhfaForm::BitBtn1Click() {
    db::Dataset& goods = Goods();
    if (!goods.Active() || goods.IsEmpty()) return;
    // No discount unless a ratio is typed; a typed 0 gives the item free.
    double ratio = 1;
    if (!ReadSettingNumber(ui->Edit3, 1, &ratio) || !CheckDiscountRatio(ui->Edit3, ratio)) return;
    const QString code = goods.FieldByName(S("项目编码")).AsString();
    db::Dataset& work = WorkTable();
    // An item can be in the scheme once. A second pick is refused and its ratio dropped: an item
    // added at 0.8 stays at 0.8 when 0.5 is typed and it is picked again.
    if (work.Locate(S("项目编码"), code)) {
        ui::Warn(S("此商品项目已添加！"));
        return;
    }
    work.Append();
    work.FieldByName(S("项目编码")).SetValue(code);
    work.FieldByName(S("项目名称")).SetValue(goods.FieldByName(S("项目名称")).Value());
    work.FieldByName(S("打折比例")).SetValue(ratio);
    // The row has to be posted, because BitBtn2Click copies the work table with its own SQL and
    // not through this dataset.
    work.Post();
}

// Clearing the other box from code emits no "clicked", so the two handlers do not call each other.
// Both boxes may stay empty.
void TyhfaForm::CheckBox1MouseDown() { ui->CheckBox2->setChecked(false); }

void TyhfaForm::CheckBox2MouseDown() { ui->CheckBox1->setChecked(false); }

// The checks run before anything is closed or written, so a refusal returns with the dialog open
// and the entries kept.
void TyhfaForm::BitBtn2Click() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    db::Connection& c = dm->mainADOC;
    const QString name = ui->Edit2->text().trimmed();
    if (name.isEmpty()) {
        ui::Refuse(ui->Edit2, S("方案名称不能为空！"), ui::MsgStyle::Error);
        return;
    }
    // The query gives 1 if the name is taken and no value if it is free.
    if (!db::ReadValue(c, S("select 1 from [优惠方案] where [方案名称]=:famc"), {{"famc", name}})
             .isNull()) {
        ui::Refuse(ui->Edit2, S("此方案名称已存在！"), ui::MsgStyle::Error);
        return;
    }
    if (WorkTable().IsEmpty()) {
        ui::Warn(S("请添加相应优惠项目！"));
        return;
    }
    double threshold = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &threshold)) return;

    dm->ADODS_yhfa.Close();
    dm->ADOQ_yhmx.Close();
    const auto reopen = [this] {
        // Calling an empty std::function would throw, so the refresh is optional.
        if (reopen_) reopen_();
    };
    try {
        // The transaction lives inside the try block, so it has ended before reopen() runs, after
        // success and failure alike.
        db::Transaction tx(c);
        db::Run(c,
                S("insert into [优惠方案] ([方案名称],[消费金额],[会员方案],[非会员方案]) "
                  "values (:famc,:xfje,:hyfa,:fhyfa)"),
                {{"famc", name},
                 {"xfje", threshold},
                 {"hyfa", ui->CheckBox1->isChecked()},
                 {"fhyfa", ui->CheckBox2->isChecked()}});
        // Sorting by rowid copies the items in the order in which they were added.
        db::Run(c,
                S("insert into [优惠明细] ([方案名称],[项目编码],[项目名称],[打折比例]) "
                  "select :famc,[项目编码],[项目名称],[打折比例] from [临时优惠明细] "
                  "order by rowid"),
                {{"famc", name}});
        tx.Commit();
    } catch (...) {
        // Nothing was written: the panel shows the schemes as the database holds them.
        reopen();
        // Passed on, so accept() is not reached after a failed write.
        throw;
    }
    reopen();
    accept();
}

void TyhfaForm::BitBtn3Click() { reject(); }

// Accepting and rejecting both come through here. The work rows stay in their table until the next
// Prepare deletes them.
void TyhfaForm::done(int result) {
    Goods().SetFiltered(false);
    Goods().Close();
    WorkTable().Close();
    QDialog::done(result);
}
