// Discount-scheme dialog: a new scheme giving chosen goods items a discount ratio once a bill
// reaches an amount, for members only, for other guests only, or for everyone. The items are
// gathered in the work table [临时优惠明细]; "确定" writes the scheme with its items.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TyhfaForm;
}

class TyhfaForm : public QDialog {
    Q_OBJECT
public:
    explicit TyhfaForm(QWidget* parent = nullptr);
    ~TyhfaForm() override;

    // What the scheme panel's "添加" does before showing the dialog: every field emptied, the
    // goods grid opened, the work table emptied.
    void Prepare();

    void Edit1Change();         // "编码/名称：" filters the goods grid
    void BitBtn1Click();        // "添加到优惠项目", also a double click on the goods grid
    void CheckBox1MouseDown();  // "此方案仅作用于会员" clears the other box
    void CheckBox2MouseDown();  // "此方案仅作用于非会员" clears the other box
    void BitBtn2Click();        // "确定": checks and writes the scheme in one transaction
    void BitBtn3Click();        // "取消"

    void done(int result) override;
    // What reopens the grid after a write: the opener hands in its own refresh when it opens
    // the dialog, so the dialog never reaches back into the window that opened it.
    void SetReopen(std::function<void()> reopen) { reopen_ = std::move(reopen); }

private:
    std::function<void()> reopen_;
    std::unique_ptr<Ui::TyhfaForm> ui;
};

extern TyhfaForm* yhfaForm;
