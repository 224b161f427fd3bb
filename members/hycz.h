// Stored-value recharge: the operator takes cash for a stored-value card, the card is credited
// (at the house's cash ratio), the recharge is booked with the day's takings and a slip printed.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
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

    // What the opener refreshes after the write (written) or a failed one.
    using Refresh = std::function<void(bool written)>;

    // The opener's part: the card's number, holder and shown balance, the ratio, both
    // amounts 0, the mode, and the opener's refresh.
    void Prepare(const QString& cardNo, const QString& holder, double balance, int mode,
                 Refresh refresh, QLabel* checkoutBalanceLabel = nullptr);

    void FormCreate();
    void CurrencyEdit1Change();  // the paid amount proposes the credited amount
    void BitBtn1Click();         // "确定"
    void BitBtn2Click();         // "取消"

private:
    Refresh refresh_;
    std::unique_ptr<Ui::ThyczForm> ui;
};

extern ThyczForm* hyczForm;
