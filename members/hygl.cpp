/*
 * Drives the members window: a member list plus four record pages (consumption, transfers,
 * recharges, exchanges) described by one table, pages_, so that opening, querying and layout share
 * the same code. Launch resets the fields, loads the data and shows the window; done clears the
 * filters and closes the datasets again. The datasets belong to the shared data module, and other
 * dialogs and reports use them too. Actions on a member check the operator's right, then the
 * current row, and hand the work to another dialog, whose callback refreshes the list and the
 * affected page.
 */
#include "members/hygl.h"

#include <QCursor>
#include <QMenu>
#include <QTableView>

#include "core/card.h"
#include "core/catalogue.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "members/billlines.h"
#include "members/dhspjlreport.h"
#include "members/hycz.h"
#include "members/hyczhzreport.h"
#include "members/hyxfqkreport.h"
#include "members/hyxx.h"
#include "members/hyxxreport.h"
#include "members/hyzz.h"
#include "members/hyzzhzreport.h"
#include "members/xgmm.h"
#include "members/xzdhsp.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_hygl.h"

ThyglForm* hyglForm = nullptr;

namespace {

// Recognised by its text in SpeedButton8Click, whereas the transfer choice below is recognised by
// its position in the box.
const QString kAllLevels = QStringLiteral("所有等级");
const QString kAllTransfers = QStringLiteral("全部转帐记录");

}  // namespace

// The data module must exist before this form, since SetUpPages stores the addresses of its
// datasets. SetUpPages also has to run before Launch, which walks pages_.
ThyglForm::ThyglForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThyglForm) {
    ui->setupUi(this);
    SetUpPages();
    BuildStatusMenu();
    ConnectButtons();
    FormCreate();
}

// The four record pages: dataset, grid, time window, name filter and layout of each; the
// grids bound to their datasets and the time fields given their masks.
void ThyglForm::SetUpPages() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    // Indexed by RecordPage, so the entries must keep the order of its values: pages_[Transfers]
    // has to be the ADOQ_hyzz entry. The three lists in an entry are the column widths, the hidden
    // columns and the money columns, as LayoutPage passes them on.
    pages_ = {{
        {&dm->ADOQ_hyxf,
         ui->DBGrid2,
         ui->DateEdit1,
         ui->MaskEdit1,
         ui->DateEdit2,
         ui->MaskEdit2,
         ui->Edit2,
         {80, 80, 100, 80, 80, 60, 60, 60, 80, 120},
         {},
         {S("消费金额"), S("优惠金额"), S("实收金额"), S("储值卡消费")}},
        {&dm->ADOQ_hyzz,
         ui->DBGrid3,
         ui->DateEdit3,
         ui->MaskEdit3,
         ui->DateEdit4,
         ui->MaskEdit4,
         ui->Edit3,
         {100, 100, 100, 100, 200, 100},
         {},
         {S("转帐金额")}},
        {&dm->ADOQ_hycz,
         ui->DBGrid4,
         ui->DateEdit5,
         ui->MaskEdit5,
         ui->DateEdit6,
         ui->MaskEdit6,
         ui->Edit4,
         {100, 100, 200, 100, 100, 100},
         {},
         {S("本次充值金额"), S("折兑后金额")}},
        {&dm->ADOQ_dhspjl,
         ui->DBGrid5,
         ui->DateEdit7,
         ui->MaskEdit7,
         ui->DateEdit8,
         ui->MaskEdit8,
         ui->Edit5,
         {80, 80, 120, 80, 100, 80, 80, 80},
         {S("编号")},
         {}},
    }};
    ui::BindGrid(ui->DBGrid1, &dm->ADODS_hyxx);
    for (Page& p : pages_) {
        ui::BindGrid(p.grid, p.dataset);
        ui::MakeDateField(p.startDate);
        ui::MakeDateField(p.endDate);
        ui::MakeTimeField(p.startTime);
        ui::MakeTimeField(p.endTime);
    }
}

// The status filters of the consumption page, shown by "过滤".
void ThyglForm::BuildStatusMenu() {
    popup_ = new QMenu(this);
    // An entry's position gives the action its object name, the first N1 and the sixth N6. An
    // entry inserted in the middle would shift the names after it away from their handlers.
    const std::pair<const char*, void (ThyglForm::*)()> entries[] = {
        {"所有帐单", &ThyglForm::N1Click}, {"结帐帐单", &ThyglForm::N2Click},
        {"挂帐帐单", &ThyglForm::N3Click}, {"免费帐单", &ThyglForm::N4Click},
        {"已退帐单", &ThyglForm::N5Click}, {"会员充值", &ThyglForm::N6Click},
    };
    int n = 0;
    for (const auto& [caption, handler] : entries) {
        QAction* a = popup_->addAction(S(caption));
        a->setObjectName(QStringLiteral("N%1").arg(++n));
        ui::Connect(a, &QAction::triggered, this, handler);
    }
}

void ThyglForm::ConnectButtons() {
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &ThyglForm::DBGrid1DblClick);
    const std::pair<QAbstractButton*, void (ThyglForm::*)()> buttons[] = {
        {ui->SpeedButton1, &ThyglForm::SpeedButton1Click},
        {ui->SpeedButton2, &ThyglForm::SpeedButton2Click},
        {ui->SpeedButton3, &ThyglForm::SpeedButton3Click},
        {ui->SpeedButton4, &ThyglForm::SpeedButton4Click},
        {ui->SpeedButton5, &ThyglForm::SpeedButton5Click},
        {ui->SpeedButton6, &ThyglForm::SpeedButton6Click},
        {ui->SpeedButton7, &ThyglForm::SpeedButton7Click},
        {ui->SpeedButton8, &ThyglForm::SpeedButton8Click},
        {ui->SpeedButton9, &ThyglForm::SpeedButton9Click},
        {ui->SpeedButton10, &ThyglForm::SpeedButton10Click},
        {ui->SpeedButton11, &ThyglForm::SpeedButton11Click},
        {ui->SpeedButton12, &ThyglForm::SpeedButton12Click},
        {ui->SpeedButton13, &ThyglForm::SpeedButton13Click},
        {ui->SpeedButton14, &ThyglForm::SpeedButton14Click},
        {ui->SpeedButton15, &ThyglForm::SpeedButton15Click},
        {ui->SpeedButton16, &ThyglForm::SpeedButton16Click},
        {ui->SpeedButton17, &ThyglForm::SpeedButton17Click},
        {ui->SpeedButton18, &ThyglForm::SpeedButton18Click},
        {ui->SpeedButton19, &ThyglForm::SpeedButton19Click},
        {ui->SpeedButton20, &ThyglForm::SpeedButton20Click},
        {ui->SpeedButton21, &ThyglForm::SpeedButton21Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
}

ThyglForm::~ThyglForm() = default;

void ThyglForm::FormCreate() {
    // QueryPage tests the index, not the text: 1 is transfers out, 2 is transfers in, and 0 adds
    // no condition. Reordering these items would change what is filtered.
    ui->ComboBox2->addItems({kAllTransfers, S("转出记录"), S("转入记录")});
}

// QDialog's accept and reject both end here, and closing the visible window goes through reject,
// so the cleanup needs no other hook.
void ThyglForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void ThyglForm::FormClose() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    for (db::Dataset* ds :
         {&dm->ADODS_hyxx, &dm->ADOQ_hyxf, &dm->ADOQ_hyzz, &dm->ADOQ_hycz, &dm->ADOQ_dhspjl}) {
        // The filter is switched off as well as the dataset closed, so that a name or status
        // chosen here does not carry over to the next use of the shared dataset.
        ds->SetFiltered(false);
        ds->Close();
    }
}

// The level names are read again at each launch, so levels added since the last one appear. Level,
// names and time windows are reset before the window shows, to match the unfiltered data of today
// that is loaded here.
void ThyglForm::Launch() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(kAllLevels);
    ui->ComboBox1->addItems(MemberLevelNames());
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();

    ReopenMemberList();

    for (Page& p : pages_) {
        ui::ShowWholeDay(ui::Now().date(), p.startDate, p.startTime, p.endDate, p.endTime);
        p.name->clear();
    }
    ui->ComboBox2->setCurrentIndex(0);
    // Counts through the RecordPage values, which must therefore be consecutive from Consumption
    // to Exchanges.
    for (int page = Consumption; page <= Exchanges; ++page) OpenTodayRecords(RecordPage(page));

    ui->PageControl1->setCurrentIndex(0);
    ui::ShowModal(this);
}

// Shared by ReopenMemberList and RefreshMemberList, so both leave the grid with the same columns.
// The password is among the hidden columns and has to stay in that list.
void ThyglForm::LayoutMemberList() {
    ui::LayoutGrid(ui->DBGrid1, {80, 80, 60, 80, 80, 80, 60, 80, 80, 80, 80, 80, 80, 120},
                   {S("储值卡打折"), S("消费积分"), S("密码"), S("永久会员"), S("照片")},
                   {S("储值卡余额"), S("累计消费金额")});
}

void ThyglForm::ReopenMemberList() {
    db::Dataset& list = zorvmsDMForm->ADODS_hyxx;
    list.Close();
    list.Open();
    LayoutMemberList();
}

// Unlike ReopenMemberList, this leaves a closed list closed.
void ThyglForm::RefreshMemberList() {
    db::Dataset& list = zorvmsDMForm->ADODS_hyxx;
    if (!list.Active()) return;
    list.Refresh();
    LayoutMemberList();
}

void ThyglForm::LayoutPage(RecordPage page) {
    const Page& p = pages_[page];
    ui::LayoutGrid(p.grid, p.widths, p.hidden, p.money);
}

// Takes today's bounds, not the page's date fields, and drops the filter, so a record just booked
// is loaded whatever was queried before.
void ThyglForm::OpenTodayRecords(RecordPage page) {
    const Page& p = pages_[page];
    const QDate today = ui::Now().date();
    p.dataset->Close();
    p.dataset->SetFiltered(false);
    db::Reopen(*p.dataset, {{"time1", ui::DayStart(today)}, {"time2", ui::DayEnd(today)}});
    LayoutPage(page);
}

bool ThyglForm::HasCurrentMember() const {
    return catalogue::HasCurrentRow(zorvmsDMForm->ADODS_hyxx);
}

// The member list ------------------------------------------------------------------------

void ThyglForm::SpeedButton1Click() {
    // The right is checked before anything else, here and in the other member actions; those that
    // work on a chosen member then stop silently when there is no current row.
    if (!CheckOperatorRight(S("添加会员"))) return;
    hyxxForm->SetReopen([this] { ReopenMemberList(); });
    hyxxForm->PrepareAdd();
    ui::ShowModal(hyxxForm);
}

void ThyglForm::SpeedButton2Click() {
    if (!CheckOperatorRight(S("修改会员"))) return;
    if (!HasCurrentMember()) return;
    hyxxForm->SetReopen([this] { ReopenMemberList(); });
    hyxxForm->PrepareModify();
    ui::ShowModal(hyxxForm);
}

void ThyglForm::DBGrid1DblClick() { SpeedButton2Click(); }

void ThyglForm::SpeedButton3Click() {
    if (!CheckOperatorRight(S("删除会员"))) return;
    if (!HasCurrentMember()) return;
    if (!ui::Ask(S("删除后将不能恢复，真的要删除？"))) return;
    db::Dataset& list = zorvmsDMForm->ADODS_hyxx;
    // Read while the member's row is still current, because the deletes below need the number and
    // list.Delete() removes that row.
    const QString number = list.FieldByName(S("会员编号")).AsString();
    try {
        // The member's recharges, exchanges, transfers and bills go together with the member's own
        // row. An exception before Commit leaves all five tables as they were.
        db::Transaction tx(zorvmsDMForm->mainADOC);
        // The table names are fixed here and placed into the text, since a table name cannot be a
        // bound parameter; the member number is bound.
        for (const char* table : {"会员充值", "兑换商品记录", "会员转帐", "结帐单"})
            db::Run(zorvmsDMForm->mainADOC,
                    QStringLiteral("delete from [%1] where [会员编号]=:hybh").arg(S(table)),
                    {{"hybh", number}});
        list.Delete();
        tx.Commit();
    } catch (...) {
        // Nothing was deleted: show the list as the database holds it.
        RefreshMemberList();
        throw;
    }
}

void ThyglForm::SpeedButton4Click() {
    if (!CheckOperatorRight(S("会员充值"))) return;
    if (!HasCurrentMember()) return;
    db::Dataset& list = zorvmsDMForm->ADODS_hyxx;
    if (list.FieldByName(S("会员卡类型")).AsString() != S("储值卡")) {
        ui::Warn(S("非储值卡不能进行充值！"));
        return;
    }
    // Mode 1 keeps the dialog away from the checkout label. The balance passed is for display, as
    // the dialog looks the card up again before it writes.
    hyczForm->Prepare(list.FieldByName(S("会员编号")).AsString(),
                      list.FieldByName(S("会员姓名")).AsString(),
                      list.FieldByName(S("储值卡余额")).AsFloat(), 1, RechargeRefresh());
    ui::ShowModal(hyczForm);
}

// A failed recharge changes no balance, so the member list is refreshed only after a written one.
// The records are reopened either way, because the dialog closes ADOQ_hycz before it tries to
// write.
std::function<void(bool written)> ThyglForm::RechargeRefresh() {
    return [this](bool written) {
        if (written) RefreshMemberList();
        OpenTodayRecords(Recharges);
    };
}

void ThyglForm::SpeedButton5Click() {
    if (!CheckOperatorRight(S("会员转帐"))) return;
    if (!HasCurrentMember()) return;
    db::Dataset& list = zorvmsDMForm->ADODS_hyxx;
    if (list.FieldByName(S("会员卡类型")).AsString() != S("储值卡")) {
        ui::Warn(S("非储值卡不能进行转帐！"));
        return;
    }
    // As with a recharge, the transfer records are reopened after success and failure alike, the
    // member list refreshed only after success.
    hyzzForm->Prepare(list.FieldByName(S("会员编号")).AsString(),
                      list.FieldByName(S("储值卡余额")).AsFloat(), [this](bool written) {
                          OpenTodayRecords(Transfers);
                          if (written) RefreshMemberList();
                      });
    ui::ShowModal(hyzzForm);
}

void ThyglForm::SpeedButton6Click() {
    if (!CheckOperatorRight(S("兑换商品"))) return;
    if (!HasCurrentMember()) return;
    // Any kind of card may exchange its points.
    const auto booked = [this] {
        OpenTodayRecords(Exchanges);
        RefreshMemberList();
    };
    // When Prepare returns false the dialog is not shown, so booked will not run from it; the list
    // is refreshed here instead.
    if (!xzdhspForm->Prepare(zorvmsDMForm->ADODS_hyxx.FieldByName(S("会员编号")).AsString(),
                             booked)) {
        RefreshMemberList();
        return;
    }
    ui::ShowModal(xzdhspForm);
}

void ThyglForm::SpeedButton7Click() {
    if (!CheckOperatorRight(S("改密码"))) return;
    if (!HasCurrentMember()) return;
    xgmmForm->Prepare(zorvmsDMForm->ADODS_hyxx.FieldByName(S("会员编号")).AsString(),
                      [this] { RefreshMemberList(); });
    ui::ShowModal(xgmmForm);
}

void ThyglForm::SpeedButton8Click() {
    db::Dataset& list = zorvmsDMForm->ADODS_hyxx;
    // Switched off first, so that pressing the button with an empty name and 所有等级 shows every
    // member again. With 王 typed and a level chosen, both conditions must hold, joined by "and".
    list.SetFiltered(false);
    QStringList conditions;
    const QString name = ui->Edit1->text().trimmed();
    if (!name.isEmpty()) conditions << db::FilterContains(S("会员姓名"), name);
    if (ui->ComboBox1->currentText() != kAllLevels)
        conditions << db::FilterEquals(S("会员等级"), ui->ComboBox1->currentText());
    if (conditions.isEmpty()) return;
    list.SetFilter(conditions.join(QStringLiteral(" and ")));
    list.SetFiltered(true);
}

void ThyglForm::SpeedButton9Click() { hyxxreportForm->Preview(); }

// The record pages -------------------------------------------------------------------------

bool ThyglForm::QueryPage(RecordPage page) {
    const Page& p = pages_[page];
    QDateTime from, to;
    // An unreadable time window ends the query here, before the dataset is touched, so the page
    // keeps its former rows and filter.
    if (!ui::ReadTimeWindow(p.startDate, p.startTime, p.endDate, p.endTime, &from, &to))
        return false;
    db::Reopen(*p.dataset, {{"time1", from}, {"time2", to}});
    // The time window is applied by the query itself; name and transfer type then narrow the
    // loaded rows through a filter. The former filter goes off first, or it would still apply when
    // no new condition is given.
    p.dataset->SetFiltered(false);

    QStringList conditions;
    const QString name = p.name->text().trimmed();
    if (page == Transfers) {
        if (ui->ComboBox2->currentIndex() == 1)
            conditions << db::FilterEquals(S("转帐类型"), S("转出"));
        else if (ui->ComboBox2->currentIndex() == 2)
            conditions << db::FilterEquals(S("转帐类型"), S("转入"));
        if (!name.isEmpty()) conditions << db::FilterContains(S("会员姓名"), name);
    } else if (!name.isEmpty()) {
        // A member number or a name.
        conditions << db::FilterContains(S("会员编号"), name) + QStringLiteral(" or ") +
                          db::FilterContains(S("会员姓名"), name);
    }
    if (!conditions.isEmpty()) {
        // Outside Transfers the list holds at most one entry, the whole "or" expression, so "or"
        // and "and" do not meet in one filter. A second condition there would bind to the name
        // part alone unless the "or" is put in brackets.
        p.dataset->SetFilter(conditions.join(QStringLiteral(" and ")));
        p.dataset->SetFiltered(true);
    }
    LayoutPage(page);
    return true;
}

QString ThyglForm::PeriodText(RecordPage page) const {
    const Page& p = pages_[page];
    return S("统计时间：") + p.startDate->text() + QLatin1Char(' ') + p.startTime->text() +
           S(" 至 ") + p.endDate->text() + QLatin1Char(' ') + p.endTime->text();
}

void ThyglForm::SpeedButton11Click() { QueryPage(Consumption); }
void ThyglForm::SpeedButton15Click() { QueryPage(Transfers); }
void ThyglForm::SpeedButton17Click() { QueryPage(Recharges); }
void ThyglForm::SpeedButton19Click() { QueryPage(Exchanges); }

void ThyglForm::SpeedButton10Click() { popup_->popup(QCursor::pos()); }

// Works on the rows already loaded, without a new query. SetFilter replaces the filter text, so a
// status does not combine with a name filter set by QueryPage; the last one chosen applies.
void ThyglForm::StatusFilter(const QString& status) {
    db::Dataset& q = zorvmsDMForm->ADOQ_hyxf;
    q.SetFiltered(false);
    q.SetFilter(db::FilterEquals(S("结算状态"), status));
    q.SetFiltered(true);
}

// Removes a name filter as well as a status filter; the rows of the loaded time window stay.
void ThyglForm::N1Click() { zorvmsDMForm->ADOQ_hyxf.SetFiltered(false); }
void ThyglForm::N2Click() { StatusFilter(S("已结帐")); }
void ThyglForm::N3Click() { StatusFilter(S("挂帐")); }
void ThyglForm::N4Click() { StatusFilter(S("免费")); }
void ThyglForm::N5Click() { StatusFilter(S("退单")); }
void ThyglForm::N6Click() { StatusFilter(S("充值卡充值")); }

void ThyglForm::SpeedButton12Click() { zorvmsDMForm->ADOQ_hyxf.SetFiltered(false); }

void ThyglForm::SpeedButton13Click() {
    db::Dataset& bills = zorvmsDMForm->ADOQ_hyxf;
    // A closed or empty list has no current row to take a bill number from.
    if (!bills.Active() || bills.IsEmpty()) return;
    PreviewBillLines(bills.FieldByName(S("帐单号")).AsString());
}

void ThyglForm::SpeedButton14Click() {
    hyxfqkreportForm->SetLabel(QStringLiteral("QRLabel16"), PeriodText(Consumption));
    hyxfqkreportForm->SetLabel(QStringLiteral("QRLabel17"), S("制表人：") + CurrentOperator);
    hyxfqkreportForm->Preview();
}

void ThyglForm::SpeedButton16Click() {
    hyzzhzreportForm->SetLabel(QStringLiteral("QRLabel2"), PeriodText(Transfers));
    hyzzhzreportForm->SetLabel(QStringLiteral("QRLabel3"), S("制表人：") + CurrentOperator);
    hyzzhzreportForm->Preview();
}

// The report is bound to ADOQ_hycz, the dataset behind the page's grid, so no query is run here.
// The period comes from the page's fields, and the labels must be set before Preview.
void ThyglForm::SpeedButton18Click() {
    hyczhzreportForm->SetLabel(QStringLiteral("QRLabel2"), PeriodText(Recharges));
    hyczhzreportForm->SetLabel(QStringLiteral("QRLabel3"), S("制表人：") + CurrentOperator);
    hyczhzreportForm->Preview();
}

void ThyglForm::SpeedButton20Click() {
    db::Dataset& records = zorvmsDMForm->ADOQ_dhspjl;
    // Checked first, so with no record to delete neither the warning nor the question appears.
    if (!records.Active() || records.IsEmpty()) return;
    // No rights row can grant this: only the super user takes an exchange back.
    if (CurrentOperator != kSuperUser) {
        ui::Warn(S("只有超级用户才能删除兑换记录！"));
        return;
    }
    if (!ui::Ask(S("确定删除该兑换记录吗？"), ui::kCaptionDelete)) return;
    // 编号 is hidden in the grid but still part of the dataset, and it identifies the one exchange
    // to take back.
    TakeBackExchange(records.FieldByName(S("编号")).AsInteger());
    // Refreshed rather than opened through OpenTodayRecords, which would replace the operator's
    // time window with today and drop the filter.
    records.Refresh();
    LayoutPage(Exchanges);
    RefreshMemberList();
}

void ThyglForm::SpeedButton21Click() { dhspjlreportForm->Preview(); }
