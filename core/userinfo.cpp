#include "core/userinfo.h"

#include "core/companyinfo.h"
#include "core/login.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_userinfo.h"

TuserinfoForm* userinfoForm = nullptr;

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent), ui(new Ui::TuserinfoForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TuserinfoForm::BitBtn2Click);
    if (LoginForm) {
        connect(LoginForm, &TLoginForm::LoginSucceeded, this,
                [this](const LoginSuccess& login) { CompanyName = login.companyName; });
    }
}

TuserinfoForm::~TuserinfoForm() = default;

void TuserinfoForm::FormShow() {
    const CompanyInfo info = ReadCompanyInfo();
    ui->Edit1->setText(info.name);
    ui->Edit2->setText(info.phone);
    ui->Edit3->setText(info.email);
    ui->Edit4->setText(info.website);
    ui->Edit5->setText(info.address);
    ui->Edit1->setFocus();
}

void TuserinfoForm::BitBtn1Click() {
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::Refuse(ui->Edit1, QStringLiteral("公司名称不能为空！"));
        return;
    }
    db::Dataset& q = zorvmsDMForm->ADOQ_change;
    q.Close();
    q.SetSQL(
        QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,"
                       "[电子邮箱]=:dzyx,[公司网址]=:gswz,[联系地址]=:lxdz"));
    q.SetParam(QStringLiteral("yhmc"), name);
    q.SetParam(QStringLiteral("lxdh"), ui->Edit2->text().trimmed());
    q.SetParam(QStringLiteral("dzyx"), ui->Edit3->text().trimmed());
    q.SetParam(QStringLiteral("gswz"), ui->Edit4->text().trimmed());
    q.SetParam(QStringLiteral("lxdz"), ui->Edit5->text().trimmed());
    q.ExecSQL();

    CompanyName = name;
    if (mainForm) {
        mainForm->setWindowTitle(MainCaptionText(name));
        mainForm->SetStatusPanelText(2, CompanyPanelText(name));
    }
    accept();
}

void TuserinfoForm::BitBtn2Click() { reject(); }

void OpenCompanyInfo() {
    userinfoForm->FormShow();
    ui::ShowModal(userinfoForm);
}
