// Stored-value recharge: the operator takes cash for a stored-value card, the card is credited
// (at the house's cash ratio), the recharge is booked with the day's takings and a slip printed.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class QLabel;

namespace Ui {
class ThyczForm;
}

// The cash ratio of recharges: the member settings' ratio when it is switched on, else 1.
double RechargeRatio();

class ThyczForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyczForm(QWidget* parent = nullptr);
    ~ThyczForm() override;

    // 1 when opened from the members window, 2 from the checkout or the combined payment.
    int RechargeMode = 0;
    // RechargeMode 2: the checkout's label that shows the card's balance; a saved recharge
    // writes the new balance there.
    QPointer<QLabel> CheckoutBalanceLabel;

    // The opener's part: the card's number, holder and shown balance, the ratio, both
    // amounts 0, and the mode.
    void Prepare(const QString& cardNo, const QString& holder, double balance, int mode,
                 QLabel* checkoutBalanceLabel = nullptr);

    void FormCreate();
    void CurrencyEdit1Change();  // the paid amount proposes the credited amount
    void BitBtn1Click();         // "确定"
    void BitBtn2Click();         // "取消"

private:
    std::unique_ptr<Ui::ThyczForm> ui;
};

extern ThyczForm* hyczForm;

// The till's recharge offer when a stored-value card does not cover the bill: checks the
// right "会员充值", fills the dialog with the card number as typed at the till, the holder and
// the balance shown there (RechargeMode 2) and shows it. A saved recharge writes the new
// balance into balanceLabel. Returns true when a recharge was saved.
bool OpenRechargeFromCheckout(const QString& cardNo, const QString& holder, QLabel* balanceLabel);
