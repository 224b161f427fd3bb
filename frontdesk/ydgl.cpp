/*
 * Shows the reservations kept in one dataset of the data module and runs the actions on its
 * current row. Launch opens that dataset before the dialog appears and done() closes it, so the
 * handlers in between share its cursor and its filter. Deleting, cancelling and restoring write
 * the reservation and its tag in one transaction, and turn to the board, the main window and the
 * list only afterwards. Adding and editing are left to yddjlrForm, which is handed
 * RereadReservationList to call back.
 */
#include "frontdesk/ydgl.h"

#include <QCursor>
#include <QMenu>

#include "core/board.h"
#include "core/login.h"
#include "core/reservation.h"
#include "core/zorvmsDM.h"
#include "frontdesk/sjcx.h"
#include "frontdesk/ydbjreport.h"
#include "frontdesk/yddjlr.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_ydgl.h"

TydglForm* ydglForm = nullptr;

namespace {

const QString kArrival = QStringLiteral("预抵时间");

db::Dataset& List() { return zorvmsDMForm->ADODS_ydbj; }

// Pending reservations are written in blue, cancelled ones in grey.
QColor RowColour(int row) {
    // The value is taken by row number because the grid paints rows other than the current one.
    db::Dataset& list = List();
    const QVariant state = list.ValueAt(row, list.FieldIndex(QStringLiteral("预订状态")));
    // Only the pending state is tested, so a row in any other state comes out grey.
    return db::AsString(state) == kReservationPending ? QColor(0, 0, 255) : QColor(128, 128, 128);
}

// The list's current reservation.
struct Current {
    // A copy of the values, taken before a write, so the later steps still name the same
    // reservation wherever the list's cursor goes.
    qint64 id;
    QString room;
    QString state;
};
// Has no check of its own for a closed or empty list; callers ask HasRows first.
Current CurrentRow() {
    db::Dataset& list = List();
    return {list.FieldByName(QStringLiteral("编号")).AsInteger(),
            list.FieldByName(QStringLiteral("房间编号")).AsString(),
            list.FieldByName(QStringLiteral("预订状态")).AsString()};
}

bool HasRows() { return List().Active() && !List().IsEmpty(); }

}  // namespace

TydglForm::TydglForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TydglForm>()), colours_(RowColour) {
    ui->setupUi(this);
    model_.SetDataset(&List());
    // The layers are dataset, model_, colours_, grid; the grid must get colours_, or the row
    // colours would be skipped.
    colours_.setSourceModel(&model_);
    ui->DBGrid1->setModel(&colours_);
    ui::UseStandardCellPainting(ui->DBGrid1, QColor(50, 50, 50));
    FollowCurrentRow(ui->DBGrid1, &List());
    // Every reading and filtering of the list resets the grid, which then gets its layout.
    connect(&colours_, &QAbstractItemModel::modelReset, this, &TydglForm::LayoutGrid);

    // Entries are named by counting on from `first`: 1 gives N1 to N3 for the filter menu, 4 gives
    // N4 and N5 for the other, matching the handlers' names.
    const auto menu =
        [this](std::initializer_list<std::pair<const char*, void (TydglForm::*)()>> entries,
               int first) {
            auto* m = new QMenu(this);
            int n = first;
            for (const auto& [caption, handler] : entries) {
                QAction* a = m->addAction(QString::fromUtf8(caption));
                a->setObjectName(QStringLiteral("N%1").arg(n++));
                ui::Connect(a, &QAction::triggered, this, handler);
            }
            return m;
        };
    PopupMenu1 = menu({{"今天预订到达的宾客", &TydglForm::N1Click},
                       {"明天预订到达的宾客", &TydglForm::N2Click},
                       {"预订时间范围在......", &TydglForm::N3Click}},
                      1);
    PopupMenu2 = menu({{"取消", &TydglForm::N4Click}, {"还原", &TydglForm::N5Click}}, 4);

    const std::pair<QAbstractButton*, void (TydglForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TydglForm::SpeedButton1Click},
        {ui->SpeedButton2, &TydglForm::SpeedButton2Click},
        {ui->SpeedButton3, &TydglForm::SpeedButton3Click},
        {ui->SpeedButton4, &TydglForm::SpeedButton4Click},
        {ui->SpeedButton5, &TydglForm::SpeedButton5Click},
        {ui->SpeedButton6, &TydglForm::SpeedButton6Click},
        {ui->SpeedButton7, &TydglForm::SpeedButton7Click},
        {ui->SpeedButton8, &TydglForm::SpeedButton8Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TydglForm::DBGrid1DblClick);
}

TydglForm::~TydglForm() = default;

void TydglForm::Launch() {
    // The right is checked before anything else, so a refused operator leaves the dataset as it
    // was.
    if (!CheckOperatorRight(QStringLiteral("预订管理"),
                            QStringLiteral("对不起，您无权进行预订管理操作！")))
        return;
    ui->Edit1->clear();
    db::Dataset& list = List();
    // Closing first makes Open read the table again, and the old filter is gone before the first
    // row is shown.
    list.Close();
    SetListFilter(list, {});
    list.Open();
    ui::ShowModal(this);
}

void TydglForm::LayoutGrid() {
    // [编号] is hidden; the other columns in the table's order.
    if (!List().Active()) return;
    for (int c = 0; c < List().FieldCount(); ++c) ui->DBGrid1->setColumnHidden(c, c == 0);
    ui::SetColumnLayout(ui->DBGrid1, {80, 80, 80, 80, 80, 120, 120, 80, 120, 120, 120, 120, 200});
}

// The list is read again in both cases: after a write to show the change, after a lost row to drop
// it.
void TydglForm::Reread(bool gone) {
    if (gone) ui::Warn(QStringLiteral("该预订已不存在！"));
    if (List().Active()) List().Refresh();
}

void TydglForm::SpeedButton1Click() { yddjlrForm->ShowNew({}, {}, {}, RereadReservationList); }

void TydglForm::SpeedButton2Click() { yddjlrForm->ShowEdit(RereadReservationList); }

void TydglForm::SpeedButton3Click() {
    if (!HasRows()) return;
    if (!ui::Ask(QStringLiteral("删除后将不能恢复，真的要删除？"))) return;
    const Current row = CurrentRow();
    TzorvmsDMForm& dm = *zorvmsDMForm;
    bool gone = false;
    bool freed = false;
    if (!ui::Guard([&] {
            db::Transaction t(dm.mainADOC);
            // No row deleted means the reservation went away after the list was read. The lambda
            // then leaves before Commit and does not touch the tag.
            gone = db::Run(dm.mainADOC, QStringLiteral("delete from [预订包间] where [编号]=:bh"),
                           {{"bh", row.id}}) == 0;
            if (gone) return;
            freed = ReleaseReservedTag(dm, row.room);
            t.Commit();
        }))
        return;
    // The picture follows the commit, so a failed transaction leaves the board unchanged; it also
    // stays when no tag was freed.
    if (freed) SetBoardTagImage(row.room, board::kAvailable);
    if (!gone) RefreshMainWindow();
    Reread(gone);
}

void TydglForm::ChangeState(const QString& to, const QString& refusal, const QString& question) {
    if (!HasRows()) return;
    const Current row = CurrentRow();
    // Compares the state the list last read, before the operator is asked anything.
    if (row.state == to) {
        ui::Warn(refusal);
        return;
    }
    if (!ui::Ask(question)) return;
    TzorvmsDMForm& dm = *zorvmsDMForm;
    bool gone = false;
    bool tagChanged = false;
    if (!ui::Guard([&] {
            db::Transaction t(dm.mainADOC);
            gone =
                db::Run(dm.mainADOC,
                        QStringLiteral("update [预订包间] set [预订状态]=:ydzt where [编号]=:bh"),
                        {{"ydzt", to}, {"bh", row.id}}) == 0;
            if (gone) return;
            // The target state picks the direction: pending reserves the tag, cancelled releases
            // it. The result decides whether the board picture changes below.
            tagChanged = to == kReservationPending ? ReserveTag(dm, row.room)
                                                   : ReleaseReservedTag(dm, row.room);
            t.Commit();
        }))
        return;
    if (tagChanged)
        SetBoardTagImage(row.room,
                         to == kReservationPending ? board::kReserved : board::kAvailable);
    if (!gone) RefreshMainWindow();
    Reread(gone);
}

void TydglForm::N4Click() {
    ChangeState(kReservationCancelled, QStringLiteral("只能取消预订状态的记录！"),
                QStringLiteral("确认[取消]该预订吗？"));
}

void TydglForm::N5Click() {
    // A restored reservation whose hold time has passed goes with the next minute tick.
    ChangeState(kReservationPending, QStringLiteral("该预订没有取消，不需要还原！"),
                QStringLiteral("确认[还原]该预订吗？"));
}

void TydglForm::SpeedButton4Click() {
    // Blank text lifts the filter. Otherwise "8" lists the reservations with an 8 anywhere in the
    // room number or the guest's name.
    const QString text = ui->Edit1->text().trimmed();
    // The typed text is data, quoted into the filter.
    SetListFilter(List(), text.isEmpty()
                              ? QString()
                              : db::FilterContains(QStringLiteral("房间编号"), text) +
                                    QStringLiteral(" or ") +
                                    db::FilterContains(QStringLiteral("宾客姓名"), text));
}

// popup returns at once; the chosen entry arrives later through its own triggered handler.
void TydglForm::SpeedButton5Click() { PopupMenu1->popup(QCursor::pos()); }

void TydglForm::SpeedButton6Click() { SetListFilter(List(), {}); }

void TydglForm::SpeedButton7Click() { ydbjreportForm->Preview(); }

void TydglForm::SpeedButton8Click() { PopupMenu2->popup(QCursor::pos()); }

void TydglForm::N1Click() {
    // The date is read once, so both ends of the window belong to the same day even around
    // midnight.
    const QDate today = ui::Now().date();
    SetListFilter(List(), db::FilterWithin(kArrival, ui::DayStart(today), ui::DayEnd(today)));
}

void TydglForm::N2Click() {
    // addDays carries over month ends: on January 31 the window is February 1.
    const QDate tomorrow = ui::Now().date().addDays(1);
    SetListFilter(List(), db::FilterWithin(kArrival, ui::DayStart(tomorrow), ui::DayEnd(tomorrow)));
}

void TydglForm::N3Click() {
    const QDateTime now = ui::Now();
    // Proposes the last six hours: opened at 15:00, the range offered is 09:00 to 15:00.
    sjcxForm->Ask(3, QStringLiteral("预订时间："), QStringLiteral("预订时间在...."),
                  now.addSecs(-6 * 3600), now);
}

void TydglForm::FormClose() {
    // The filter sits on the shared dataset, not on this dialog, so it would outlast the dialog if
    // it were not cleared here.
    SetListFilter(List(), {});
    List().Close();
}

// accept(), reject() and the Escape key all end in done(), so the cleanup stands here once for
// each of them.
void TydglForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void RereadReservationList() {
    db::Dataset& list = zorvmsDMForm->ADODS_ydbj;
    // Without this check a call made while the list is closed would open the dataset with no
    // dialog to close it.
    if (!list.Active()) return;
    list.Close();
    list.Open();
}
