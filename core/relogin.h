// Shift re-login: the incoming operator logs in with his password, which records the
// handover and makes him the current operator.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TreloginForm;
}

// The handover the re-login records: the amounts of the handover window.
struct PendingHandover {
    QString outgoing;         // the operator handing over
    double takings = 0;       // the shift's takings
    double paidIn = 0;        // money paid in
    double handedDown = 0;    // float handed down
    double signedAmount = 0;  // signed and written-off amounts
};

class TreloginForm : public QDialog {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget* parent = nullptr);
    ~TreloginForm() override;

    // Set by the handover window before it shows the dialog.
    PendingHandover Handover;

    // Lists every operator in table order with the first chosen and clears the password.
    void Prepare();

    void ComboBox1Change();  // an operator is chosen
    void BitBtn1Click();     // "登录"
    void BitBtn2Click();     // "取消"

private:
    std::unique_ptr<Ui::TreloginForm> ui;
};

extern TreloginForm* reloginForm;
