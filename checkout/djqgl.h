// Voucher register "代金券管理": lists the vouchers the house has handed out, finds them by
// issue time, deletes one, and opens the voucher dialog to issue a numbered range or to change
// one voucher. Checkout records a voucher amount without looking the voucher up.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TdjqglForm;
}

class TdjqglForm : public QDialog {
    Q_OBJECT
public:
    explicit TdjqglForm(QWidget* parent = nullptr);
    ~TdjqglForm() override;

    // The opener's part: today's whole day in the search fields, every voucher listed, then
    // the window shown.
    void Launch();
    // Reads the vouchers again (the search filter kept) and lays the grid out.
    void ReopenVouchers();

    void SpeedButton1Click();  // "发放"
    void SpeedButton2Click();  // "修改" (also a double-click)
    void SpeedButton3Click();  // "删除"
    void SpeedButton4Click();  // "查询": the vouchers issued within the typed window
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TdjqglForm> ui;
};

extern TdjqglForm* djqglForm;

// The main menu's "收银结算" -> "代金券管理": the right, then the register.
void OpenVoucherRegister();
