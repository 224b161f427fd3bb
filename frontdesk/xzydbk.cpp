/*
 * Deletes those of a room's pending reservations that the operator ticks. Fill copies the
 * reservations into the work table 选择预订宾客 and opens it as the pick list, a click in the tick
 * column writes the flag into that table, and BitBtn1Click deletes the originals of the ticked
 * rows from 预订包间. Columns are addressed by position, so the order of values in Fill and the column
 * constants must change together. Fill has to run before the dialog is shown, since a closed list
 * takes no ticks.
 */
#include "frontdesk/xzydbk.h"

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "ui_xzydbk.h"

TxzydbkForm* xzydbkForm = nullptr;

namespace {

db::Dataset& PickList() { return zorvmsDMForm->ADODS_xzydbk; }

// Position of the tick in the pick list (the table is written by position).
constexpr int kTickColumn = 0;
// Matches the fifth value inserted by Fill, the reservation's 编号. The grid hides it; BitBtn1Click
// uses it as the key for deleting.
constexpr int kReservationIdColumn = 4;

}  // namespace

// Turns the stored flag into a check state. The empty display value keeps the flag's text from
// appearing beside the box; other roles and columns pass through unchanged.
QVariant TickColumnModel::data(const QModelIndex& index, int role) const {
    if (index.column() == kTickColumn) {
        const bool ticked = db::AsBoolean(sourceModel()->data(mapToSource(index), Qt::EditRole));
        if (role == Qt::CheckStateRole) return ticked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole) return {};
    }
    return QIdentityProxyModel::data(index, role);
}

TxzydbkForm::TxzydbkForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TxzydbkForm>()) {
    ui->setupUi(this);
    model_.SetDataset(&PickList());
    ticks_.setSourceModel(&model_);
    ui->DBGrid1->setModel(&ticks_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    FollowCurrentRow(ui->DBGrid1, &PickList());
    connect(ui->DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& index) { DBGrid1CellClick(index.row(), index.column()); });
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxzydbkForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TxzydbkForm::BitBtn2Click);
}

TxzydbkForm::~TxzydbkForm() = default;

void TxzydbkForm::Fill(const QString& tagNo) {
    db::Connection& c = zorvmsDMForm->mainADOC;
    PickList().Close();
    {
        // The block ends the transaction before the pick list is opened, so the list reads the
        // committed rows.
        db::Transaction t(c);
        // The whole table is emptied, because it holds the list of one room at a time.
        db::Run(c, QStringLiteral("delete from [选择预订宾客]"));
        db::Dataset reservations(&c, QStringLiteral("select * from [预订包间] where "
                                                    "[房间编号]=:fjbh and [预订状态]=:ydzt "
                                                    "order by [预抵时间]"));
        db::Reopen(reservations, {{"fjbh", tagNo}, {"ydzt", QStringLiteral("预订中")}});
        for (; !reservations.Eof(); reservations.Next())
            db::Run(c,
                    QStringLiteral("insert into [选择预订宾客] values(:xz,:bkxm,:ydsj,:lxdh,:bh)"),
                    {{"xz", false},
                     {"bkxm", reservations.FieldByName(QStringLiteral("宾客姓名")).Value()},
                     {"ydsj", reservations.FieldByName(QStringLiteral("预抵时间")).Value()},
                     {"lxdh", reservations.FieldByName(QStringLiteral("联系电话")).Value()},
                     {"bh", reservations.FieldByName(QStringLiteral("编号")).Value()}});
        t.Commit();
    }
    PickList().Open();
    PickList().First();
    ui->DBGrid1->setColumnHidden(kReservationIdColumn, true);
    ui::SetColumnLayout(ui->DBGrid1, {110, 70, 120, 100});
}

void TxzydbkForm::DBGrid1CellClick(int row, int column) {
    db::Dataset& list = PickList();
    if (column != kTickColumn || !list.Active() || list.IsEmpty()) return;
    ui::Guard([&] {
        // View rows count from 0 and records from 1, so a click in row 2 goes to record 3. The
        // cursor has to move before the old tick is read.
        list.SetRecNo(row + 1);
        const bool ticked = list.Fields(kTickColumn).AsBoolean();
        list.Edit();
        list.Fields(kTickColumn).SetValue(!ticked);
        list.Post();
    });
}

void TxzydbkForm::BitBtn1Click() {
    db::Dataset& list = PickList();
    const bool done = ui::Guard([&] {
        // This leaves only the lambda: Guard still reports success, and the dialog is accepted
        // with nothing deleted.
        if (!list.Active()) return;
        db::Transaction t(zorvmsDMForm->mainADOC);
        // The deletions share one transaction, so a failure at the second of two ticked rows
        // leaves the first uncommitted too. With no row ticked nothing is deleted and the dialog
        // is still accepted.
        for (int row = 0; row < list.RecordCount(); ++row)
            if (db::AsBoolean(list.ValueAt(row, kTickColumn)))
                db::Run(zorvmsDMForm->mainADOC,
                        QStringLiteral("delete from [预订包间] where [编号]=:bh"),
                        {{"bh", list.ValueAt(row, kReservationIdColumn)}});
        t.Commit();
    });
    // After a failure the list stays open with its ticks, and the operator can try again.
    if (!done) return;
    FormClose();
    accept();
}

void TxzydbkForm::BitBtn2Click() {
    FormClose();
    reject();
}

void TxzydbkForm::FormClose() { PickList().Close(); }

// Escape and the window's close button reach this without passing a button handler, so the list is
// closed here as well.
void TxzydbkForm::done(int result) {
    FormClose();
    QDialog::done(result);
}
