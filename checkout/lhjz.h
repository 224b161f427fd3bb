// Combined payment "联合结帐方式": one bill paid partly in cash, vouchers, by credit card and
// from a stored-value card; the parts must add up to the amount due.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class TsyjzForm;

namespace Ui {
class TlhjzForm;
}

class TlhjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TlhjzForm(QWidget* parent = nullptr);
    ~TlhjzForm() override;

    // A copy of the checkout form's settlement mode, set by the opener.
    int SettleMode = 0;

    // The opener's part: every box unticked and every part 0, the stored-value box only for
    // a stored-value card, the amount due from the checkout form.
    void Prepare(TsyjzForm* checkout);

    void FormCreate();
    void CheckBox1Click();  // cash
    void CheckBox2Click();  // vouchers
    void CheckBox3Click();  // credit card
    void CheckBox4Click();  // stored value
    void BitBtn3Click();    // "确定": settles the bill
    void BitBtn4Click();    // "取消"

private:
    void BoxClick(QCheckBox* box, QDoubleSpinBox* amount);
    double Part(const QDoubleSpinBox* amount) const;

    std::unique_ptr<Ui::TlhjzForm> ui;
    TsyjzForm* checkout_ = nullptr;
    double due_ = 0;
};

extern TlhjzForm* lhjzForm;
