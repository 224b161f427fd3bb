/*
 * Collects an open order for one or more tags and hands it to WriteOpenOrder, then marks the tiles
 * occupied and previews the opening slip. ShowOpenOrder calls Fill and then shows the form
 * modally; Fill must come first, because the one form object is reused and Fill replaces the
 * prices, counts and group of the previous use. The group of tags lives in the table [开单手牌] behind
 * a shared dataset, which stays open from Fill until the dialog is done. Changes to the guest
 * count run through Edit1Change into the bath quantity and the totals. Order() gathers fields,
 * prices and group into one value when the order is confirmed.
 */
#include "frontdesk/gkkd.h"

#include "core/board.h"
#include "core/main.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "frontdesk/kdxxreport.h"
#include "frontdesk/openorder.h"
#include "frontdesk/xzydbk.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_gkkd.h"

TgkkdForm* gkkdForm = nullptr;

namespace {

const QString kPickOtherTag = QStringLiteral("请选择其它可供手牌开单！");

// The group is held in the data module's dataset and not in the form: the grid shows it, the two
// move buttons change it and Order() reads it.
db::Dataset& GroupList() { return zorvmsDMForm->ADODS_kdsp; }

}  // namespace

TgkkdForm::TgkkdForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TgkkdForm>()) {
    ui->setupUi(this);
    ui::MakeIntegerField(ui->Edit1, QStringLiteral("宾客人数"));
    ui::MakeIntegerField(ui->Edit3, QStringLiteral("浴资数量"));
    ui::MakeIntegerField(ui->Edit6, QStringLiteral("计时提醒"));
    ui->CurrencyEdit1->SetName(QStringLiteral("押金金额"));
    groupModel_.SetDataset(&GroupList());
    ui->DBGrid1->setModel(&groupModel_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    // SpeedButton2Click takes the tag to remove from the dataset's current record, so the row
    // selected in the grid has to drive that record.
    FollowCurrentRow(ui->DBGrid1, &GroupList());

    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TgkkdForm::Edit1Change);
    ui::Connect(ui->Edit3, &QLineEdit::textChanged, this, &TgkkdForm::Edit3Change);
    ui::Connect(ui->Edit6, &QLineEdit::textChanged, this, &TgkkdForm::Edit6Change);
    ui::Connect(ui->SpeedButton1, &QToolButton::clicked, this, &TgkkdForm::SpeedButton1Click);
    ui::Connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, &TgkkdForm::ListBox1DblClick);
    ui::Connect(ui->SpeedButton2, &QToolButton::clicked, this, &TgkkdForm::SpeedButton2Click);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TgkkdForm::DBGrid1DblClick);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TgkkdForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TgkkdForm::BitBtn2Click);
    FormCreate();
}

TgkkdForm::~TgkkdForm() = default;

void TgkkdForm::FormCreate() {
    RoomTypeName.clear();
    RoomTypeNature.clear();
}

// Loads everything the dialog shows for a main tag. The prices are read before the counts are set,
// because the totals are worked out from both.
void TgkkdForm::Fill(const QString& tagNo, const QString& roomTypeName,
                     const QString& roomTypeNature, const QString& billingText) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    ui::SetPlainText(ui->Panel3, QStringLiteral("包间计费方法：") + billingText);
    ui::SetPlainText(ui->Label12, tagNo);
    ui::SetPlainText(ui->Label14, board::PageCaption(roomTypeName, roomTypeNature));

    db::Dataset& bath = db::Reopen(dm.ADOQ_xmbmxx, {{"xmbm", QStringLiteral("001")}});
    // Without an item 001 the bath price is 0, and the bath amount then stays 0 whatever the
    // quantity.
    bathPrice_ = bath.IsEmpty() ? 0 : bath.FieldByName(QStringLiteral("预设单价")).AsFloat();
    bath.Close();

    db::Dataset& type =
        db::Reopen(dm.ADOQ_fjlxxx, {{"xmmc", roomTypeName}, {"xmxz", roomTypeNature}});
    // Zeroed first because the form is reused: a room type without a row would otherwise keep the
    // prices of the tag opened before.
    initialFee_ = ticketPrice_ = 0;
    if (!type.IsEmpty()) {
        initialFee_ = type.FieldByName(QStringLiteral("初始费用")).AsFloat();
        ticketPrice_ = type.FieldByName(QStringLiteral("门票价格")).AsFloat();
    }
    type.Close();
    ui->Label13->setText(money::Format(initialFee_));
    ui->Label15->setText(money::Format(ticketPrice_));
    ui->Label16->setText(money::Format(bathPrice_));

    ui->Edit1->setText(QStringLiteral("1"));
    // Set on its own as well: if the guest count already read "1", Edit1Change does not fire, and
    // a bath quantity typed last time would stay.
    ui->Edit3->setText(QStringLiteral("1"));
    ui->Edit6->setText(QStringLiteral("0"));
    // QLineEdit signals only a real change of text. When the fields already held these values no
    // handler has run, and the totals would still show the previous room type's prices.
    Recompute();
    ui->Memo1->clear();
    ui->CurrencyEdit1->setValue(0);

    // The group list starts with the main tag alone.
    GroupList().Close();
    {
        // The old group goes and the new first row comes in one transaction, so a failed insert
        // cannot leave the table emptied. The dataset is closed meanwhile and opened further down,
        // which makes it read the new row.
        db::Transaction t(dm.mainADOC);
        db::Run(dm.mainADOC, QStringLiteral("delete from [开单手牌]"));
        db::Run(dm.mainADOC,
                QStringLiteral("insert into [开单手牌] ([序号],[开单手牌]) values(:xh,:kdsp)"),
                {{"xh", 1}, {"kdsp", tagNo}});
        t.Commit();
    }
    ui->ListBox1->clear();
    const QStringList free = db::ReadTexts(
        dm.mainADOC,
        QStringLiteral("select [编号] from [手牌房间] where [名称]=:mc and [性质]=:xz and "
                       "[状态]=:zt order by [编号]"),
        {{"mc", roomTypeName}, {"xz", roomTypeNature}, {"zt", kTagAvailable}});
    // The main tag is itself available in the usual case and so is in the result; it is already
    // row 1 of the group and must not be offered a second time.
    for (const QString& number : free)
        if (number != tagNo) ui->ListBox1->addItem(number);
    GroupList().Open();
    ui::SetColumnLayout(ui->DBGrid1, {60, 120});

    // Kept for Order(), which writes the room type from these members and not from the caption on
    // the form.
    RoomTypeName = roomTypeName;
    RoomTypeNature = roomTypeNature;
    ui->PageControl1->setCurrentIndex(0);
}

int TgkkdForm::Guests() const { return int(ui::ShownNumber(ui->Edit1)); }
int TgkkdForm::BathQuantity() const { return int(ui::ShownNumber(ui->Edit3)); }
// The amounts are worked out from the fields on each call, so the totals on screen and the order
// written use the same formula: a ticket at 38.5 for 3 guests gives 115.5.
double TgkkdForm::TicketAmount() const { return money::Round(ticketPrice_ * Guests()); }
double TgkkdForm::BathAmount() const { return money::Round(bathPrice_ * BathQuantity()); }

// The initial fee counts once for the whole order, not per guest: 50 with 2 tickets at 30 and 2
// baths at 20 shows 150. The deposit is not part of the total.
void TgkkdForm::Recompute() {
    ui->Edit2->setText(money::Format(TicketAmount()));
    ui->Edit4->setText(money::Format(BathAmount()));
    ui->Label17->setText(money::Format(initialFee_ + TicketAmount() + BathAmount()));
}

// The bath quantity follows the guest count, so a different bath quantity has to be typed after
// the guests; the next change of guests overwrites it. Recompute is called here too because Edit3
// stays silent when it already holds the same text.
void TgkkdForm::Edit1Change() {
    ui->Edit3->setText(ui->Edit1->text());
    Recompute();
}

void TgkkdForm::Edit3Change() { Recompute(); }

void TgkkdForm::Edit6Change() {
    // Putting "0" back fires this handler once more; the text is then no longer empty, which ends
    // the recursion.
    if (ui->Edit6->text().isEmpty()) ui->Edit6->setText(QStringLiteral("0"));
}

void TgkkdForm::SpeedButton1Click() {
    QListWidgetItem* item = ui->ListBox1->currentItem();
    // A list can keep a current item that is not selected; only a selected one is moved to the
    // group.
    if (!item || !item->isSelected()) return;
    ui::Guard([&] {
        db::Dataset& group = GroupList();
        const QString tagNo = item->text();
        group.Append();
        group.FieldByName(QStringLiteral("序号")).SetValue(group.RecordCount() + 1);
        group.FieldByName(QStringLiteral("开单手牌")).SetValue(tagNo);
        group.Post();
        // takeItem hands the item over to the caller, hence the delete. It comes after Post, so a
        // failed post leaves the tag in the list of free ones, and after the tag number was copied
        // out of the item.
        delete ui->ListBox1->takeItem(ui->ListBox1->row(item));
        // The guest count is set to the number of tags, and through Edit1Change the bath quantity
        // too: a third tag gives 3 guests and 3 baths.
        ui->Edit1->setText(QString::number(group.RecordCount()));
    });
}

void TgkkdForm::SpeedButton2Click() {
    db::Dataset& group = GroupList();
    if (!group.Active() || group.IsEmpty()) return;
    const QString tagNo = group.FieldByName(QStringLiteral("开单手牌")).AsString();
    // The main tag stays in the group, so the group never becomes empty through this button.
    if (tagNo == ui->Label12->text()) {
        ui::Warn(QStringLiteral("主单手牌不能删除！"));
        return;
    }
    // The deletion and the renumbering are one transaction, because a group with a gap in its
    // numbers must not remain if a later row fails.
    const bool done = ui::Guard([&] {
        db::Transaction t(zorvmsDMForm->mainADOC);
        group.Delete();
        // Closes the gap left by the deleted row: 1, 2, 3, 4 without row 2 becomes 1, 3, 4 and is
        // rewritten as 1, 2, 3.
        int position = 1;
        for (group.First(); !group.Eof(); group.Next(), ++position) {
            group.Edit();
            group.FieldByName(QStringLiteral("序号")).SetValue(position);
            group.Post();
        }
        t.Commit();
    });
    if (!done) {
        // The list in memory may be ahead of the rolled-back table.
        group.Close();
        group.Open();
        return;
    }
    // Reached only after the commit, so the tag is offered again only once it has really left the
    // group.
    ui->ListBox1->addItem(tagNo);
    ui->Edit1->setText(QString::number(group.RecordCount()));
}

// Takes the prices Fill read and does not read them again, so the order carries the amounts the
// operator saw. The group dataset must still be open.
OpenOrder TgkkdForm::Order(const QDateTime& now) const {
    OpenOrder o;
    o.mainTag = ui->Label12->text();
    db::Dataset& group = GroupList();
    const int tagColumn = group.FieldIndex(QStringLiteral("开单手牌"));
    // The rows include the main tag, so tags holds the whole group and not just the others.
    for (int row = 0; row < group.RecordCount(); ++row)
        o.tags.append(db::AsString(group.ValueAt(row, tagColumn)));
    o.roomTypeName = RoomTypeName;
    o.roomTypeNature = RoomTypeNature;
    o.initialFee = initialFee_;
    o.ticketPrice = ticketPrice_;
    o.bathPrice = bathPrice_;
    o.guests = Guests();
    o.bathQuantity = BathQuantity();
    o.ticketAmount = TicketAmount();
    o.bathAmount = BathAmount();
    o.deposit = money::Round(ui->CurrencyEdit1->value());
    o.reminderMinutes = int(ui::ShownNumber(ui->Edit6));
    o.reminderText = ui->Edit6->text().trimmed();
    o.note = ui->Memo1->toPlainText().trimmed();
    o.now = now;
    return o;
}

void TgkkdForm::BitBtn1Click() {
    double typed = 0;
    // The values read here are dropped; the loop only stops at the first field that does not hold
    // a valid number. Order() reads the fields again once all have passed.
    for (QLineEdit* count : {ui->Edit1, ui->Edit3, ui->Edit6})
        if (!ui::ReadNumber(count, &typed)) return;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &typed)) return;
    // Taken once, so the order and the slip show the same arrival time.
    const QDateTime now = ui::Now();
    const OpenOrder order = Order(now);
    bool written = false;
    // Two ways to fail: Guard gives false when the write threw, while written stays false when
    // WriteOpenOrder turned the order down. In both the dialog stays open with its entries, and no
    // tile changes.
    if (!ui::Guard([&] { written = WriteOpenOrder(order); })) return;
    if (!written) {
        ui::Warn(kPickOtherTag);
        return;
    }
    const QString& mainTag = order.mainTag;
    QString others;
    // All tags of the group get the occupied image, but the slip's second line leaves out the main
    // tag: with main tag 101 and also 102 and 103 it reads "102;103;".
    for (const QString& tagNo : order.tags) {
        SetBoardTagImage(tagNo, board::kOccupied);
        if (tagNo != mainTag) others += tagNo + QLatin1Char(';');
    }
    RefreshMainWindow();
    kdxxreportForm->SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("主单手牌：") + mainTag);
    kdxxreportForm->SetLabel(QStringLiteral("QRLabel3"), QStringLiteral("其它手牌：") + others);
    kdxxreportForm->SetLabel(
        QStringLiteral("QRLabel4"),
        QStringLiteral("押金总额：") + money::Format(ui->CurrencyEdit1->value()));
    kdxxreportForm->SetLabel(
        QStringLiteral("QRLabel5"),
        QStringLiteral("进店时间：") + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    kdxxreportForm->Preview();
    accept();
}

void TgkkdForm::FormClose() { GroupList().Close(); }

void TgkkdForm::BitBtn2Click() {
    FormClose();
    reject();
}

// accept(), reject(), Esc and the window's close button all end here, so the group list is closed
// however the dialog goes away. Order() must therefore run before accept().
void TgkkdForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void ShowOpenOrder(const QString& tagNo, const QString& roomTypeName, const QString& roomTypeNature,
                   const QString& state) {
    if (state == kTagReserved) {
        xzydbkForm->Fill(tagNo);
        ui::ShowModal(xzydbkForm);
    }
    // A reserved tag passes this test after its reservation pick and goes on to the same form as
    // an available one.
    if (state != kTagReserved && state != kTagAvailable) return;
    // The billing text comes from a label of the main window; without a main window it is empty.
    gkkdForm->Fill(tagNo, roomTypeName, roomTypeNature,
                   mainForm ? mainForm->Label27->text() : QString());
    ui::ShowModal(gkkdForm);
}
