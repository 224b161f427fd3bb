/*
 * Lists the bills and the current bill's lines from two datasets of the shared data module,
 * ADODS_gzd and ADOQ_jzqdcx. The record position of ADODS_gzd decides which lines ShowLines reads
 * and which bill SpeedButton2Click settles, so the grid's selection is copied into it. Settling
 * turns the bill into a CheckoutFigures, fills the work table with its lines and shows syjzForm,
 * which gets RefreshHungBills as its callback. Closing the window closes both datasets.
 */
#include "checkout/gzdjz.h"

#include <QItemSelectionModel>

#include "checkout/gzdreport.h"
#include "checkout/syjz.h"
#include "core/card.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/filter.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid.h"
#include "platform/ui/shell.h"
#include "ui_gzdjz.h"

TgzdjzForm* gzdjzForm = nullptr;

namespace {

const QString kSettleRight = QStringLiteral("已挂帐单结帐");

// The current hung bill's number, or the value that matches no bill.
QString CurrentBillNo() {
    db::Dataset& bills = zorvmsDMForm->ADODS_gzd;
    if (!bills.Active() || bills.IsEmpty()) return kNoRow;
    return bills.FieldByName(QStringLiteral("帐单号")).AsString();
}

}  // namespace

TgzdjzForm::TgzdjzForm(QWidget* parent)
    : QDialog(parent),
      ui(new Ui::TgzdjzForm),
      bills_(new db::DatasetModel(&zorvmsDMForm->ADODS_gzd, this)),
      lines_(new db::DatasetModel(&zorvmsDMForm->ADOQ_jzqdcx, this)) {
    ui->setupUi(this);
    ui->DBGrid1->setModel(bills_);
    ui->DBGrid2->setModel(lines_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    ui::UseStandardCellPainting(ui->DBGrid2);
    // The grid's current row is the dataset's current bill.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& current) {
                db::Dataset& bills = zorvmsDMForm->ADODS_gzd;
                // Model rows count from 0 and records from 1, so row 0 is record 1. This handler
                // only moves the record; reading the lines is left to the click.
                if (current.isValid() && bills.Active()) bills.SetRecNo(current.row() + 1);
            });
    connect(ui->DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { ui::Guard([&] { DBGrid1CellClick(i); }); });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex&) { ui::Guard([&] { SpeedButton2Click(); }); });
    ui::Connect(ui->SpeedButton1, &QPushButton::clicked, this, &TgzdjzForm::SpeedButton1Click);
    ui::Connect(ui->SpeedButton2, &QPushButton::clicked, this, &TgzdjzForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton3, &QPushButton::clicked, this, &TgzdjzForm::SpeedButton3Click);
    ui::Connect(ui->SpeedButton4, &QPushButton::clicked, this, &TgzdjzForm::SpeedButton4Click);
}

TgzdjzForm::~TgzdjzForm() = default;

// Leaves the filter alone, so a search in force still applies to the bills read again.
void TgzdjzForm::OpenBills() {
    db::Dataset& bills = zorvmsDMForm->ADODS_gzd;
    bills.Close();
    bills.Open();
    ui::SetColumnLayout(ui->DBGrid1, {70, 70, 90, 70, 60, 60, 60, 60, 70, 70});
}

void TgzdjzForm::ShowLines() {
    db::Reopen(zorvmsDMForm->ADOQ_jzqdcx, {{"zdh", CurrentBillNo()}});
    ui::SetColumnLayout(ui->DBGrid2, {100, 80, 120, 60, 60, 60, 80, 120, 120, 80, 80});
}

void TgzdjzForm::ShowBills() {
    OpenBills();
    ShowLines();
    ui->Edit1->clear();
    ui::ShowModal(this);
}

void TgzdjzForm::Refresh() {
    OpenBills();
    ShowLines();
}

void TgzdjzForm::DBGrid1CellClick(const QModelIndex& index) {
    db::Dataset& bills = zorvmsDMForm->ADODS_gzd;
    // A click on the row that is already current raises no currentRowChanged, so the record is set
    // here as well before the lines are read.
    if (index.isValid() && bills.Active()) bills.SetRecNo(index.row() + 1);
    ShowLines();
}

void TgzdjzForm::SpeedButton1Click() {
    db::Dataset& bills = zorvmsDMForm->ADODS_gzd;
    // With an empty search field the filter just stays off and every bill is listed. Otherwise a
    // bill is kept when the text occurs in the member's number or in the name.
    bills.SetFiltered(false);
    const QString s = ui->Edit1->text().trimmed();
    if (!s.isEmpty()) {
        bills.SetFilter(db::FilterContains(QStringLiteral("会员编号"), s) + QStringLiteral(" or ") +
                        db::FilterContains(QStringLiteral("会员姓名"), s));
        bills.SetFiltered(true);
    }
    ShowLines();
}

// Drops the filter without reopening the bills, and leaves the search text in its field.
void TgzdjzForm::SpeedButton3Click() {
    zorvmsDMForm->ADODS_gzd.SetFiltered(false);
    ShowLines();
}

void TgzdjzForm::SpeedButton4Click() { gzdreportForm->Preview(); }

void TgzdjzForm::SpeedButton2Click() {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    db::Dataset& bills = dm.ADODS_gzd;
    if (!bills.Active() || bills.IsEmpty()) return;
    // The window also opens under the query right; settling needs its own.
    if (!CheckOperatorRight(kSettleRight)) return;

    const auto bill = [&](const char* field) {
        return bills.FieldByName(QString::fromUtf8(field));
    };
    CheckoutFigures f;
    f.settlementNo = bill("帐单号").AsString();
    f.tagText = bill("手牌号").AsString();
    f.gross = money::Round(bill("消费金额").AsFloat());
    f.deposit = money::Round(bill("已收押金").AsFloat());
    f.discount = money::Round(bill("优惠金额").AsFloat());
    // Collected is what remains after deposit and discount: gross 300, deposit 100 and discount 20
    // leave 180.
    f.net = money::Round(f.gross - f.deposit - f.discount);
    f.memberNo = bill("会员编号").AsString();
    f.memberName = bill("会员姓名").AsString();

    // The member's card as it stands now; a member since deleted reads as no card.
    const MemberCard card = FindMemberCard(f.memberNo);
    f.memberLevel = card.level;
    f.points = card.points;
    f.balance = money::Round(card.balance);
    f.card = card.IsDiscountCard() ? CardKind::Discount : CardKind::StoredValue;
    // A stored-value card pays the whole net, so the change comes out as 0; otherwise the tendered
    // cash starts at 0.
    f.tendered = f.CardPays() ? f.net : 0;
    const MemberLevel level = ReadMemberLevel(f.memberLevel);
    // When the level is not found, shownRatio keeps its default of 1, which is shown as "无".
    if (level.found) f.shownRatio = level.goodsRatio;

    // The bill's settled lines become the work table's lines.
    {
        // The inner block ends the transaction before the work table is reopened below. The source
        // query is closed ahead of the commit, so it holds no read open at that point.
        db::Transaction tx(dm.mainADOC);
        db::Dataset& settled = db::Reopen(dm.ADOQ_gzxf, {{"zdh", f.settlementNo}});
        FillWorkTable(settled, {nullptr, "应收金额", "入帐时间"});
        settled.Close();
        tx.Commit();
    }
    // Reopened so that the dataset delivers the lines just written; this has to come before the
    // checkout form lays out its grid and is shown.
    dm.ADODS_tmpjzd.Close();
    dm.ADODS_tmpjzd.Open();
    syjzForm->LayOutGrid();
    syjzForm->PrepareHungBill(f, RefreshHungBills);
    ui::ShowModal(syjzForm);
}

void TgzdjzForm::FormClose() {
    db::Dataset& bills = zorvmsDMForm->ADODS_gzd;
    bills.SetFiltered(false);
    // The filter text is cleared too, not only switched off, so the next opening starts with no
    // search. The closed dataset is also what tells RefreshHungBills that the window is not in
    // use.
    bills.SetFilter(QString());
    bills.Close();
    zorvmsDMForm->ADOQ_jzqdcx.Close();
}

// Every way of closing the dialog ends here, so the datasets are released before the dialog
// finishes.
void TgzdjzForm::done(int result) {
    ui::Guard([this] { FormClose(); });
    QDialog::done(result);
}

void OpenHungBillSettlement() {
    if (!CheckOperatorRight(kSettleRight)) return;
    gzdjzForm->ShowBills();
}

// A free function, so the checkout form can call it without knowing this window. The window is
// found through the global pointer, which is null until one is assigned.
void RefreshHungBills() {
    // The window's bills are open while it is.
    if (gzdjzForm && zorvmsDMForm->ADODS_gzd.Active()) gzdjzForm->Refresh();
}
