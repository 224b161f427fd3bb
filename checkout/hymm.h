// Card password prompt "会员密码输入窗口": asks for a member card's password at the till.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class ThymmForm;
}

class ThymmForm : public QDialog {
    Q_OBJECT
public:
    explicit ThymmForm(QWidget* parent = nullptr);
    ~ThymmForm() override;

    // The card's stored password, set before the prompt is shown.
    QString ExpectedPassword;
    // Set when the entry matched; false at creation, on "取消" and on any other close.
    bool PasswordAccepted = false;

    // Empties the entry, shows the prompt for the stored password and tells whether the
    // operator typed the card's password.
    bool AskCardPassword(const QString& storedPassword);

    void FormCreate();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

protected:
    // Every close empties the entry; only a match leaves PasswordAccepted set.
    void done(int result) override;

private:
    std::unique_ptr<Ui::ThymmForm> ui;
};

extern ThymmForm* hymmForm;
