#include "frontdesk/btjs.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/board.h"
#include "core/login.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "ui_btjs.h"

TbtjsForm* btjsForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }
db::Dataset& Available() { return zorvmsDMForm->ADODS_hbq1; }
db::Dataset& MergeArea() { return zorvmsDMForm->ADODS_hbq2; }

const QString kBill = QStringLiteral("帐单号");
const QString kTag = QStringLiteral("手牌号");
const QString kArrived = QStringLiteral("进店时间");

// Moves the current row of one work table to the end of the other, in one transaction. On a
// failure both lists are read again, so they show what the tables hold.
void MoveRow(db::Dataset& from, db::Dataset& to) {
    // The values are copied out first because this row is gone from its list once Delete has run.
    const QVariant bill = from.FieldByName(kBill).Value();
    const QVariant tag = from.FieldByName(kTag).Value();
    const QVariant arrived = from.FieldByName(kArrived).Value();
    try {
        // Insert and delete share the transaction, so a row cannot end up in both tables or in
        // neither.
        db::Transaction t(Db());
        to.Append();
        to.FieldByName(kBill).SetValue(bill);
        to.FieldByName(kTag).SetValue(tag);
        to.FieldByName(kArrived).SetValue(arrived);
        to.Post();
        from.Delete();
        t.Commit();
    } catch (...) {
        // A failed SetValue or Post leaves a half-filled row pending, which has to be dropped
        // before the refresh. The transaction object is already destroyed here, so the refresh
        // reads the tables as they stand after it.
        if (to.State() == db::DatasetState::Insert) to.Cancel();
        from.Refresh();
        to.Refresh();
        // Rethrowing also ends the calling handler before it changes the main tag in Edit2.
        throw;
    }
}

// Gives the open rows of each (bill, tag), their commission rows and their open lines the
// main bill's number, in one transaction. Throws, with nothing written, when a tag no longer
// has its open row on that bill.
void MergeInto(const QString& mainBill, const std::vector<std::pair<QString, QString>>& tags) {
    db::Transaction t(Db());
    for (const auto& [bill, tag] : tags) {
        const db::Params params = {{"newzdh", mainBill}, {"oldzdh", bill}, {"bjh", tag}};
        // The filter takes bill and tag together. With main bill B1 and the pair (B2, 8), tag 8
        // moves from B2 to B1, while a tag 9 that is also on B2 but was not chosen keeps B2. Zero
        // rows changed means the tag was settled or moved since the list was filled.
        if (db::Run(Db(),
                    QStringLiteral("update [顾客开单] set [帐单号]=:newzdh where [帐单号]=:oldzdh "
                                   "and [手牌号]=:bjh and [结帐标志]=0"),
                    params) == 0)
            throw std::runtime_error((QStringLiteral("手牌") + tag +
                                      QStringLiteral("已经没有未结帐单") + bill +
                                      QStringLiteral("，合并帐单没有执行！"))
                                         .toStdString());
        // The commission rows follow the lines they belong to, read before the lines move.
        db::Run(Db(),
                QStringLiteral("update [员工提成] set [帐单号]=:newzdh where [帐单号]=:oldzdh and "
                               "[手牌号]=:bjh and [标记编号] in (select [编号] from [顾客消费] "
                               "where [帐单号]=:oldzdh and [手牌号]=:bjh and [结帐标志]=0)"),
                params);
        // Lines already settled keep their old bill number.
        db::Run(Db(),
                QStringLiteral("update [顾客消费] set [帐单号]=:newzdh where [帐单号]=:oldzdh "
                               "and [手牌号]=:bjh and [结帐标志]=0"),
                params);
    }
    t.Commit();
}

}  // namespace

TbtjsForm::TbtjsForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TbtjsForm>()) {
    ui->setupUi(this);
    const std::pair<QTableView*, std::pair<db::DatasetModel*, db::Dataset*>> grids[] = {
        {ui->DBGrid1, {&leftModel_, &Available()}}, {ui->DBGrid2, {&rightModel_, &MergeArea()}}};
    for (const auto& [view, bound] : grids) {
        bound.first->SetDataset(bound.second);
        view->setModel(bound.first);
        ui::UseStandardCellPainting(view);
        // The handlers read the dataset's current row, not the view's selection, so the two have
        // to be tied together.
        FollowCurrentRow(view, bound.second);
    }
    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TbtjsForm::Edit1Change);
    ui::Connect(ui->SpeedButton1, &QToolButton::clicked, this, &TbtjsForm::SpeedButton1Click);
    ui::Connect(ui->SpeedButton2, &QToolButton::clicked, this, &TbtjsForm::SpeedButton2Click);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TbtjsForm::DBGrid1DblClick);
    ui::Connect(ui->DBGrid2, &QTableView::doubleClicked, this, &TbtjsForm::DBGrid2DblClick);
    ui::Connect(ui->DBGrid2, &QTableView::clicked, this, &TbtjsForm::DBGrid2CellClick);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TbtjsForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TbtjsForm::BitBtn2Click);
}

TbtjsForm::~TbtjsForm() = default;

// Closes the lists and drops the old filter before the tables under them are rewritten. An
// exception passes to the caller, which then does not show the form.
void TbtjsForm::Prepare() {
    FormClose();
    {
        db::Transaction t(Db());
        db::Run(Db(), QStringLiteral("delete from [合并区1]"));
        db::Run(Db(), QStringLiteral("delete from [合并区2]"));
        // The copy is a snapshot: bills opened or settled later do not change it, which is why
        // MergeInto tests the live rows again.
        db::Run(Db(), QStringLiteral("insert into [合并区1] ([帐单号],[手牌号],[进店时间]) select "
                                     "[帐单号],[手牌号],[进店时间] from [顾客开单] where "
                                     "[结帐标志]=0"));
        t.Commit();
    }
    Available().Open();
    MergeArea().Open();
    ui::SetColumnLayout(ui->DBGrid1, {90, 70, 120});
    ui::SetColumnLayout(ui->DBGrid2, {90, 70, 120});
    // If Edit1 held text, clearing it fires Edit1Change. The empty Edit2 is what lets the first
    // row added name the main tag.
    ui->Edit1->clear();
    ui->Edit2->clear();
}

void TbtjsForm::Edit1Change() {
    db::Dataset& list = Available();
    // The old filter goes first, so blank text, or spaces alone, brings back the whole list.
    list.SetFiltered(false);
    const QString text = ui->Edit1->text().trimmed();
    if (text.isEmpty()) return;
    list.SetFilter(db::FilterContains(kTag, text));
    list.SetFiltered(true);
}

void TbtjsForm::SpeedButton1Click() {
    db::Dataset& left = Available();
    if (!left.Active() || left.IsEmpty()) return;
    // Read before the move, since the row is deleted from this list by it.
    const QString tag = left.FieldByName(kTag).AsString();
    MoveRow(left, MergeArea());
    // The first row added names the main tag.
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(tag);
}

void TbtjsForm::SpeedButton2Click() {
    db::Dataset& right = MergeArea();
    if (!right.Active() || right.IsEmpty()) return;
    MoveRow(right, Available());
    // The main tag is taken anew from the row that is current after the move, even if the row
    // moved was not the main one. An emptied area clears it, so the next row added names it again.
    ui->Edit2->setText(right.IsEmpty() ? QString() : right.FieldByName(kTag).AsString());
}

void TbtjsForm::DBGrid2CellClick() {
    db::Dataset& right = MergeArea();
    if (!right.Active() || right.IsEmpty()) return;
    ui->Edit2->setText(right.FieldByName(kTag).AsString());
}

void TbtjsForm::BitBtn1Click() {
    db::Dataset& right = MergeArea();
    if (!right.Active() || right.IsEmpty()) {
        ui::Fail(QStringLiteral("合并区域不能为空！"));
        return;
    }
    const QString mainTag = ui->Edit2->text();
    const std::optional<OpenBill> mainBill = ReadOpenBill(mainTag);
    if (!mainBill || mainBill->billNo.isNull()) return;
    if (!ui::Ask(QStringLiteral(
            "合并后，主单将负责支付所有子单的消费款项！\n\n请确认，是否执行该操作？")))
        return;
    std::vector<std::pair<QString, QString>> tags;
    const int billColumn = right.FieldIndex(kBill);
    const int tagColumn = right.FieldIndex(kTag);
    for (int row = 0; row < right.RecordCount(); ++row) {
        const QString tag = db::AsString(right.ValueAt(row, tagColumn));
        if (tag != mainTag) tags.emplace_back(db::AsString(right.ValueAt(row, billColumn)), tag);
    }
    if (!ui::Guard([&] { MergeInto(mainBill->billNo, tags); })) return;
    RefreshMainWindow();
    accept();
}

void TbtjsForm::BitBtn2Click() { reject(); }

void TbtjsForm::FormClose() {
    // The dataset is shared and keeps its filter, so it must not be left behind for the next user.
    Available().SetFiltered(false);
    Available().Close();
    MergeArea().Close();
}

// accept and reject both end here, so the lists are closed whichever way the dialog is left.
void TbtjsForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void LaunchMergeBills() {
    // Prepare runs inside the guard and after the right check, so a refused operator leaves the
    // work tables untouched.
    ui::Guard([] {
        if (!CheckOperatorRight(QStringLiteral("合并帐单"))) return;
        btjsForm->Prepare();
        ui::ShowModal(btjsForm);
    });
}
