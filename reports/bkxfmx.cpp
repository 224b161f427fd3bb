/*
 * Shows consumption lines in a dialog with two grids, one for guests in store and one for departed
 * guests within a time window. Launch resets the inputs, loads both grids and runs the dialog;
 * after that the buttons filter, query again or print, and done closes both grids. The datasets
 * belong to the data module zorvmsDMForm, which has to exist before the form is built, and both
 * grids print through one shared report form.
 */
#include "reports/bkxfmx.h"

#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/ui/shell.h"
#include "reports/bkxfmxreport.h"
#include "ui_bkxfmx.h"

TbkxfmxForm* bkxfmxForm = nullptr;

namespace {

// The departed tab's states, in the list's order after "离店宾客" (every state).
const char* const kStates[][2] = {
    {"结帐宾客", "已结帐"}, {"挂帐宾客", "挂帐"}, {"免费宾客", "免费"}, {"退单宾客", "退单"}};

}  // namespace

TbkxfmxForm::TbkxfmxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TbkxfmxForm) {
    ui->setupUi(this);
    TzorvmsDMForm* dm = zorvmsDMForm;
    inStore_ = std::make_unique<query::QueryGrid>(
        dm->ADODS_zdxf, ui->DBGrid1,
        query::GridLayout{{80, 100, 70, 70, 70, 80, 120, 80, 80},
                          {QStringLiteral("帐单号")},
                          {QStringLiteral("项目单价"), QStringLiteral("消费金额")}});
    departed_ = std::make_unique<query::QueryGrid>(
        dm->ADOQ_ldxf, ui->DBGrid2,
        query::GridLayout{{100, 80, 100, 70, 70, 70, 80, 120, 120, 80, 80},
                          {QStringLiteral("结帐状态")},
                          {QStringLiteral("项目单价"), QStringLiteral("应收金额")}},
        query::WindowFields{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2});

    const std::pair<QAbstractButton*, void (TbkxfmxForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TbkxfmxForm::SpeedButton1Click},
        {ui->SpeedButton2, &TbkxfmxForm::SpeedButton2Click},
        {ui->SpeedButton3, &TbkxfmxForm::SpeedButton3Click},
        {ui->SpeedButton4, &TbkxfmxForm::SpeedButton4Click},
        {ui->SpeedButton5, &TbkxfmxForm::SpeedButton5Click},
        {ui->SpeedButton6, &TbkxfmxForm::SpeedButton6Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    FormCreate();
}

TbkxfmxForm::~TbkxfmxForm() = default;

// Item order is part of the logic: the click handlers test for index 1 in ComboBox1 and ComboBox3,
// and a row n above 0 in ComboBox2 stands for kStates[n - 1].
void TbkxfmxForm::FormCreate() {
    ui->ComboBox1->addItems({QStringLiteral("按手牌号"), QStringLiteral("按消费项目")});
    ui->ComboBox2->addItem(QStringLiteral("离店宾客"));
    for (const auto& state : kStates) ui->ComboBox2->addItem(QString::fromUtf8(state[0]));
    ui->ComboBox3->addItems({QStringLiteral("按结帐单号"), QStringLiteral("按消费项目")});
}

void TbkxfmxForm::Launch() {
    // ShowToday and the resets come first because SpeedButton4Click below reads these fields to
    // build its query.
    departed_->ShowToday();
    for (QComboBox* list : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3}) list->setCurrentIndex(0);
    ui->Edit1->clear();
    ui->Edit2->clear();
    inStore_->Close();
    // inStore_ was built without window fields, so the window passed in is ignored.
    inStore_->Query([this](const query::Window&) { inStore_->View().Open(); });
    SpeedButton4Click();
    ui->PageControl1->setCurrentIndex(0);
    ui::ShowModal(this);
}

void TbkxfmxForm::SpeedButton1Click() {
    const QString field =
        ui->ComboBox1->currentIndex() == 1 ? QStringLiteral("消费项目") : QStringLiteral("手牌号");
    inStore_->Filter(query::IfTyped(field, ui->Edit1->text()));
}

void TbkxfmxForm::SpeedButton2Click() { inStore_->Filter({}); }

void TbkxfmxForm::SpeedButton4Click() {
    QStringList conditions;
    const int state = ui->ComboBox2->currentIndex();
    // Row 0 adds no state condition. Row 2, "挂帐宾客", takes kStates[1] and asks for 结帐状态 equal to
    // "挂帐".
    if (state > 0)
        conditions << db::FilterEquals(QStringLiteral("结帐状态"),
                                       QString::fromUtf8(kStates[state - 1][1]));
    conditions << query::IfTyped(
        ui->ComboBox3->currentIndex() == 1 ? QStringLiteral("消费项目") : QStringLiteral("帐单号"),
        ui->Edit2->text());
    departed_->Query([this](const query::Window& w) { departed_->Reopen(w, "time1", "time2"); },
                     conditions);
}

// Leaves the typed text and the list choices as they are, so the next SpeedButton4 click applies
// them again.
void TbkxfmxForm::SpeedButton5Click() { departed_->Filter({}); }

void TbkxfmxForm::PrintLines(const query::QueryGrid& grid, const QString& title,
                             const QString& amount, const QString& time) {
    // The report form serves both grids, so whatever differs between them is set on every print; a
    // value left out would stay from the previous grid.
    report::Report& r = bkxfmxreportForm->QuickRep1;
    r.SetDataSet(&grid.View());
    r.SetLabel(QStringLiteral("QRLabel1"), title);
    r.ItemByName(QStringLiteral("QRDBText5")).field = amount;
    r.ItemByName(QStringLiteral("QRDBText6")).field = time;
    // For the departed grid this gives sum([应收金额]), so the total follows the same field as
    // QRDBText5.
    r.ItemByName(QStringLiteral("QRExpr1")).expr = QStringLiteral("sum([%1])").arg(amount);
    grid.Print(bkxfmxreportForm);
}

void TbkxfmxForm::SpeedButton3Click() {
    PrintLines(*inStore_, QStringLiteral("在店宾客消费明细"), QStringLiteral("消费金额"),
               QStringLiteral("消费时间"));
}

void TbkxfmxForm::SpeedButton6Click() {
    PrintLines(*departed_, QStringLiteral("离店宾客消费明细"), QStringLiteral("应收金额"),
               QStringLiteral("入帐时间"));
}

// QDialog's accept, reject and window close all end here, so both grids are closed however the
// dialog is left.
void TbkxfmxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TbkxfmxForm::FormClose() {
    inStore_->Close();
    departed_->Close();
}
