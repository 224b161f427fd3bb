#include "settings/hyszpage.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "settings/hydjpage.h"
#include "settings/numbers.h"
#include "settings/pagetools.h"
#include "ui_hyszpage.h"

namespace {

const SettingNumber kNumbers[] = {
    {"Edit2", "消费基数", false, 0},
    {"Edit3", "折对比例", true, 1},
    {"Edit9", "生日提前天数", false, 0},
};

}  // namespace

MemberSettingsPage::MemberSettingsPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::MemberSettingsPage) {
    ui->setupUi(this);
    levels_ = PlacePage<MemberLevelsPage>(ui->TabSheet6, ui->TabSheet6Layout);
    MakeSettingNumbers(this, kNumbers);
    ui::Connect(ui->BitBtn28, &QPushButton::clicked, this, &MemberSettingsPage::BitBtn28Click);
    const std::pair<QCheckBox*, void (MemberSettingsPage::*)()> toggles[] = {
        {ui->CheckBox3, &MemberSettingsPage::CheckBox3Click},
        {ui->CheckBox4, &MemberSettingsPage::CheckBox4Click},
        {ui->CheckBox5, &MemberSettingsPage::CheckBox5Click},
    };
    for (const auto& [box, handler] : toggles) ui::Connect(box, &QCheckBox::toggled, this, handler);
}

MemberSettingsPage::~MemberSettingsPage() = default;

void MemberSettingsPage::Load() {
    LoadSettings();
    levels_->ReopenLevels();
    ui->PageControl2->setCurrentIndex(0);
}

void MemberSettingsPage::Close() { levels_->Close(); }

void MemberSettingsPage::LoadSettings() {
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADODS_hysz);
    const auto value = [&row](const char* column) {
        return row.IsEmpty() ? QVariant() : row.FieldByName(S(column)).Value();
    };
    ui->CheckBox3->setChecked(db::AsBoolean(value("启用积分")));
    ui->Edit2->setText(NumberText(value("消费积分")));
    ui->CheckBox4->setChecked(db::AsBoolean(value("启用比例")));
    ui->Edit3->setText(NumberText(value("折对比例")));
    ui->CheckBox5->setChecked(db::AsBoolean(value("启用提醒")));
    const QVariant days = value("生日提醒");
    ui->Edit9->setText(db::IsNull(days) ? QString() : QString::number(db::AsInteger(days)));
    row.Close();
    CheckBox3Click();
    CheckBox4Click();
    CheckBox5Click();
}

void MemberSettingsPage::CheckBox3Click() { ui->Edit2->setEnabled(ui->CheckBox3->isChecked()); }
void MemberSettingsPage::CheckBox4Click() { ui->Edit3->setEnabled(ui->CheckBox4->isChecked()); }
void MemberSettingsPage::CheckBox5Click() { ui->Edit9->setEnabled(ui->CheckBox5->isChecked()); }

void MemberSettingsPage::BitBtn28Click() {
    const bool points = ui->CheckBox3->isChecked();
    double perPoint = 0, ratio = 1, days = 0;
    if (!ReadSetting(ui->Edit2, kNumbers, &perPoint)) return;
    if (points && perPoint == 0) {
        ui::Refuse(ui->Edit2, S("如果启用会员积分制，则消费基数不能为空或零！"));
        return;
    }
    if (!ReadSetting(ui->Edit3, kNumbers, &ratio) || !ReadSetting(ui->Edit9, kNumbers, &days))
        return;
    const bool saved =
        db::Run(zorvmsDMForm->mainADOC,
                S("update [会员设置] set [启用积分]=:qyjf,[消费积分]=:xfjf,[启用比例]=:qybl,"
                  "[折对比例]=:zdbl,[启用提醒]=:qytx,[生日提醒]=:srtx"),
                {{"qyjf", points},
                 {"xfjf", perPoint},
                 {"qybl", ui->CheckBox4->isChecked()},
                 {"zdbl", ratio},
                 {"qytx", ui->CheckBox5->isChecked()},
                 {"srtx", qint64(days)}}) > 0;
    ReportSettingsSaved(saved);
}
