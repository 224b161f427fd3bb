// Checkout form "收银结帐": shows a bill's lines priced by the checkout rules, takes a member
// card, a signed discount and line discounts, and holds the figures the settlement writes.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "checkout/figures.h"
#include "checkout/pricing.h"

class QAction;
class QCheckBox;

namespace Ui {
class TsyjzForm;
}
struct SettlementInput;
struct SettlementResult;
namespace db {
class Dataset;
class DatasetModel;
}  // namespace db

class TsyjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TsyjzForm(QWidget* parent = nullptr);
    ~TsyjzForm() override;

    // State carried from the launchers and the pricing to the settlement.
    QString OpenBillNo;             // [顾客开单].[帐单号] of the bill being settled
    QString TagNo;                  // the tag selected on the board
    QDateTime ArrivalTime;          // [进店时间] of the tag's open bill row
    double SignedDiscount = 0;      // the signed discount granted, 0 when none
    QString SignerName;             // who signed it, empty when none
    double GoodsDiscountRatio = 1;  // the member level's ratios from the level rule
    double RoomDiscountRatio = 1;
    quint8 SettleMode = 0;  // 0 checkout of an open bill, 1 settlement of a bill on account

    const CheckoutFigures& Figures() const { return figures_; }
    // The stored-value balance shown, as a recharge leaves it.
    void SetCardBalance(double balance);

    // Fills the form for a new checkout (the launchers): resets every state field, the
    // member card, the state boxes and the discounts, then shows the figures.
    void Prepare(const CheckoutFigures& figures);
    // Grants the signed discount: the signer, the discount and the net amount after it.
    void ApplySignedDiscount(const QString& signer, double discount, double net);

    void FormCreate();
    void BitBtn4Click();  // "取消退出"
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CurrencyEdit1Change();
    void CurrencyEdit2Change();
    void Edit1Click();
    void Edit1Exit();          // the member card
    void SpeedButton1Click();  // "优惠"
    void N1Click();            // grid pop-up "打折"
    void BitBtn5Click();       // line discount "确定"
    void BitBtn6Click();       // line discount "取消"

    // Settling (checkout/settleform.cpp).
    void BitBtn1Click();  // "直接结帐"
    void BitBtn2Click();  // "联合结帐"
    void BitBtn3Click();  // "打印清单"
    // What the settlement reads of the form: its figures, state fields, memo and state boxes.
    SettlementInput Settlement() const;
    // Offers the stored-value card a recharge; a saved recharge shows the new balance.
    void OfferRecharge();
    // Fills the form to settle a bill on account (settlement mode 1) with its figures;
    // refreshBills reads the opener's list of bills again after the settlement.
    void PrepareHungBill(const CheckoutFigures& figures, std::function<void()> refreshBills);
    // After a settlement's commit: gives each released tag its picture on the board, reads
    // the main window again and, in hung-bill mode, the opener's list of bills.
    void ShowSettlement(const SettlementInput& in, const SettlementResult& r);

    // Lays out the work-table grid (titles, hidden key column, widths).
    void LayOutGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;  // closing the form closes the work table

private:
    void StateBoxClick(QCheckBox* box);
    // Reads the tendered amount as typed into the figures; false, after the message, when
    // the field holds no amount.
    bool TakeTendered();
    void RefuseCard(const QString& text);
    void ShowFigures();

    std::unique_ptr<Ui::TsyjzForm> ui;
    db::DatasetModel* model_ = nullptr;
    QAction* N1 = nullptr;
    CheckoutFigures figures_;
    std::function<void()> hungBillsRefresh_;
    bool showing_ = false;
};

extern TsyjzForm* syjzForm;

// The work table [临时结帐单] as pricing lines, in table order, and back: only lines whose
// ratio or amount changed are written.
std::vector<CheckoutLine> ReadCheckoutLines();
void WriteCheckoutLines(const std::vector<CheckoutLine>& lines);

// The columns of a row of bill lines that differ in name from the work table's: the rest
// (手牌号, 消费项目, 项目单价, 打折比例, 消费数量, 服务生, 记帐人) are read by their own names.
struct WorkTableColumns {
    const char* key;       // the line's number; nullptr gives every line 0
    const char* amount;    // the line's amount, rounded to cents
    const char* bookedAt;  // when the line was booked
};
// Replaces the work table's lines with the visible rows of an open dataset of bill lines
// (a line without a server gets "*"). Call it inside the caller's transaction, then reopen
// ADODS_tmpjzd.
void FillWorkTable(db::Dataset& lines, const WorkTableColumns& columns);

// The checkout launchers of the main window. Whole bill ("宾客结帐"): every open tag of the
// bill the selected tag belongs to; one tag ("分拆结帐"): only the selected tag's lines and
// deposit, the bill staying open for its other tags. selectedTag is the selected tile's tag
// (empty when none).
void OpenCheckout(const QString& selectedTag);
void OpenSplitCheckout(const QString& selectedTag);
