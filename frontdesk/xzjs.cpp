/*
 * Books a service item on a tag together with the technician picked from those on shift. The
 * opener calls Prepare and shows the dialog only when that returns true; its WriteFollowUp is
 * passed on to the booking writer. The list is the shared dataset ADOQ_xzfws: the grid shows it
 * through a colouring model, Edit1Change filters it and Book takes its current row. The button and
 * a double click both run BitBtn1Click, which closes the dialog only once the booking is written.
 */
#include "frontdesk/xzjs.h"

#include "core/board.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "frontdesk/servicebooking.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_xzjs.h"

TxzjsForm* xzjsForm = nullptr;

namespace {

db::Dataset& Technicians() { return zorvmsDMForm->ADOQ_xzfws; }

// Gives the colour model the colour of one row. The row number is passed in, so the answer does
// not depend on which row is current, and the column is found by name, so the query's column order
// does not matter.
QColor StateColour(int row) {
    db::Dataset& list = Technicians();
    return TechnicianStateColour(
        db::AsString(list.ValueAt(row, list.FieldIndex(QStringLiteral("当前状态")))));
}

}  // namespace

TxzjsForm::TxzjsForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TxzjsForm>()), colours_(StateColour) {
    ui->setupUi(this);
    ui::MakeIntegerField(ui->Edit2, QStringLiteral("计时提醒"));
    model_.SetDataset(&Technicians());
    colours_.setSourceModel(&model_);
    ui->DBGrid1->setModel(&colours_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    // Book reads the dataset's current row, so that row has to follow the grid's selection.
    FollowCurrentRow(ui->DBGrid1, &Technicians());
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TxzjsForm::BitBtn1Click);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TxzjsForm::DBGrid1DblClick);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TxzjsForm::BitBtn2Click);
    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TxzjsForm::Edit1Change);
    FormCreate();
}

TxzjsForm::~TxzjsForm() = default;

// WriteFollowUp is reset neither here nor in Prepare; the function an opener has set stays in
// force until it is replaced.
void TxzjsForm::FormCreate() {
    Confirmed = false;
    TagNo.clear();
    ItemCategory.clear();
    ItemCode.clear();
    OpenBillNo.clear();
    BillingMode.clear();
    Quantity = 0;
    ItemPrice = 0;
}

bool TxzjsForm::Prepare(const QString& tagNo, const QString& itemCategory, const QString& itemCode,
                        const QString& itemName, const QString& openBillNo,
                        const QString& billingMode, double quantity, double itemPrice) {
    db::Dataset& list = Technicians();
    list.Close();
    list.SetFiltered(false);
    // Clearing a filled field emits textChanged and so runs Edit1Change, which finds an empty text
    // and does no more than switch the filter off.
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("0"));
    ui->RadioButton1->setChecked(true);
    ui->CheckBox1->setChecked(false);
    ui::SetPlainText(ui->Label5, itemName);

    const QTime time = ui::Now().time();
    // Both parameters get the same clock reading, and the message below quotes it too, so the
    // query and the message speak of one moment.
    db::Reopen(list, {{"time1", time}, {"time2", time}});
    ui::SetColumnLayout(ui->DBGrid1, {80, 80, 60, 80, 100});

    Confirmed = false;
    TagNo = tagNo;
    ItemCategory = itemCategory;
    ItemCode = itemCode;
    OpenBillNo = openBillNo;
    BillingMode = billingMode;
    Quantity = quantity;
    ItemPrice = itemPrice;
    if (!list.IsEmpty()) return true;
    // The dialog will not be shown, so done cannot close the dataset and it is closed here.
    FormClose();
    ui::Warn(QStringLiteral("当前时间%1没有当班的技师，不能增加此服务项目！")
                 .arg(time.toString(QStringLiteral("hh:mm:ss"))));
    return false;
}

void TxzjsForm::Edit1Change() {
    db::Dataset& list = Technicians();
    // With the filter off first, an empty text brings back the full list. Otherwise a row stays
    // when its number or its name contains the text: typing 2 keeps 2, 12 and 20.
    list.SetFiltered(false);
    const QString text = ui->Edit1->text().trimmed();
    if (text.isEmpty()) return;
    list.SetFilter(db::FilterContains(QStringLiteral("编号"), text) + QStringLiteral(" or ") +
                   db::FilterContains(QStringLiteral("姓名"), text));
    list.SetFiltered(true);
}

bool TxzjsForm::Book() {
    db::Dataset& list = Technicians();
    ServiceBooking b;
    b.technicianNo = list.FieldByName(QStringLiteral("编号")).AsString();
    b.technicianName = list.FieldByName(QStringLiteral("姓名")).AsString();
    b.technicianType = list.FieldByName(QStringLiteral("技师类型")).AsString();

    // One reading of the switches serves both the check that follows and markBusy in the booking.
    const TechnicianSwitches switches = ReadTechnicianSwitches();
    // The state as it is now: the minute timer may have freed or taken him since the list
    // was read.
    if (!TechnicianMayServe(b.technicianNo, TagNo, switches.consecutive)) {
        ui::Warn(QStringLiteral("此技师处于非服务状态，不能选择此技师！"));
        return false;
    }

    // An emptied field counts as 0, and the 0 is put back so that the field, the number and the
    // reminder text agree.
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    double typedMinutes = 0;
    if (!ui::ReadNumber(ui->Edit2, &typedMinutes)) return false;
    b.billNo = OpenBillNo;
    b.tagNo = TagNo;
    b.item = ui->Label5->text();
    b.itemCategory = ItemCategory;
    b.itemCode = ItemCode;
    b.billingMode = BillingMode;
    b.price = ItemPrice;
    b.quantity = Quantity;
    b.byRotation = ui->RadioButton1->isChecked();
    // The typed minutes count only with the box ticked. With 30 typed and the box clear, the
    // minutes are 0 while the reminder text is still 30.
    b.reminderMinutes = ui->CheckBox1->isChecked() ? int(typedMinutes) : 0;
    b.reminderText = ui->Edit2->text().trimmed();
    b.markBusy = switches.keepBusy;
    b.now = ui::Now();
    WriteServiceBooking(b, WriteFollowUp);
    return true;
}

void TxzjsForm::BitBtn1Click() {
    db::Dataset& list = Technicians();
    if (!list.Active() || list.IsEmpty()) return;
    bool booked = false;
    // Guard returns false when the booking failed, and booked stays false when Book refused.
    // Either way the dialog stays open for another choice.
    if (!ui::Guard([&] { booked = Book(); }) || !booked) return;
    RefreshMainWindow();
    // Nothing in this dialog opens this dataset again; whoever shows it next has to reopen it.
    zorvmsDMForm->ADOQ_gkxf.Close();
    FormClose();
    Confirmed = true;
    accept();
}

void TxzjsForm::BitBtn2Click() {
    FormClose();
    Confirmed = false;
    reject();
}

// Runs twice when a button closes the dialog, once from the handler and once from done, so it must
// stay harmless on a dataset already closed.
void TxzjsForm::FormClose() {
    Technicians().SetFiltered(false);
    Technicians().Close();
}

void TxzjsForm::done(int result) {
    FormClose();
    QDialog::done(result);
}
