#include "frontdesk/gkkd.h"

#include <QSet>

#include "core/board.h"
#include "core/docnumber.h"
#include "core/hourly.h"
#include "core/main.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "frontdesk/consumption.h"
#include "frontdesk/kdxxreport.h"
#include "frontdesk/xzydbk.h"
#include "platform/db/money.h"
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

db::Dataset& GroupList() { return zorvmsDMForm->ADODS_kdsp; }

// The fixed opening lines of one bill.
class OpeningLines {
public:
    OpeningLines(const QString& billNo, const QDateTime& now) : billNo_(billNo), now_(now) {}
    void Add(const QString& tagNo, const QString& item, double price, double quantity,
             double amount, const QString& billingMode = {}) {
        ConsumptionLine line;
        line.billNo = billNo_;
        line.tagNo = tagNo;
        line.item = item;
        line.price = price;
        line.quantity = quantity;
        line.amount = amount;
        line.time = now_;
        line.billingMode = billingMode;
        writer_.Insert(line);
    }

private:
    QString billNo_;
    QDateTime now_;
    ConsumptionLineWriter writer_;
};

// True when the tag may still be opened: its state is one the order accepts and it has no
// open bill row.
bool StillOpenable(const QString& tagNo, bool mainTag) {
    const QString state = ReadTagRow(tagNo).state;
    if (!(state == kTagAvailable || (mainTag && state == kTagReserved))) return false;
    return !ReadOpenBill(tagNo);
}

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

void TgkkdForm::Fill(const QString& tagNo, const QString& roomTypeName,
                     const QString& roomTypeNature, const QString& billingText) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    ui::SetPlainText(ui->Panel3, QStringLiteral("包间计费方法：") + billingText);
    ui::SetPlainText(ui->Label12, tagNo);
    ui::SetPlainText(ui->Label14, board::PageCaption(roomTypeName, roomTypeNature));

    dm.ADOQ_xmbmxx.Close();
    dm.ADOQ_xmbmxx.SetParam(QStringLiteral("xmbm"), QStringLiteral("001"));
    dm.ADOQ_xmbmxx.Open();
    bathPrice_ = dm.ADOQ_xmbmxx.IsEmpty()
                     ? 0
                     : dm.ADOQ_xmbmxx.FieldByName(QStringLiteral("预设单价")).AsFloat();
    dm.ADOQ_xmbmxx.Close();

    dm.ADOQ_fjlxxx.Close();
    dm.ADOQ_fjlxxx.SetParam(QStringLiteral("xmmc"), roomTypeName);
    dm.ADOQ_fjlxxx.SetParam(QStringLiteral("xmxz"), roomTypeNature);
    dm.ADOQ_fjlxxx.Open();
    initialFee_ = ticketPrice_ = 0;
    if (!dm.ADOQ_fjlxxx.IsEmpty()) {
        initialFee_ = dm.ADOQ_fjlxxx.FieldByName(QStringLiteral("初始费用")).AsFloat();
        ticketPrice_ = dm.ADOQ_fjlxxx.FieldByName(QStringLiteral("门票价格")).AsFloat();
    }
    dm.ADOQ_fjlxxx.Close();
    ui->Label13->setText(money::Format(initialFee_));
    ui->Label15->setText(money::Format(ticketPrice_));
    ui->Label16->setText(money::Format(bathPrice_));

    ui->Edit1->setText(QStringLiteral("1"));
    ui->Edit3->setText(QStringLiteral("1"));
    ui->Edit6->setText(QStringLiteral("0"));
    Recompute();
    ui->Memo1->clear();
    ui->CurrencyEdit1->setValue(0);

    // The group list starts with the main tag alone.
    GroupList().Close();
    {
        db::Transaction t(dm.mainADOC);
        dm.mainADOC.Exec(QStringLiteral("delete from [开单手牌]"));
        dm.mainADOC.Exec(QStringLiteral("insert into [开单手牌] ([序号],[开单手牌]) values(?1,?2)"),
                         {1, tagNo});
        t.Commit();
    }
    ui->ListBox1->clear();
    db::Dataset free(&dm.mainADOC,
                     QStringLiteral("select [编号] from [手牌房间] where [名称]=:mc and "
                                    "[性质]=:xz and [状态]=:zt order by [编号]"));
    free.SetParam(QStringLiteral("mc"), roomTypeName);
    free.SetParam(QStringLiteral("xz"), roomTypeNature);
    free.SetParam(QStringLiteral("zt"), kTagAvailable);
    free.Open();
    for (; !free.Eof(); free.Next()) {
        const QString number = free.Fields(0).AsString();
        if (number != tagNo) ui->ListBox1->addItem(number);
    }
    GroupList().Open();
    ui::SetColumnLayout(ui->DBGrid1, {60, 120});

    RoomTypeName = roomTypeName;
    RoomTypeNature = roomTypeNature;
    ui->PageControl1->setCurrentIndex(0);
}

int TgkkdForm::Guests() const { return int(ui::ShownNumber(ui->Edit1)); }
int TgkkdForm::BathQuantity() const { return int(ui::ShownNumber(ui->Edit3)); }
double TgkkdForm::TicketAmount() const { return money::Round(ticketPrice_ * Guests()); }
double TgkkdForm::BathAmount() const { return money::Round(bathPrice_ * BathQuantity()); }

void TgkkdForm::Recompute() {
    ui->Edit2->setText(money::Format(TicketAmount()));
    ui->Edit4->setText(money::Format(BathAmount()));
    ui->Label17->setText(money::Format(initialFee_ + TicketAmount() + BathAmount()));
}

void TgkkdForm::Edit1Change() {
    ui->Edit3->setText(ui->Edit1->text());
    Recompute();
}

void TgkkdForm::Edit3Change() { Recompute(); }

void TgkkdForm::Edit6Change() {
    if (ui->Edit6->text().isEmpty()) ui->Edit6->setText(QStringLiteral("0"));
}

void TgkkdForm::SpeedButton1Click() {
    QListWidgetItem* item = ui->ListBox1->currentItem();
    if (!item || !item->isSelected()) return;
    ui::Guard([&] {
        db::Dataset& group = GroupList();
        const QString tagNo = item->text();
        group.Append();
        group.FieldByName(QStringLiteral("序号")).SetValue(group.RecordCount() + 1);
        group.FieldByName(QStringLiteral("开单手牌")).SetValue(tagNo);
        group.Post();
        delete ui->ListBox1->takeItem(ui->ListBox1->row(item));
        ui->Edit1->setText(QString::number(group.RecordCount()));
    });
}

void TgkkdForm::SpeedButton2Click() {
    db::Dataset& group = GroupList();
    if (!group.Active() || group.IsEmpty()) return;
    const QString tagNo = group.FieldByName(QStringLiteral("开单手牌")).AsString();
    if (tagNo == ui->Label12->text()) {
        ui::Warn(QStringLiteral("主单手牌不能删除！"));
        return;
    }
    const bool done = ui::Guard([&] {
        db::Transaction t(zorvmsDMForm->mainADOC);
        group.Delete();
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
    ui->ListBox1->addItem(tagNo);
    ui->Edit1->setText(QString::number(group.RecordCount()));
}

bool TgkkdForm::CommitOrder(const QDateTime& now, QStringList* tags) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    const QString mainTag = ui->Label12->text();
    const double deposit = money::Round(ui->CurrencyEdit1->value());
    const int minutes = int(ui::ShownNumber(ui->Edit6));

    db::Transaction t(dm.mainADOC);
    // The board may have changed since the form was filled: every tag is checked again.
    QSet<QString> seen;
    bool openable = true;
    db::Dataset& group = GroupList();
    for (int row = 0; row < group.RecordCount() && openable; ++row) {
        const QString tagNo =
            db::AsString(group.ValueAt(row, group.FieldIndex(QStringLiteral("开单手牌"))));
        openable = !seen.contains(tagNo) && StillOpenable(tagNo, tagNo == mainTag);
        seen.insert(tagNo);
        tags->append(tagNo);
    }
    // The bill's own lines go on the main tag, so it must be one of the group.
    if (!openable || !seen.contains(mainTag)) {
        t.Rollback();
        ui::Warn(kPickOtherTag);
        return false;
    }

    if (minutes != 0) {
        const QDateTime due = now.addSecs(qint64(minutes) * 60);
        db::Dataset q(&dm.mainADOC,
                      QStringLiteral("insert into [开房提醒] ([详细时间],[提醒时间],[提醒内容],"
                                     "[提醒标志]) values(:xxsj,:txsj,:txnr,:txbz)"));
        q.SetParam(QStringLiteral("xxsj"), due);
        q.SetParam(QStringLiteral("txsj"), due.time());
        q.SetParam(QStringLiteral("txnr"), mainTag + QStringLiteral("包间已计时:") +
                                               ui->Edit6->text().trimmed() +
                                               QStringLiteral("分钟！"));
        q.SetParam(QStringLiteral("txbz"), false);
        q.ExecSQL();
    }

    const QString billNo = NextDocumentNumber(DocumentKind::KD, now.date());
    const double ticket = TicketAmount();
    const double bath = BathAmount();
    const double initial = money::Round(initialFee_);
    OpeningLines lines(billNo, now);
    if (ticket != 0) lines.Add(mainTag, QStringLiteral("门票"), ticketPrice_, Guests(), ticket);
    if (bath != 0) lines.Add(mainTag, QStringLiteral("浴资"), bathPrice_, BathQuantity(), bath);

    // The room type's billing type, and the unit price of its rule, for the room-fee line.
    dm.ADOQ_fjlxxx.Close();
    dm.ADOQ_fjlxxx.SetParam(QStringLiteral("xmmc"), RoomTypeName);
    dm.ADOQ_fjlxxx.SetParam(QStringLiteral("xmxz"), RoomTypeNature);
    dm.ADOQ_fjlxxx.Open();
    const QString billingType =
        dm.ADOQ_fjlxxx.IsEmpty()
            ? QString()
            : dm.ADOQ_fjlxxx.FieldByName(QStringLiteral("计费方式")).AsString();
    dm.ADOQ_fjlxxx.Close();
    double roomUnitPrice = 0;
    if (!billingType.isEmpty()) {
        if (const std::optional<HourlyRule> rule = FindHourlyRule(dm.mainADOC, billingType))
            roomUnitPrice = rule->unitPrice;
    }

    const QString note = ui->Memo1->toPlainText().trimmed();
    db::Dataset bill(
        &dm.mainADOC,
        QStringLiteral("insert into [顾客开单] ([手牌号],[押金金额],[消费金额],[帐单号],"
                       "[进店日期],[进店时间],[备注],[结帐标志],[宾客姓名],[离店时间],"
                       "[当前状态],[结帐单号]) values(:sph,:yjje,:xfje,:zdh,:jdrq,"
                       ":jdsj,:bz,:jzbz,:bkxm,:ldsj,:dqzt,:jzdh)"));
    db::Dataset state(&dm.mainADOC,
                      QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
    for (const QString& tagNo : *tags) {
        const bool isMain = tagNo == mainTag;
        bill.SetParam(QStringLiteral("sph"), tagNo);
        bill.SetParam(QStringLiteral("yjje"), isMain ? deposit : 0.0);
        bill.SetParam(QStringLiteral("xfje"),
                      isMain ? money::Round(initial + ticket + bath) : initial);
        bill.SetParam(QStringLiteral("zdh"), billNo);
        bill.SetParam(QStringLiteral("jdrq"), now.date());
        bill.SetParam(QStringLiteral("jdsj"), now);
        bill.SetParam(QStringLiteral("bz"), note.isEmpty() ? QStringLiteral("*") : note);
        bill.SetParam(QStringLiteral("jzbz"), false);
        bill.SetParam(QStringLiteral("bkxm"), QStringLiteral("*"));
        bill.SetParam(QStringLiteral("ldsj"), QVariant());
        bill.SetParam(QStringLiteral("dqzt"), QStringLiteral("正在消费"));
        bill.SetParam(QStringLiteral("jzdh"), QStringLiteral("*"));
        bill.ExecSQL();
        if (initial != 0) lines.Add(tagNo, QStringLiteral("初始费用"), initialFee_, 1, initial);
        if (!billingType.isEmpty())
            lines.Add(tagNo, QStringLiteral("包间费"), roomUnitPrice, 0, 0, billingType);
        state.SetParam(QStringLiteral("zt"), kTagOccupied);
        state.SetParam(QStringLiteral("bh"), tagNo);
        state.ExecSQL();
    }
    t.Commit();
    return true;
}

void TgkkdForm::BitBtn1Click() {
    double typed = 0;
    for (QLineEdit* count : {ui->Edit1, ui->Edit3, ui->Edit6})
        if (!ui::ReadNumber(count, &typed)) return;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &typed)) return;
    QStringList tags;
    bool written = false;
    const QDateTime now = ui::Now();
    if (!ui::Guard([&] { written = CommitOrder(now, &tags); }) || !written) return;
    const QString mainTag = ui->Label12->text();
    QString others;
    for (const QString& tagNo : tags) {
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
    if (state != kTagReserved && state != kTagAvailable) return;
    gkkdForm->Fill(tagNo, roomTypeName, roomTypeNature,
                   mainForm ? mainForm->Label27->text() : QString());
    ui::ShowModal(gkkdForm);
}
