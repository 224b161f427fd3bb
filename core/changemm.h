// Password change: the logged-in operator changes his own password.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TchangemmForm;
}

class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);
    ~TchangemmForm() override;

    // The operator whose password is changed; the opener sets it to CurrentOperator.
    QString OperatorName;

    void ClearFields();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TchangemmForm> ui;
};

extern TchangemmForm* changemmForm;

// The menu's "更改当前用户操作密码": empties the fields, names the current operator and shows
// the dialog.
void OpenChangePassword();
