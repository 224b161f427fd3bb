/*
 * Fills the voucher dialog for one of two jobs and writes the result. PrepareIssue or
 * PrepareChange must run before the dialog is shown: it sets AddMode, the fields and the opener's
 * callback. BitBtn1Click then picks Issue or Change by AddMode. Both check the shared fields
 * through ReadFaceAndTime and return false after a refusal, which leaves the dialog open for
 * correction.
 */
#include "checkout/ffdjq.h"

#include <stdexcept>

#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_ffdjq.h"

TffdjqForm* ffdjqForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

}  // namespace

TffdjqForm::TffdjqForm(QWidget* parent) : QDialog(parent), ui(new Ui::TffdjqForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    // Digits only; a number past the largest is refused when read.
    ui::MakeIntegerField(ui->Edit1, S("代金券编号"), double(kMaxVoucherNumber));
    ui::MakeIntegerField(ui->Edit2, S("代金券编号"), double(kMaxVoucherNumber));
    ui->CurrencyEdit1->SetName(S("票面金额"));
    ui::MakeDateField(ui->DateEdit1);
    ui::MakeTimeField(ui->MaskEdit1);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TffdjqForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TffdjqForm::BitBtn2Click);
    FormCreate();
}

TffdjqForm::~TffdjqForm() = default;

// Called once, from the constructor; a second call would add the two states to the list again.
// "有效" must stay first, because PrepareIssue selects it by index 0.
void TffdjqForm::FormCreate() {
    AddMode = false;
    EditRowId = 0;
    ui->ComboBox1->addItems({S("有效"), S("无效")});
}

void TffdjqForm::PrepareIssue(std::function<void()> refresh) {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->ComboBox1->setCurrentIndex(0);
    ui->CurrencyEdit1->setValue(0);
    ui::ShowDateTime(ui->DateEdit1, ui->MaskEdit1, ui::Now());
    // The one dialog object serves both jobs, so the number field that PrepareChange disabled has
    // to be enabled again.
    ui->Edit1->setEnabled(true);
    AddMode = true;
    refresh_ = std::move(refresh);
}

void TffdjqForm::PrepareChange(db::Dataset& vouchers, std::function<void()> refresh) {
    ui->Edit1->setText(vouchers.FieldByName(S("代金券编号")).AsString());
    ui->Edit1->setEnabled(false);
    ui->Edit2->clear();
    ui->Edit3->setText(vouchers.FieldByName(S("说明")).AsString());
    // findText gives -1 for a stored state that is not in the list, and the box then has nothing
    // selected.
    ui->ComboBox1->setCurrentIndex(
        ui->ComboBox1->findText(vouchers.FieldByName(S("是否有效")).AsString()));
    ui->CurrencyEdit1->setValue(vouchers.FieldByName(S("票面金额")).AsFloat());
    ui::ShowDateTime(ui->DateEdit1, ui->MaskEdit1,
                     vouchers.FieldByName(S("发放时间")).AsDateTime());
    AddMode = false;
    // This is the row key that Change puts in its where clause, not the voucher number shown in
    // Edit1.
    EditRowId = vouchers.FieldByName(S("编号")).AsInteger();
    refresh_ = std::move(refresh);
}

bool TffdjqForm::ReadFaceAndTime(double* face, QDateTime* issued) {
    double typed = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &typed)) return false;
    // Face values are whole cents.
    *face = money::Round(typed);
    // The test is on the rounded value, so an entry of 0.004 is refused just as 0 is.
    if (*face == 0)
        return ui::Refuse(ui->CurrencyEdit1, S("票面金额不能为零！"), ui::MsgStyle::Error);
    return ui::ReadDateTime(ui->DateEdit1, ui->MaskEdit1,
                            S("发放时间不是有效的日期和时间，请重新输入！"), issued);
}

bool TffdjqForm::Issue() {
    if (ui->Edit1->text().trimmed().isEmpty())
        return ui::Refuse(ui->Edit1, S("代金券起始编号不能为空！"), ui::MsgStyle::Error);
    if (ui->Edit2->text().trimmed().isEmpty())
        return ui::Refuse(ui->Edit2, S("代金券终止编号不能为空！"), ui::MsgStyle::Error);
    // Doubles hold these numbers exactly, as the fields' limit of 2147483647 is far below 2^53, so
    // the casts to qint64 in the loop lose nothing.
    double first = 0, last = 0;
    if (!ui::ReadNumber(ui->Edit1, &first) || !ui::ReadNumber(ui->Edit2, &last)) return false;
    if (last < first) return ui::Refuse(ui->Edit1, S("代金券起始编号不能大于终止编号！"));
    // Both ends count: 1 to 10000 is 10000 vouchers and passes, 1 to 10001 is refused.
    if (last - first + 1 > double(kMaxVouchersAtOnce))
        return ui::Refuse(ui->Edit2, S("一次最多只能发放10000张代金券！"));
    double face = 0;
    QDateTime issued;
    if (!ReadFaceAndTime(&face, &issued)) return false;
    // An empty note is issued as "*". It is written into the field because the value is read back
    // from there when it is bound.
    if (ui->Edit3->text().trimmed().isEmpty()) ui->Edit3->setText(QStringLiteral("*"));

    // The whole range or none of it.
    db::Transaction tx(Db());
    db::Dataset insert(&Db(), S("insert into [代金券] ([代金券编号],[票面金额],[发放时间],"
                                "[是否有效],[说明]) values(:djqbh,:pmje,:ffsj,:sfyx,:sm)"));
    // These four values are the same for the whole range, so they are bound once and the loop
    // changes only the number.
    insert.SetParam(QStringLiteral("pmje"), face);
    insert.SetParam(QStringLiteral("ffsj"), issued);
    insert.SetParam(QStringLiteral("sfyx"), ui->ComboBox1->currentText().trimmed());
    insert.SetParam(QStringLiteral("sm"), ui->Edit3->text().trimmed());
    // Both ends are written: 101 to 103 inserts three rows.
    for (qint64 n = qint64(first); n <= qint64(last); ++n) {
        insert.SetParam(QStringLiteral("djqbh"), n);
        insert.ExecSQL();
    }
    tx.Commit();
    return true;
}

bool TffdjqForm::Change() {
    double face = 0;
    QDateTime issued;
    if (!ReadFaceAndTime(&face, &issued)) return false;
    // The voucher number stays as issued.
    const int changed = db::Run(Db(),
                                S("update [代金券] set [票面金额]=:pmje,[发放时间]=:ffsj,"
                                  "[是否有效]=:sfyx,[说明]=:sm where [编号]=:bh"),
                                {{"pmje", face},
                                 {"ffsj", issued},
                                 {"sfyx", ui->ComboBox1->currentText().trimmed()},
                                 {"sm", ui->Edit3->text().trimmed()},
                                 {"bh", EditRowId}});
    // No row matches when the voucher was deleted while the dialog was open. The exception leaves
    // BitBtn1Click before the refresh and accept, so the dialog is not closed as if the change had
    // been saved.
    if (changed != 1) throw std::runtime_error(S("该代金券已不存在，修改没有保存！").toStdString());
    return true;
}

void TffdjqForm::BitBtn1Click() {
    if (!(AddMode ? Issue() : Change())) return;
    if (refresh_) refresh_();
    accept();
}

void TffdjqForm::BitBtn2Click() { reject(); }
