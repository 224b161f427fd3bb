/*
 * Logs an operator in and answers the rights checks that guard the program's functions. The
 * constructor fills the operator list, and the chosen name goes into CurrentOperator, which both
 * the password check and the rights checks read. A good login reads the company name and the
 * reminder settings, removes the splash, hides the form and hands the texts to the main window by
 * signal. The form stays alive but hidden from then on, because closing it closes the database
 * connection and quits the program.
 */
#include "core/login.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <map>

#include "core/companyinfo.h"
#include "core/operators.h"
#include "core/splash.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_login.h"

const QString kSuperUser = QStringLiteral("超级用户");
QString CurrentOperator;
TLoginForm* LoginForm = nullptr;

QString MainCaptionText(const QString& companyName) {
    return QStringLiteral("澜岳桑拿洗浴管理系统5.4版     用户名称：") + companyName;
}

QString OperatorPanelText(const QString& operatorName) {
    return QStringLiteral(" 操作人员：") + operatorName;
}

QString CompanyPanelText(const QString& companyName) {
    return QStringLiteral(" 本软件使用单位：") + companyName;
}

QString RightRefusalText(const QString& functionName) {
    // Functions whose refusal does not fit the general pattern; other names are built into it, so
    // "数据备份" gives "对不起，您无权进行数据备份操作！".
    static const std::map<QString, QString> own = {
        {QStringLiteral("预订管理"), QStringLiteral("对不起，您无权进行预订管理！")},
        {QStringLiteral("代金券管理"), QStringLiteral("对不起，您无权进行代金券管理！")},
        {QStringLiteral("系统设置"), QStringLiteral("对不起，您无权进行系统设置！")},
        {QStringLiteral("技师管理"), QStringLiteral("对不起，您无权进行技师管理！")},
        {QStringLiteral("操作权限"), QStringLiteral("对不起，您无权进行操作权限设置！")},
    };
    const auto it = own.find(functionName);
    if (it != own.end()) return it->second;
    return QStringLiteral("对不起，您无权进行") + functionName + QStringLiteral("操作！");
}

bool CheckOperatorRight(const QString& functionName) {
    return CheckOperatorRight(functionName, RightRefusalText(functionName));
}

bool CheckOperatorRight(const QString& functionName, const QString& refusalText) {
    if (CurrentOperator == kSuperUser) return true;
    db::Dataset& q = db::Reopen(zorvmsDMForm->ADOQ_findgzqx,
                                {{"czry", CurrentOperator}, {"gnmc", functionName}});
    // No row and a null value end up as the same null here, so only a stored false refuses.
    const QVariant right = q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    if (db::IsNull(right) || db::AsBoolean(right)) return true;
    ui::Fail(refusalText);
    return false;
}

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent), ui(new Ui::TLoginForm) {
    ui->setupUi(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui::Connect(ui->ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Change);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    // The operator list is filled once per run, in table order.
    ui->ComboBox1->addItems(OperatorNames());
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    // Set by hand because activated fires on a user's choice only, not on setCurrentIndex. With an
    // empty list the name is empty.
    CurrentOperator = ui->ComboBox1->currentText();
    ui->Edit1->clear();
    // With an operator chosen the password is what is typed first.
    if (ui->ComboBox1->currentIndex() >= 0) ui->Edit1->setFocus();
}

TLoginForm::~TLoginForm() = default;

void TLoginForm::ComboBox1Change() {
    CurrentOperator = ui->ComboBox1->currentText();
    ui->Edit1->setFocus();
}

void TLoginForm::BitBtn1Click() {
    // The typed password is taken exactly as typed and never kept in the field.
    const QString typed = ui->Edit1->text();
    ui->Edit1->clear();

    const OperatorCheck check = CheckOperatorPassword(CurrentOperator, typed);
    if (check == OperatorCheck::NoSuchOperator) {
        ui->ComboBox1->setCurrentIndex(-1);
        ui::Refuse(ui->ComboBox1, QStringLiteral("查无此人！"), ui::MsgStyle::Error);
        return;
    }
    if (check == OperatorCheck::WrongPassword) {
        ui::Refuse(ui->Edit1, QStringLiteral("您输入的密码不对，不能登录！"), ui::MsgStyle::Error);
        return;
    }
    // Reached only once the check has accepted the typed password.
    HashKeptOperatorPassword(CurrentOperator, typed);

    // Everything the main window needs is read before any window changes, so that a failed
    // read leaves the login form up.
    const QString company = ReadCompanyInfo().name;
    db::Dataset& hysz = zorvmsDMForm->ADODS_hysz;
    // Closed and opened again so that the current settings are read. Without a settings row there
    // is no reminder and the days stay 0.
    hysz.Close();
    hysz.Open();
    const bool remind = !hysz.IsEmpty() && hysz.FieldByName(QStringLiteral("启用提醒")).AsBoolean();
    const int daysAhead =
        hysz.IsEmpty() ? 0 : int(hysz.FieldByName(QStringLiteral("生日提醒")).AsInteger());
    hysz.Close();

    if (splashForm) {
        splashForm->hide();
        delete splashForm;
        // Cleared after the delete so that the null test above holds for later use of the global
        // pointer.
        splashForm = nullptr;
    }
    // Hidden, not closed: close() would run closeEvent and end the program.
    hide();

    LoginSuccess s;
    s.mainCaption = MainCaptionText(company);
    s.companyPanel = CompanyPanelText(company);
    s.companyName = company;
    s.operatorPanel = OperatorPanelText(CurrentOperator);
    // The main window must be up before the reminder is announced, so the order of the two signals
    // matters.
    emit LoginSucceeded(s);
    if (remind) emit BirthdayReminderDue(daysAhead);
}

void TLoginForm::BitBtn2Click() { close(); }

// QDialog's own reject would just hide the dialog and leave the program running without a window;
// close() leads to closeEvent instead.
void TLoginForm::reject() { close(); }

// Every way of ending the form meets here, including the main window's exit, which closes the
// hidden form. The base handler is not called, since it would go through reject() and from there
// back to close().
void TLoginForm::closeEvent(QCloseEvent* event) {
    ui->Edit1->clear();
    if (zorvmsDMForm) zorvmsDMForm->mainADOC.Close();
    event->accept();
    QCoreApplication::quit();
}
