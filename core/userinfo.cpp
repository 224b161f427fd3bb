#include "core/userinfo.h"

#include "core/companyinfo.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_userinfo.h"

TuserinfoForm* userinfoForm = nullptr;

namespace {

// What the main window hands in to show a new company name; empty without one.
std::function<void(const QString& name)>& CompanyRenamed() {
    static std::function<void(const QString& name)> renamed;
    return renamed;
}

}  // namespace

void SetCompanyRenamed(std::function<void(const QString& name)> renamed) {
    CompanyRenamed() = std::move(renamed);
}

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent), ui(new Ui::TuserinfoForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TuserinfoForm::BitBtn2Click);
    // LoginForm has to exist before this form is built; otherwise the signal is never connected
    // and CompanyName stays empty until a save.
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
    db::Run(zorvmsDMForm->mainADOC,
            QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,"
                           "[电子邮箱]=:dzyx,[公司网址]=:gswz,[联系地址]=:lxdz"),
            {{"yhmc", name},
             {"lxdh", ui->Edit2->text().trimmed()},
             {"dzyx", ui->Edit3->text().trimmed()},
             {"gswz", ui->Edit4->text().trimmed()},
             {"lxdz", ui->Edit5->text().trimmed()}});

    CompanyName = name;
    if (CompanyRenamed()) CompanyRenamed()(name);
    accept();
}

void TuserinfoForm::BitBtn2Click() { reject(); }

void OpenCompanyInfo() {
    userinfoForm->FormShow();
    ui::ShowModal(userinfoForm);
}
