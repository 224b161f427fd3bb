// Signed discount "签单优惠": an operator signs with his own password for a reduction of the
// checkout's net amount, by an amount, by a ratio or by stating the final amount.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TjdyhForm;
}

class TjdyhForm : public QDialog {
    Q_OBJECT
public:
    explicit TjdyhForm(QWidget* parent = nullptr);
    ~TjdyhForm() override;

    // What a confirmed discount does in the checkout that opened the dialog: the signer, the
    // discount and the amount after it.
    using SignedDiscount = std::function<void(const QString& signer, double discount, double net)>;

    // Fills the signer list (the current operator chosen), empties the entries and takes the
    // checkout's net amount as the base; a confirmed discount goes to signedDiscount.
    void Prepare(double base, SignedDiscount signedDiscount);

    // The figures of the entry: base B, amount after the discount A, the discount d.
    double Base() const { return base_; }
    double Amount() const { return amount_; }
    double Discount() const { return discount_; }

    void RadioButton1Click();  // "按金额签单优惠"
    void RadioButton2Click();  // "按折扣签单优惠"
    void RadioButton3Click();  // "直接输入最终金额"
    void Edit3Change();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

protected:
    void done(int result) override;  // the password entry never outlives the dialog

private:
    enum class Mode { ByAmount, ByRatio, FinalAmount };
    Mode CurrentMode() const;
    void ModeChanged();
    void ShowFigures();

    std::unique_ptr<Ui::TjdyhForm> ui;
    double base_ = 0;
    double amount_ = 0;
    double discount_ = 0;
    SignedDiscount signed_;
};

extern TjdyhForm* jdyhForm;
