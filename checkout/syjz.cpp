/*
 * Prices an open bill and runs the checkout form on it. The launcher checks the tag, sums the
 * bill, copies its lines into a work table, prices them for an ordinary guest and shows the form
 * modally. From then on figures_ holds the amounts: handlers change it and call ShowFigures, which
 * writes it to the widgets. Entering a card, a signed discount or a line ratio changes the price
 * before settling. The work table is shared through the data module, so it must be open while the
 * form is used and is closed when the form ends.
 */
#include "checkout/syjz.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include "checkout/hymm.h"
#include "checkout/jdyh.h"
#include "core/card.h"
#include "core/docnumber.h"
#include "core/login.h"
#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/filter.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_syjz.h"

TsyjzForm* syjzForm = nullptr;

namespace {

// Also serves as a marker in the card field: Edit1Exit treats this text as no card entered.
const QString kOrdinaryGuest = QStringLiteral("普通宾客");
const QString kNone = QStringLiteral("无");
const QString kBadRatio =
    QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！");

// Work-table columns by position.
enum WorkColumn { kKey, kTag, kItem, kPrice, kRatio, kQuantity, kAmount };

// A ratio of 1 means no discount and shows as "无"; 0.8 shows as "0.8". Fifteen digits keep binary
// noise out of the text.
QString RatioText(double ratio) { return ratio != 1 ? QString::number(ratio, 'g', 15) : kNone; }

}  // namespace

TsyjzForm::TsyjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsyjzForm) {
    ui->setupUi(this);
    TzorvmsDMForm& dm = *zorvmsDMForm;

    model_ = new db::DatasetModel(&dm.ADODS_tmpjzd, this);
    for (int column : {kPrice, kRatio, kQuantity, kAmount})
        model_->SetColumnFormat(column, QStringLiteral("0.00"));
    ui->DBGrid1->setModel(model_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    // The line discount edits the dataset's current record, so the cursor has to follow the grid's
    // selection. Grid rows count from 0 and records from 1: row 2 is record 3.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&dm](const QModelIndex& current) {
                if (current.isValid() && dm.ADODS_tmpjzd.Active())
                    dm.ADODS_tmpjzd.SetRecNo(current.row() + 1);
            });
    N1 = new QAction(QStringLiteral("打折"), ui->DBGrid1);
    N1->setObjectName(QStringLiteral("N1"));
    ui->DBGrid1->addAction(N1);
    ui::Connect(N1, &QAction::triggered, this, &TsyjzForm::N1Click);

    ui::Connect(ui->CheckBox2, &QCheckBox::toggled, this, &TsyjzForm::CheckBox2Click);
    ui::Connect(ui->CheckBox3, &QCheckBox::toggled, this, &TsyjzForm::CheckBox3Click);
    ui::Connect(ui->CheckBox4, &QCheckBox::toggled, this, &TsyjzForm::CheckBox4Click);
    ui::Connect(ui->CurrencyEdit1, &QDoubleSpinBox::valueChanged, this,
                &TsyjzForm::CurrencyEdit1Change);
    ui::Connect(ui->CurrencyEdit2, &QDoubleSpinBox::valueChanged, this,
                &TsyjzForm::CurrencyEdit2Change);
    ui::Connect(ui->SpeedButton1, &QPushButton::clicked, this, &TsyjzForm::SpeedButton1Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TsyjzForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TsyjzForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TsyjzForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TsyjzForm::BitBtn4Click);
    ui::Connect(ui->BitBtn5, &QPushButton::clicked, this, &TsyjzForm::BitBtn5Click);
    ui::Connect(ui->BitBtn6, &QPushButton::clicked, this, &TsyjzForm::BitBtn6Click);
    // The card field has no click or exit signal connected here; eventFilter turns its mouse and
    // focus events into Edit1Click and Edit1Exit.
    ui->Edit1->installEventFilter(this);
    ui::MakeDecimalField(ui->Edit3, QStringLiteral("打折比例"));
    ui->CurrencyEdit1->SetName(QStringLiteral("实收金额"));
    ui->CurrencyEdit2->SetName(QStringLiteral("宾客支付"));
    ui->Panel4->hide();
    FormCreate();
}

TsyjzForm::~TsyjzForm() = default;

void TsyjzForm::FormCreate() {
    SignerName.clear();
    OpenBillNo.clear();
    TagNo.clear();
    SignedDiscount = 0;
    GoodsDiscountRatio = 1;
    RoomDiscountRatio = 1;
    SettleMode = 0;
}

// Brings the one reused form back to its starting state for the next bill. It leaves OpenBillNo,
// TagNo and ArrivalTime alone; those are set by the launcher.
void TsyjzForm::Prepare(const CheckoutFigures& figures) {
    figures_ = figures;
    for (QCheckBox* box : {ui->CheckBox2, ui->CheckBox3, ui->CheckBox4}) {
        // Without the blocker, clearing a box left ticked by the previous bill would run
        // StateBoxClick, which recalculates net and sets tendered to 0 in the figures just taken
        // over.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    ui->Edit1->setText(kOrdinaryGuest);
    ui->Edit2->clear();
    ui->Edit1->setEnabled(true);
    ui->CurrencyEdit1->setEnabled(true);
    ui->CurrencyEdit2->setEnabled(true);
    ui->CurrencyEdit2->setReadOnly(false);
    // A signed discount and the ratios belong to one bill. Left over, the discount would be passed
    // to PriceCheckout when a member is entered on the next one.
    SignerName.clear();
    SignedDiscount = 0;
    GoodsDiscountRatio = 1;
    RoomDiscountRatio = 1;
    ui->CheckBox2->setEnabled(true);
    setWindowTitle(QStringLiteral("收银结帐"));
    SettleMode = 0;
    hungBillsRefresh_ = nullptr;
    ui->SpeedButton1->setEnabled(true);
    ui->Panel4->hide();
    ShowFigures();
    ui->CurrencyEdit2->setFocus();
}

// Copies figures_ to the widgets and changes no figure itself, so it can be called after each
// change, however often.
void TsyjzForm::ShowFigures() {
    const CheckoutFigures& f = figures_;
    ui->Label17->setText(f.settlementNo);
    ui->Label18->setText(f.tagText);
    ui->Label19->setText(money::Format(0));
    ui->Label20->setText(money::Format(f.gross));
    // Label23 has two uses: points for a discount card, the balance for a stored-value card. The
    // caption in Label8 is switched to match further down.
    switch (f.card) {
        case CardKind::None:
            ui->Label21->setText(kOrdinaryGuest);
            ui->Label22->setText(kNone);
            ui->Label23->setText(kNone);
            break;
        case CardKind::Discount:
            ui->Label21->setText(f.memberName + QStringLiteral("(折扣卡)"));
            ui->Label22->setText(f.memberLevel);
            ui->Label23->setText(QString::number(f.points));
            break;
        case CardKind::StoredValue:
            ui->Label21->setText(f.memberName + QStringLiteral("(储值卡)"));
            ui->Label22->setText(f.memberLevel);
            ui->Label23->setText(money::Format(f.balance));
            break;
    }
    ui->Label8->setText(f.CardPays() ? QStringLiteral("卡内余额：") : QStringLiteral("当前积分："));
    ui->Label14->setText(f.CardPays() ? QStringLiteral("扣除储值：")
                                      : QStringLiteral("宾客支付："));
    ui->Label24->setText(RatioText(f.shownRatio));
    ui->Label25->setText(money::Format(f.Receivable()));
    ui->Label26->setText(money::Format(f.deposit));
    ui->Label27->setText(money::Format(f.discount));
    {
        // Setting the spin boxes would otherwise fire their change handlers, and
        // CurrencyEdit2Change would write the displayed value back into figures_ in the middle of
        // the update.
        const QSignalBlocker quiet1(ui->CurrencyEdit1);
        const QSignalBlocker quiet2(ui->CurrencyEdit2);
        ui->CurrencyEdit1->setValue(f.net);
        ui->CurrencyEdit2->setValue(f.tendered);
    }
    ui->Label28->setText(money::Format(f.Change()));
    // A bill on account is titled with its gross amount, an open bill with what is receivable.
    if (SettleMode == 1)
        ui->Panel9->setText(f.tagText + QStringLiteral("  消费清单  合计：") +
                            money::Format(f.gross));
    else
        ui->Panel9->setText(f.tagText + QStringLiteral(" 消费清单  合计：") +
                            money::Format(f.Receivable()));
}

// Changes only the balance. The amount to be charged stays, so the next settling attempt compares
// it with the new balance.
void TsyjzForm::SetCardBalance(double balance) {
    figures_.balance = money::Round(balance);
    ShowFigures();
}

void TsyjzForm::LayOutGrid() {
    ui->DBGrid1->setColumnHidden(kKey, true);
    ui::SetColumnLayout(ui->DBGrid1, {60, 100, 60, 60, 60, 60, 60, 120, 60});
}

void TsyjzForm::BitBtn4Click() {
    zorvmsDMForm->ADODS_tmpjzd.Close();
    reject();
}

// accept() and reject() both end here, as does the window's close button through reject(), so the
// work table does not stay open behind a finished form.
void TsyjzForm::done(int result) {
    zorvmsDMForm->ADODS_tmpjzd.Close();
    QDialog::done(result);
}

void TsyjzForm::keyPressEvent(QKeyEvent* event) {
    // Esc belongs to the line-discount panel: it cancels the entry and never closes the form.
    if (event->key() == Qt::Key_Escape) {
        if (ui->Panel4->isVisible()) BitBtn6Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TsyjzForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Edit1) {
        // A click empties the field so that a card number can be typed over the ordinary-guest
        // text. The event is still passed on, and the cursor is placed as usual.
        if (event->type() == QEvent::MouseButtonPress) ui::Guard([this] { Edit1Click(); });
        // Leaving the field, not the window losing the focus to another program or a pop-up.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                ui::Guard([this] { Edit1Exit(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The state boxes "挂帐", "免费" and "退单": at most one is ticked. A ticked box leaves
// nothing to collect; unticking it brings the amount back.
void TsyjzForm::CheckBox2Click() { StateBoxClick(ui->CheckBox2); }
void TsyjzForm::CheckBox3Click() { StateBoxClick(ui->CheckBox3); }
void TsyjzForm::CheckBox4Click() { StateBoxClick(ui->CheckBox4); }

// Shared by the three boxes, for ticking as well as unticking.
void TsyjzForm::StateBoxClick(QCheckBox* box) {
    const bool ticked = box->isChecked();
    // Unticking another box runs this method again for that box, which restores the net amount and
    // enables the fields. This must happen before the lines below, so that the ticked box has the
    // last word and net ends at 0.
    if (ticked)
        for (QCheckBox* other : {ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
            if (other != box) other->setChecked(false);
    // Unticked, the amount is worked out afresh: receivable 200 less deposit 50 gives 150 to
    // collect. The tendered amount starts again at 0.
    figures_.net = ticked ? 0 : money::Round(figures_.Receivable() - figures_.deposit);
    figures_.tendered = 0;
    ui->CurrencyEdit1->setEnabled(!ticked);
    ui->CurrencyEdit2->setEnabled(!ticked);
    ShowFigures();
}

void TsyjzForm::CurrencyEdit1Change() { ui->Label28->setText(money::Format(figures_.Change())); }

// Keeps figures_.tendered in step with typing, so that the change shown is current.
void TsyjzForm::CurrencyEdit2Change() {
    figures_.tendered = money::Round(ui->CurrencyEdit2->value());
    ui->Label28->setText(money::Format(figures_.Change()));
}

void TsyjzForm::Edit1Click() {
    if (ui->Edit1->isEnabled()) ui->Edit1->clear();
}

// Empties the field before the message, so a refused number is not looked up again when the
// operator leaves the field.
void TsyjzForm::RefuseCard(const QString& text) {
    ui->Edit1->clear();
    ui::Refuse(ui->Edit1, text);
}

// Turns a typed card number into a member on the bill: the card's status, expiry, daily limit and
// password are checked in that order, then the lines are priced for the member. A refusal at one
// of these steps leaves figures_ untouched.
void TsyjzForm::Edit1Exit() {
    // Messages and the password prompt take the focus away; that is no second exit.
    if (showing_ || !ui->Edit1->isEnabled()) return;
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty() || number == kOrdinaryGuest) return;
    // The rollback clears the flag on each way out, including the early returns and exceptions;
    // otherwise the field would ignore later card numbers.
    const QScopedValueRollback busy(showing_, true);
    TzorvmsDMForm& dm = *zorvmsDMForm;
    const CheckoutSettings settings = ReadCheckoutSettings();
    const QDate today = ui::Now().date();

    const MemberCard card = FindMemberCard(number);
    if (!card.found) return RefuseCard(QStringLiteral("没有此会员，请查看会员输入是否有误！"));
    if (card.status == QStringLiteral("停用"))
        return RefuseCard(QStringLiteral("此会员卡已经停用！"));
    // A card is valid through its expiry date; one without a readable date is not valid.
    if (!card.permanent && (!card.expiry.isValid() || card.expiry < today))
        return RefuseCard(QStringLiteral("此会员卡已经过期！"));

    const MemberLevel level = ReadMemberLevel(card.level);
    if (level.found && level.limited) {
        // Counts the bills settled today for this card, leaving out recharges. With a limit of 2,
        // the third visit finds used = 2 and is refused.
        const qint64 used = db::AsInteger(db::ReadValue(
            dm.mainADOC,
            QStringLiteral("select count([帐单号]) from [结帐单] where [会员编号]=:hybh and "
                           "[收款日期]=:skrq and [结帐状态]<>:jzzt"),
            {{"hybh", number}, {"skrq", today}, {"jzzt", QStringLiteral("充值卡充值")}}));
        if (used >= level.dailyUses)
            return RefuseCard(QStringLiteral("此卡每天限制使用%1次，今天已使用%2次！")
                                  .arg(level.dailyUses)
                                  .arg(used));
    }

    // A card without a password skips the prompt. If the prompt is not passed, the field returns
    // to the ordinary guest and stays enabled for another try.
    if (!card.password.isEmpty() && !hymmForm->AskCardPassword(card.password)) {
        ui->Edit1->setText(kOrdinaryGuest);
        return;
    }

    // The member as the card shows him, read again after the prompt.
    const MemberCard member = FindMemberCard(number);
    if (!member.found) return RefuseCard(QStringLiteral("没有此会员，请查看会员输入是否有误！"));
    MemberPricing pricing;
    pricing.level = member.level;
    pricing.storedValueCard = !member.IsDiscountCard();
    pricing.storedValueDiscount = member.storedValueDiscount;
    // Work is done on a copy that replaces figures_ only at the end, so an exception during
    // pricing or writing leaves the form's figures as they were.
    CheckoutFigures f = figures_;
    f.card = member.IsDiscountCard() ? CardKind::Discount : CardKind::StoredValue;
    f.memberNo = number;
    f.memberName = member.name;
    f.memberLevel = member.level;
    f.points = member.points;
    f.balance = money::Round(member.balance);

    // With the whole-bill ratio the launcher's prices stand; otherwise the bill is priced
    // again for a member, the signed discount kept.
    if (!settings.wholeBillOn) {
        std::vector<CheckoutLine> lines = ReadCheckoutLines();
        // Pricing runs on the lines in memory; the work table is then updated in one transaction,
        // so it never holds a mixture of guest and member prices.
        const PricingResult r = PriceCheckout(settings, GuestKind::Member, f.gross, f.deposit,
                                              SignedDiscount, lines, &pricing);
        db::Transaction tr(dm.mainADOC);
        WriteCheckoutLines(lines);
        tr.Commit();
        GoodsDiscountRatio = r.goodsRatio;
        RoomDiscountRatio = r.roomRatio;
        f.shownRatio = r.shownRatio;
        f.discount = r.discount;
        f.net = r.net;
    }
    // A stored-value card is charged the whole net amount, and the field is made read-only below.
    // Other guests start at 0 until the operator enters what was handed over.
    f.tendered = f.CardPays() ? f.net : 0;
    figures_ = f;
    ui->CurrencyEdit2->setReadOnly(f.CardPays());
    // One member per bill: with the field disabled, neither a click nor leaving it starts the
    // lookup again.
    ui->Edit1->setEnabled(false);
    ShowFigures();
}

void TsyjzForm::SpeedButton1Click() {
    // The dialog starts from the current net amount and hands signer, discount and new net back
    // through the callback.
    jdyhForm->Prepare(figures_.net, [this](const QString& signer, double discount, double net) {
        ApplySignedDiscount(signer, discount, net);
    });
    ui::ShowModal(jdyhForm);
}

// Takes the net amount as given and adds the signed part to the discount already shown: 20 from
// pricing and 10 signed make 30. The signed part is also kept on its own, because member pricing
// needs it later.
void TsyjzForm::ApplySignedDiscount(const QString& signer, double discount, double net) {
    SignerName = signer;
    SignedDiscount = money::Round(discount);
    figures_.net = money::Round(net);
    figures_.discount = money::Round(figures_.discount + SignedDiscount);
    if (figures_.CardPays()) figures_.tendered = figures_.net;
    // Allows one signed discount per bill; Prepare enables the button again.
    ui->SpeedButton1->setEnabled(false);
    ShowFigures();
}

void TsyjzForm::N1Click() {
    const db::Dataset& lines = zorvmsDMForm->ADODS_tmpjzd;
    if (!lines.Active() || lines.IsEmpty()) return;
    // The setting is read on each click, so a changed permission takes effect without reopening
    // the form.
    if (!ReadCheckoutSettings().freeLineDiscount) {
        ui::Warn(QStringLiteral("您没有此打折权限！"));
        return;
    }
    ui->Edit3->clear();
    ui->Panel4->show();
    ui->Edit3->setFocus();
}

void TsyjzForm::BitBtn5Click() {
    db::Dataset& lines = zorvmsDMForm->ADODS_tmpjzd;
    // An entry without a digit (empty, or a lone ".") gives no ratio: nothing changes. Read
    // as 0 it would make the line free.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (!ui->Edit3->text().contains(digit) || !lines.Active() || lines.IsEmpty()) {
        ui->Panel4->hide();
        return;
    }
    double ratio = 1;
    // An entry that cannot be read leaves the panel open for correction, with the line unchanged.
    if (!ui::ReadNumber(ui->Edit3, &ratio)) return;
    if (ratio > 1) {
        ui::Refuse(ui->Edit3, kBadRatio);
        return;
    }
    // The old amount must be taken before the line is edited, because the totals are moved by the
    // difference.
    const double before = lines.Fields(kAmount).AsFloat();
    const double after =
        LineAmount(lines.Fields(kPrice).AsFloat(), lines.Fields(kQuantity).AsFloat(), ratio);
    lines.Edit();
    lines.Fields(kRatio).SetValue(ratio);
    lines.Fields(kAmount).SetValue(after);
    lines.Post();
    // A line going from 200 to 160 raises the discount by 40 and lowers net by 40. The other lines
    // need not be summed again.
    figures_.discount = money::Round(figures_.discount - after + before);
    figures_.net = money::Round(figures_.net - before + after);
    // The card pays exactly the net amount, so its charge has to move with it.
    if (figures_.CardPays()) figures_.tendered = figures_.net;
    ui->Panel4->hide();
    ShowFigures();
}

void TsyjzForm::BitBtn6Click() { ui->Panel4->hide(); }

// Reads the lines in table order and opens the table if needed. The record number is saved and
// restored, as the walk moves the same cursor the grid and the line discount use.
std::vector<CheckoutLine> ReadCheckoutLines() {
    db::Dataset& t = zorvmsDMForm->ADODS_tmpjzd;
    if (!t.Active()) t.Open();
    const int current = t.RecNo();
    std::vector<CheckoutLine> lines;
    for (t.First(); !t.Eof(); t.Next()) {
        CheckoutLine line;
        line.item = t.Fields(kItem).AsString();
        line.price = t.Fields(kPrice).AsFloat();
        line.ratio = t.Fields(kRatio).AsFloat();
        line.quantity = t.Fields(kQuantity).AsFloat();
        line.amount = t.Fields(kAmount).AsFloat();
        lines.push_back(line);
    }
    if (current > 0) t.SetRecNo(current);
    return lines;
}

// Matches lines to records by position alone, so the vector must keep the order and number that
// ReadCheckoutLines returned. Only ratio and amount are written back.
void WriteCheckoutLines(const std::vector<CheckoutLine>& lines) {
    db::Dataset& t = zorvmsDMForm->ADODS_tmpjzd;
    if (!t.Active()) t.Open();
    const int current = t.RecNo();
    size_t i = 0;
    for (t.First(); !t.Eof() && i < lines.size(); t.Next(), ++i) {
        const CheckoutLine& line = lines[i];
        // Unchanged lines are not posted. An exact comparison fits here, since an untouched value
        // is the one that was read from the same field.
        if (t.Fields(kRatio).AsFloat() == line.ratio && t.Fields(kAmount).AsFloat() == line.amount)
            continue;
        t.Edit();
        t.Fields(kRatio).SetValue(line.ratio);
        t.Fields(kAmount).SetValue(line.amount);
        t.Post();
    }
    if (current > 0) t.SetRecNo(current);
}

// Replaces the whole content of the work table. It opens no transaction itself; LaunchCheckout
// wraps the call in one, so a failed insert does not leave a half-filled table.
void FillWorkTable(db::Dataset& lines, const WorkTableColumns& columns) {
    db::Connection& c = zorvmsDMForm->mainADOC;
    db::Run(c, QStringLiteral("delete from [临时结帐单]"));
    // One prepared insert for every line.
    db::Dataset change(&c, QStringLiteral("insert into [临时结帐单] values(:bh,:sph,:xfxm,:xmdj,"
                                          ":dzbl,:xfsl,:xfje,:fws,:xfsj,:jzr)"));
    const auto field = [&lines](const char* name) {
        return lines.FieldByName(QString::fromUtf8(name));
    };
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString server = field("服务生").AsString();
        // A source without a key column passes a null name, and its lines get key 0.
        change.SetParam(QStringLiteral("bh"), columns.key ? field(columns.key).AsInteger() : 0);
        change.SetParam(QStringLiteral("sph"), field("手牌号").AsString());
        change.SetParam(QStringLiteral("xfxm"), field("消费项目").AsString());
        change.SetParam(QStringLiteral("xmdj"), field("项目单价").AsFloat());
        change.SetParam(QStringLiteral("dzbl"), field("打折比例").AsFloat());
        change.SetParam(QStringLiteral("xfsl"), field("消费数量").AsFloat());
        change.SetParam(QStringLiteral("xfje"), money::Round(field(columns.amount).AsFloat()));
        // A line without a server is stored with "*" instead of an empty text.
        change.SetParam(QStringLiteral("fws"), server.isEmpty() ? QStringLiteral("*") : server);
        change.SetParam(QStringLiteral("xfsj"), field(columns.bookedAt).AsString());
        change.SetParam(QStringLiteral("jzr"), field("记帐人").AsString());
        change.ExecSQL();
    }
}

namespace {

// Decides whether the sums, the source filter and the tag count cover the entire open bill or just
// the selected tag.
enum class Scope { WholeBill, OneTag };

// Each check ends the launch with a message before the work table is touched. The form is shown
// only after the lines have been copied, priced and committed.
void LaunchCheckout(const QString& tag, Scope scope) {
    if (!CheckOperatorRight(QStringLiteral("宾客结帐"))) return;
    if (tag.isEmpty()) {
        ui::Warn(QStringLiteral("请选择要结帐的宾客！"));
        return;
    }
    TzorvmsDMForm& dm = *zorvmsDMForm;
    if (ReadTagRow(dm, tag).state != kTagOccupied) {
        ui::Warn(QStringLiteral("不能对处于非占用状态的手牌进行此项操作！"));
        return;
    }

    const std::optional<OpenBill> bill = ReadOpenBill(dm, tag);
    // An occupied tag without an open bill has nobody to settle.
    if (!bill) {
        ui::Warn(QStringLiteral("请选择要结帐的宾客！"));
        return;
    }
    const QString billNo = bill->billNo;
    // Prepare does not reset the arrival time, so it is set here for each launch.
    syjzForm->ArrivalTime = bill->arrival;

    const bool whole = scope == Scope::WholeBill;
    int tagCount = 1;
    // Counts the distinct tags still open on the bill. With one tag its number becomes the title;
    // with more, kSeveralTags does. The lower bound of 1 covers an empty result.
    if (whole)
        tagCount = std::max<int>(
            1, db::ReadTexts(dm.mainADOC,
                             QStringLiteral("select distinct([手牌号]) from [顾客开单] where "
                                            "[帐单号]=:zdh and [结帐标志]=0"),
                             {{"zdh", billNo}})
                   .size());
    // The whole bill's statements leave :sph unused.
    const db::Params params = {{"zdh", billNo}, {"sph", tag}};
    // Narrows a query to one tag. The text is appended after the where clause, so each select
    // passed to sum must already end in a condition.
    const QString oneTag = whole ? QString() : QStringLiteral(" and [手牌号]=:sph");
    const auto sum = [&](const QString& select) {
        return money::Round(db::AsFloat(db::ReadValue(
            dm.mainADOC, select + oneTag + QStringLiteral(" and [结帐标志]=0"), params)));
    };
    CheckoutFigures f;
    f.gross = sum(QStringLiteral("select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh"));
    f.deposit = sum(QStringLiteral("select sum([押金金额]) from [顾客开单] where [帐单号]=:zdh"));
    f.settlementNo = NextDocumentNumber(DocumentKind::ZD, ui::Now().date());
    f.tagText = tagCount == 1 ? tag : kSeveralTags;

    {
        // Copying and first pricing share one transaction: the work table changes to the new bill
        // completely or not at all.
        db::Transaction tr(dm.mainADOC);
        db::Dataset& source = dm.ADOQ_zdhxf;
        // The source dataset is shared and may still carry the tag filter of an earlier split
        // checkout. It is closed and the filter switched off before the new one is set; a whole
        // bill runs unfiltered.
        source.Close();
        source.SetFiltered(false);
        source.SetFilter(whole ? QString() : db::FilterEquals(QStringLiteral("手牌号"), tag));
        source.SetFiltered(!whole);
        db::Reopen(source, {{"zdh", billNo}});
        FillWorkTable(source, {"编号", "消费金额", "消费时间"});

        // The rows were inserted by separate statements, so the dataset must be opened anew to see
        // them before pricing.
        db::Reopen(dm.ADODS_tmpjzd);
        std::vector<CheckoutLine> lines = ReadCheckoutLines();
        // No card is known yet, so the bill is priced for an ordinary guest without a signed
        // discount; Edit1Exit may price it again for a member.
        const PricingResult r = PriceCheckout(ReadCheckoutSettings(), GuestKind::Ordinary, f.gross,
                                              f.deposit, 0, lines);
        WriteCheckoutLines(lines);
        tr.Commit();
        f.shownRatio = r.shownRatio;
        f.discount = r.discount;
        f.net = r.net;
    }
    // Places the cursor on the first line, so that a line discount has a defined target before the
    // operator selects a row.
    dm.ADODS_tmpjzd.First();
    syjzForm->LayOutGrid();
    syjzForm->Prepare(f);
    // These must be in place before the modal call, as the settling handlers read them from the
    // form.
    syjzForm->OpenBillNo = billNo;
    syjzForm->TagNo = tag;
    ui::ShowModal(syjzForm);
}

}  // namespace

void OpenCheckout(const QString& selectedTag) { LaunchCheckout(selectedTag, Scope::WholeBill); }

// Settles one tag of a shared bill; the lines and deposits of its other tags are left out of the
// sums and the work table.
void OpenSplitCheckout(const QString& selectedTag) { LaunchCheckout(selectedTag, Scope::OneTag); }
