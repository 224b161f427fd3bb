#include "settings/jsszpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>

#include "core/catalogue.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "settings/fwbc.h"
#include "settings/fwsdj.h"
#include "settings/jssz.h"
#include "settings/pagetools.h"
#include "ui_jsszpage.h"

namespace {

const QString kAllTechnicians = QStringLiteral("所有技师");

}  // namespace

TechnicianSettingsPage::TechnicianSettingsPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::TechnicianSettingsPage) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid5, &zorvmsDMForm->ADODS_bc);
    ui::BindGrid(ui->DBGrid6, &zorvmsDMForm->ADODS_jslx);
    ui::BindGrid(ui->DBGrid7, &zorvmsDMForm->ADODS_js);
    using Page = TechnicianSettingsPage;
    const std::pair<QAbstractButton*, void (Page::*)()> buttons[] = {
        {ui->BitBtn18, &Page::BitBtn18Click}, {ui->BitBtn19, &Page::BitBtn19Click},
        {ui->BitBtn20, &Page::BitBtn20Click}, {ui->BitBtn21, &Page::BitBtn21Click},
        {ui->BitBtn22, &Page::BitBtn22Click}, {ui->BitBtn23, &Page::BitBtn23Click},
        {ui->BitBtn24, &Page::BitBtn24Click}, {ui->BitBtn25, &Page::BitBtn25Click},
        {ui->BitBtn26, &Page::BitBtn26Click}, {ui->BitBtn27, &Page::BitBtn27Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    ui::Connect(ui->DBGrid5, &QTableView::doubleClicked, this, &Page::BitBtn20Click);
    ui::Connect(ui->DBGrid6, &QTableView::doubleClicked, this, &Page::BitBtn23Click);
    ui::Connect(ui->DBGrid7, &QTableView::doubleClicked, this, &Page::BitBtn26Click);
    ui::Connect(ui->ComboBox4, &QComboBox::currentIndexChanged, this, &Page::ComboBox4Change);
}

TechnicianSettingsPage::~TechnicianSettingsPage() = default;

void TechnicianSettingsPage::Load() {
    LoadSwitches();
    ReopenGrids();
    FillFilterList(ui->ComboBox4, kAllTechnicians,
                   db::ReadTexts(zorvmsDMForm->mainADOC, S("select [技师类型] from [技师类型]")));
    ui->ComboBox4->setCurrentIndex(0);  // every technician
    ComboBox4Change();
}

void TechnicianSettingsPage::Close() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    dm->ADODS_js.SetFiltered(false);
    for (db::Dataset* ds : {&dm->ADODS_bc, &dm->ADODS_jslx, &dm->ADODS_js}) ds->Close();
}

void TechnicianSettingsPage::LoadSwitches() {
    db::Dataset& row = db::Reopen(zorvmsDMForm->ADODS_jszt);
    const auto flag = [&row](const char* column) {
        return !row.IsEmpty() && row.FieldByName(S(column)).AsBoolean();
    };
    ui->CheckBox1->setChecked(flag("启用状态"));
    ui->CheckBox2->setChecked(flag("连续服务"));
    ui->CheckBox17->setChecked(flag("自动排班"));
    row.Close();
}

void TechnicianSettingsPage::ReopenShifts() {
    db::Reopen(zorvmsDMForm->ADODS_bc);
    ui::LayoutGrid(ui->DBGrid5, {65, 65, 65}, {S("不自动轮班")});
}

void TechnicianSettingsPage::ReopenTechnicianTypes() {
    db::Reopen(zorvmsDMForm->ADODS_jslx);
    ui::LayoutGrid(ui->DBGrid6, {80, 115});
}

void TechnicianSettingsPage::ReopenTechnicians() {
    db::Reopen(zorvmsDMForm->ADODS_js);
    ui::LayoutGrid(ui->DBGrid7, {70, 70, 70, 80, 80, 120, 150});
}

void TechnicianSettingsPage::ReopenGrids() {
    ReopenShifts();
    ReopenTechnicianTypes();
    ReopenTechnicians();
}

void TechnicianSettingsPage::BitBtn18Click() {
    db::Connection& c = zorvmsDMForm->mainADOC;
    const bool serving = ui->CheckBox1->isChecked();
    bool saved = false;
    {
        db::Transaction tx(c);
        saved = db::Run(c,
                        S("update [技师状态] set [启用状态]=:qyzt,[自动排班]=:zdpb,"
                          "[连续服务]=:lxfw"),
                        {{"qyzt", serving},
                         {"zdpb", ui->CheckBox17->isChecked()},
                         {"lxfw", ui->CheckBox2->isChecked()}}) > 0;
        if (saved) {
            // Without technician states every technician is free.
            if (!serving)
                db::Run(c, S("update [技师] set [当前状态]=:dqzt,[当前服务对象]=''"),
                        {{"dqzt", kTechnicianIdle}});
            tx.Commit();
        }
    }
    ReportSettingsSaved(saved);
}

void TechnicianSettingsPage::BitBtn19Click() {
    fwbcForm->SetReopen([this] { ReopenShifts(); });
    fwbcForm->ShowAdd();
}

void TechnicianSettingsPage::BitBtn20Click() {
    fwbcForm->SetReopen([this] { ReopenShifts(); });
    fwbcForm->ShowModify();
}

void TechnicianSettingsPage::BitBtn22Click() {
    fwsdjForm->SetReopen([this] { ReopenTechnicianTypes(); });
    fwsdjForm->ShowAdd();
}

void TechnicianSettingsPage::BitBtn23Click() {
    fwsdjForm->SetReopen([this] { ReopenTechnicianTypes(); });
    fwsdjForm->ShowModify();
}

void TechnicianSettingsPage::BitBtn25Click() {
    jsszForm->SetReopen([this] { ReopenTechnicians(); });
    jsszForm->ShowAdd();
}

void TechnicianSettingsPage::BitBtn26Click() {
    jsszForm->SetReopen([this] { ReopenTechnicians(); });
    jsszForm->ShowModify();
}

void TechnicianSettingsPage::BitBtn21Click() {
    db::Dataset& shifts = zorvmsDMForm->ADODS_bc;
    if (!catalogue::HasCurrentRow(shifts)) return;
    if (!ui::Ask(S("确定删除该班次信息吗？"), ui::kCaptionDelete)) return;
    shifts.Delete();
}

void TechnicianSettingsPage::BitBtn24Click() {
    db::Dataset& types = zorvmsDMForm->ADODS_jslx;
    if (!catalogue::HasCurrentRow(types)) return;
    if (!ui::Ask(S("确定删除该类型信息吗？"), ui::kCaptionDelete)) return;
    types.Delete();
}

void TechnicianSettingsPage::BitBtn27Click() {
    TzorvmsDMForm* dm = zorvmsDMForm;
    db::Dataset& technicians = dm->ADODS_js;
    if (!catalogue::HasCurrentRow(technicians)) return;
    // His commission rows and open service lines stay as they are.
    const QString number = technicians.FieldByName(S("编号")).AsString();
    DeleteUnlessInUse({
        .question = S("确定删除该技师信息吗？"),
        .caption = ui::kCaptionDelete,
        .remove =
            [&] {
                db::Run(dm->mainADOC, S("delete from [技师排班] where [技师编号]=:bh"),
                        {{"bh", number}});
                technicians.Delete();
            },
        .reopen = [this] { ReopenGrids(); },
    });
}

void TechnicianSettingsPage::ComboBox4Change() {
    db::Dataset& technicians = zorvmsDMForm->ADODS_js;
    technicians.SetFiltered(false);
    if (ui->ComboBox4->currentIndex() <= 0) return;
    technicians.SetFilter(db::FilterEquals(S("技师类型"), ui->ComboBox4->currentText()));
    technicians.SetFiltered(true);
}
