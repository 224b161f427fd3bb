#include "goods/dqkccx.h"

#include <QSignalBlocker>

#include "core/zorvmsDM.h"
#include "goods/dqkcreport.h"
#include "goods/stockdoc.h"
#include "goods/stockquery.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_dqkccx.h"

TdqkccxForm* dqkccxForm = nullptr;

namespace {

const QString kAllWarehouses = QStringLiteral("所有仓库");

db::Dataset& AllWarehouses() { return zorvmsDMForm->ADODS_spkc; }
db::Dataset& OneWarehouse() { return zorvmsDMForm->ADOQ_spkcck; }

}  // namespace

TdqkccxForm::TdqkccxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TdqkccxForm) {
    ui->setupUi(this);
    for (QLineEdit* date : {ui->DateEdit1, ui->DateEdit2}) ui::MakeDateField(date);
    for (QLineEdit* time : {ui->MaskEdit1, ui->MaskEdit2}) ui::MakeTimeField(time);
    // One grid over either list: it follows the one it shows.
    model_ = ui::BindGrid(ui->DBGrid1, &AllWarehouses());
    FollowCurrentRow(ui->DBGrid1, &OneWarehouse());
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TdqkccxForm::BitBtn1Click);
    ui::Connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TdqkccxForm::BitBtn1Click);
    ui::Connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TdqkccxForm::BitBtn1Click);
    ui::Connect(ui->DBGrid1, &QTableView::clicked, this, &TdqkccxForm::DBGrid1CellClick);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TdqkccxForm::BitBtn3Click);
}

TdqkccxForm::~TdqkccxForm() = default;

db::Dataset& TdqkccxForm::List() const {
    return ui->ComboBox1->currentIndex() > 0 ? OneWarehouse() : AllWarehouses();
}

void TdqkccxForm::Launch() {
    {
        const QSignalBlocker quiet1(ui->ComboBox1);
        const QSignalBlocker quiet2(ui->ComboBox2);
        FillChoices(ui->ComboBox1, kAllWarehouses, WarehouseNames());
        FillChoices(ui->ComboBox2, kAllCategories, GoodsCategories());
    }
    ui::ShowWholeDay(ui::Now().date(), ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    ui->Edit1->clear();
    ResetFigures();
    OneWarehouse().Close();
    AllWarehouses().Close();
    AllWarehouses().SetFiltered(false);
    AllWarehouses().Open();
    ShowList(AllWarehouses());
    ShowFigures();
    ui::ShowModal(this);
}

void TdqkccxForm::ShowList(db::Dataset& list) {
    if (model_->GetDataset() != &list) model_->SetDataset(&list);
    ui::LayoutGrid(ui->DBGrid1, {120, 200, 60, 120, 80, 120}, {QStringLiteral("项目类别")},
                   {QStringLiteral("单位成本"), QStringLiteral("库存总额")});
}

void TdqkccxForm::ResetFigures() {
    ui->Label14->clear();
    ui->Label15->clear();
    for (QLabel* figure : {ui->Label16, ui->Label17, ui->Label18, ui->Label19, ui->Label20})
        figure->setText(QStringLiteral("0.00"));
}

void TdqkccxForm::BitBtn1Click() {
    // The window is checked before the list is touched.
    QDateTime from, to;
    if (!ui::ReadTimeWindow(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2, &from, &to))
        return;
    ResetFigures();
    db::Dataset& list = List();
    if (&list == &OneWarehouse()) {
        list.SetFiltered(false);
        db::Reopen(list, {{"ckmc", ui->ComboBox1->currentText()}});
    }
    ApplyFilter(list, GoodsFilter(ui->ComboBox2->currentText(), ui->Edit1->text()));
    ShowList(list);
    ShowFigures();
}

void TdqkccxForm::DBGrid1CellClick() { ShowFigures(); }

bool TdqkccxForm::ShowFigures() {
    db::Dataset& list = List();
    if (!list.Active() || list.IsEmpty()) return true;
    QDateTime from, to;
    if (!ui::ReadTimeWindow(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2, &from, &to))
        return false;
    const QString code = list.FieldByName(QStringLiteral("项目编码")).AsString();
    ui->Label14->setText(list.FieldByName(QStringLiteral("项目名称")).AsString());
    ui->Label15->setText(
        QString::number(list.FieldByName(QStringLiteral("当前库存")).AsFloat(), 'g', 15));
    // One pass over the item's lines of the window, every warehouse, summed per kind.
    db::Dataset sums(&zorvmsDMForm->mainADOC,
                     QStringLiteral("select [单据类型],sum([数量]) from [单据明细] where "
                                    "[时间]>=:time1 and [时间]<=:time2 and [项目编码]=:xmbm "
                                    "group by [单据类型]"));
    db::Reopen(sums, {{"time1", from}, {"time2", to}, {"xmbm", code}});
    // Label16 to Label20 show the kinds in the order of kStockKinds.
    QLabel* const figures[] = {ui->Label16, ui->Label17, ui->Label18, ui->Label19, ui->Label20};
    static_assert(std::size(figures) == std::size(kStockKinds));
    for (size_t k = 0; k < std::size(kStockKinds); ++k) {
        double sum = 0;
        if (sums.Locate(QStringLiteral("单据类型"), S(kStockKinds[k].name)))
            sum = sums.Fields(1).AsFloat();
        figures[k]->setText(money::Format(sum));
    }
    return true;
}

void TdqkccxForm::BitBtn3Click() {
    dqkcreportForm->QuickRep1.SetDataSet(&List());
    dqkcreportForm->SetLabel(QStringLiteral("QRLabel2"),
                             QStringLiteral("仓库名称：") + ui->ComboBox1->currentText());
    dqkcreportForm->SetLabel(QStringLiteral("QRLabel3"), PrintTimeText());
    dqkcreportForm->Preview();
}

void TdqkccxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TdqkccxForm::FormClose() {
    for (db::Dataset* list : {&AllWarehouses(), &OneWarehouse()}) {
        list->SetFiltered(false);
        list->Close();
    }
}
