// The checkout form's settling handlers: "直接结帐", "联合结帐", "打印清单", the recharge offer
// and the preparation for a bill on account; what the screen shows after a settlement's
// commit, and the receipt.
#include "checkout/jzdreport.h"
#include "checkout/lhjz.h"
#include "checkout/settle.h"
#include "checkout/syjz.h"
#include "core/board.h"
#include "core/companyinfo.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "members/launch.h"
#include "platform/db/money.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_syjz.h"

namespace {

const QString kCannotCombine = QStringLiteral("押金已足够支付消费金额，不用采取联合结帐！");

// Closes the work table and the checkout form as settled when it goes out of scope.
class CloseWhenDone {
public:
    explicit CloseWhenDone(QDialog* form) : form_(form) {}
    // Runs after the receipt preview, and also when showing tiles or the receipt throws. The work
    // table is closed before accept() ends the modal loop, so whoever opened the form finds it
    // closed.
    ~CloseWhenDone() {
        zorvmsDMForm->ADODS_tmpjzd.Close();
        form_->accept();
    }
    // A copy would accept the same form a second time when it is destroyed.
    CloseWhenDone(const CloseWhenDone&) = delete;
    CloseWhenDone& operator=(const CloseWhenDone&) = delete;

private:
    QDialog* form_;
};

// Fills the receipt's texts for the figures, the number to print and the card balance to
// show (none: "0.00").
void FillReceipt(const SettlementInput& in, const QString& settlementNo, double shownBalance) {
    const CompanyInfo company = ReadCompanyInfo();
    TjzdreportForm& r = *jzdreportForm;
    r.SetLabel(QStringLiteral("QRLabel1"), company.name);
    r.SetLabel(QStringLiteral("QRLabel15"), QStringLiteral("电话：") + company.phone);
    r.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("地址：") + company.address);
    // A member's name and card number are joined by a backslash, as in "name\1001"; a guest
    // without a card gets the fixed ordinary-guest text.
    r.SetLabel(QStringLiteral("QRLabel3"), in.IsMember() ? QStringLiteral("宾客姓名：") +
                                                               in.figures.memberName +
                                                               QLatin1Char('\\') + in.CardNo()
                                                         : QStringLiteral("宾客姓名：普通宾客"));
    r.SetLabel(QStringLiteral("QRLabel5"), QStringLiteral("结帐单号：") + settlementNo);
    r.SetLabel(QStringLiteral("QRLabel6"), QStringLiteral("收 银 员：") + CurrentOperator);
    r.SetLabel(QStringLiteral("QRLabel11"),
               QStringLiteral("合计：") + money::Format(in.figures.gross));
    r.SetLabel(QStringLiteral("QRLabel12"),
               QStringLiteral("优惠：") + money::Format(in.figures.discount));
    r.SetLabel(QStringLiteral("QRLabel13"),
               QStringLiteral("实收：") + money::Format(in.figures.net));
    r.SetLabel(QStringLiteral("QRLabel25"),
               QStringLiteral("收银时间：") + ui::Now().toString(QStringLiteral("yy-MM-dd hh:mm")));
    r.SetLabel(QStringLiteral("QRLabel27"),
               QStringLiteral("押金：") + money::Format(in.figures.deposit));
    r.SetLabel(QStringLiteral("QRLabel14"),
               QStringLiteral("卡内余额：") + money::Format(shownBalance));
}

}  // namespace

// Called only after the commit, because the tile pictures and the hung-bill list must show what
// was really stored.
void TsyjzForm::ShowSettlement(const SettlementInput& in, const SettlementResult& r) {
    for (const SettlementResult::Tag& t : r.releasedTags) SetBoardTagImage(t.tag, t.picture);
    RefreshMainWindow();
    // The callback exists only for a bill prepared by PrepareHungBill; Prepare clears it, hence
    // the test for an empty function.
    if (in.settleMode == 1 && hungBillsRefresh_) hungBillsRefresh_();
}

// Takes a snapshot of the form. Handlers call TakeTendered first, so that the amount in the field
// is already in figures_ when it is copied here.
SettlementInput TsyjzForm::Settlement() const {
    SettlementInput in;
    in.figures = figures_;
    in.state = ui->CheckBox2->isChecked()   ? BillState::OnAccount
               : ui->CheckBox3->isChecked() ? BillState::Free
               : ui->CheckBox4->isChecked() ? BillState::Cancelled
                                            : BillState::Paid;
    in.memo = ui->Edit2->text();
    in.openBillNo = OpenBillNo;
    in.tagNo = TagNo;
    in.arrivalTime = ArrivalTime;
    in.signedDiscount = SignedDiscount;
    in.signerName = SignerName;
    in.settleMode = SettleMode;
    return in;
}

void TsyjzForm::OfferRecharge() {
    // Label23 is passed because ShowFigures uses it for the balance of a stored-value card. When
    // no recharge was saved, the figures stay as they are.
    if (!OpenRechargeFromCheckout(figures_.memberNo, figures_.memberName, ui->Label23)) return;
    // The figures the settlement reads follow the balance the recharge stored.
    double balance = 0;
    if (StoredCardBalance(figures_.memberNo, &balance)) SetCardBalance(balance);
}

// Reads the payment field into figures_. On false the calling handler stops, leaving the previous
// tendered amount in place.
bool TsyjzForm::TakeTendered() {
    double tendered = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit2, &tendered)) return false;
    figures_.tendered = money::Round(tendered);
    return true;
}

void TsyjzForm::BitBtn1Click() {
    if (!TakeTendered()) return;
    if (!ui::Ask(QStringLiteral("确定要结帐吗？"))) return;
    const SettlementInput in = Settlement();
    const CheckoutFigures& f = in.figures;
    if (in.state == BillState::OnAccount && !in.IsMember()) {
        ui::Refuse(ui->Edit1, QStringLiteral("请输入要挂帐的会员编号后再选择挂帐！"));
        return;
    }
    // Only a paid bill without a stored-value card has to be covered by the tendered amount: with
    // net 150.00, 149.99 is refused and 150.00 passes. Both sides are rounded so that binary
    // fractions cannot decide the comparison.
    if (in.state == BillState::Paid && !f.CardPays() &&
        money::Round(f.tendered) < money::Round(f.net)) {
        ui::Refuse(ui->CurrencyEdit2, QStringLiteral("付款金额不足，不能结帐！"));
        return;
    }
    // For a paying card the tendered amount is what the card is charged, so it is compared with
    // the balance: 120.00 against 100.00 leads to the recharge offer.
    if (in.state == BillState::Paid && f.CardPays() &&
        money::Round(f.tendered) > money::Round(f.balance)) {
        // The operator settles again once the card holds enough.
        if (ui::Ask(QStringLiteral("储值卡余额不足，不能结帐，要充值吗？"))) OfferRecharge();
        return;
    }

    // If this throws, the closing guard below does not exist yet, so the form stays open with its
    // entries and the operator can try again.
    const SettlementResult written = WriteSettlement(in, DirectPayment(in));
    // The bill is settled: the form closes even when the receipt cannot be shown, so that it
    // cannot be settled twice.
    const CloseWhenDone close(this);
    ShowSettlement(in, written);
    double balance = 0;
    // Read after the commit, so the receipt shows the balance with the debit already taken off.
    // Other guests get 0.
    if (!StoredValueBalance(in, &balance)) balance = 0;
    FillReceipt(in, written.settlementNo, balance);
    jzdreportForm->Preview();
}

void TsyjzForm::BitBtn3Click() {
    if (!TakeTendered()) return;
    const SettlementInput in = Settlement();
    double balance = 0;
    // Nothing has been debited at this point, so the expected balance is worked out: 500.00 stored
    // and 120.00 tendered prints 380.00. The number is the provisional one from the figures, as no
    // settlement has been written.
    if (StoredValueBalance(in, &balance))
        balance -= in.figures.tendered;
    else
        balance = 0;
    FillReceipt(in, in.figures.settlementNo, balance);
    jzdreportForm->Preview();
}

void TsyjzForm::BitBtn2Click() {
    const SettlementInput in = Settlement();
    const CheckoutFigures& f = in.figures;
    // Combined payment needs an amount left over after the deposit and no state box ticked.
    // Receivable 300 with deposit 300 is refused; a ticked box gets the same message.
    if (f.Receivable() <= f.deposit || in.state != BillState::Paid) {
        ui::Warn(kCannotCombine);
        return;
    }
    if (f.CardPays() && f.deposit != 0 &&
        !ui::Ask(QStringLiteral("采用储值卡联合结帐时，押金必须被加回到结算金额中！\n"
                                "是否将押金加回到结算金额中？")))
        return;
    lhjzForm->Prepare(this);
    // When the combined dialog is cancelled, this form stays open with its work table, and another
    // way of settling can be chosen.
    if (ui::ShowModal(lhjzForm) != QDialog::Accepted) return;
    zorvmsDMForm->ADODS_tmpjzd.Close();
    accept();
}

void TsyjzForm::PrepareHungBill(const CheckoutFigures& figures,
                                std::function<void()> refreshBills) {
    // Must come first: Prepare resets the mode, the callback and the enabled fields, and would
    // undo the settings below.
    Prepare(figures);
    hungBillsRefresh_ = std::move(refreshBills);
    ui->Edit1->setText(figures.memberNo);
    // Fixes the member of the bill. Edit1Exit returns early for a disabled field, so the card is
    // not looked up or priced again.
    ui->Edit1->setEnabled(false);
    ui->CurrencyEdit2->setReadOnly(figures.CardPays());
    ui->CheckBox2->setEnabled(false);
    setWindowTitle(QStringLiteral("挂帐单结帐"));
    SettleMode = 1;
    TagNo = figures.tagText;
    // Prepare has already shown the figures, but under mode 0; showing them again gives the panel
    // title its hung-bill form with the gross amount.
    ShowFigures();
}
