// Login: the first window, which names the operator who works with the program, opens the
// main window and ends the program when it closes; and the rights check every guarded
// function runs first.
#pragma once

#include <QDialog>
#include <QMetaType>
#include <QString>
#include <memory>

namespace Ui {
class TLoginForm;
}

// The operator "超级用户": passes every rights check and cannot be deleted.
extern const QString kSuperUser;

// The logged-in operator's name. Set by the login form and the shift re-login; read by every
// rights check and written into the operator, cashier and booking columns.
extern QString CurrentOperator;

// The rights check: the super user passes; any other operator is refused (message with the
// error icon, then the caller stops silently) when his rights row for the function is off.
// An operator without a row for the function passes.
bool CheckOperatorRight(const QString& functionName);
// The same with a refusal text of the caller's own.
bool CheckOperatorRight(const QString& functionName, const QString& refusalText);
// The refusal text for a function: "对不起，您无权进行" + name + "操作！", or the function's own.
QString RightRefusalText(const QString& functionName);

// What a good login hands to the main window.
struct LoginSuccess {
    QString mainCaption;    // the main window's caption
    QString operatorPanel;  // status-bar panel 1
    QString companyPanel;   // status-bar panel 2
    QString companyName;    // the business's name, for the company-information form
};

Q_DECLARE_METATYPE(LoginSuccess)

// The main window's caption and status-bar texts, as the login and the dialogs that change
// the operator or the business's name write them.
QString MainCaptionText(const QString& companyName);
QString OperatorPanelText(const QString& operatorName);
QString CompanyPanelText(const QString& companyName);

class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);
    ~TLoginForm() override;

    void ComboBox1Change();  // an operator is chosen
    void BitBtn1Click();     // "用户登陆"
    void BitBtn2Click();     // "关闭系统"

    void reject() override;  // Esc closes the form (and the program) like its close box

signals:
    // After a good login, with the login form and the splash gone: set the main window's
    // captions and show it.
    void LoginSucceeded(const LoginSuccess& login);
    // Then, when the member settings switch the birthday reminder on: the days to look ahead.
    void BirthdayReminderDue(int daysAhead);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TLoginForm> ui;
};

extern TLoginForm* LoginForm;
