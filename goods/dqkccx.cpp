/*
 * Shows stock from one of two datasets in a single grid, and under it the quantities each kind of
 * document moved for the current row. The warehouse choice decides the dataset through List(),
 * which the query, the figures and the print button share. BitBtn1Click serves the query button
 * and both combo boxes: it clears the figures, switches the grid, rereads a single warehouse's
 * list and then has ShowFigures fill the labels. Launch prepares this state anew for each showing,
 * and done closes the list again.
 */
#include "goods/dqkccx.h"

#include <QSignalBlocker>

#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "goods/dqkcreport.h"
#include "goods/stockdoc.h"
#include "goods/stockquery.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/shell.h"
#include "ui_dqkccx.h"

TdqkccxForm* dqkccxForm = nullptr;

namespace {

const QString kAllWarehouses = QStringLiteral("所有仓库");

db::Dataset& AllWarehouses() { return zorvmsDMForm->ADODS_spkc; }
db::Dataset& OneWarehouse() { return zorvmsDMForm->ADOQ_spkcck; }

}  // namespace

TdqkccxForm::TdqkccxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TdqkccxForm) {
    ui->setupUi(this);
    // One grid over either list: it follows the one it shows.
    stock_ = std::make_unique<query::QueryGrid>(
        AllWarehouses(), ui->DBGrid1,
        query::GridLayout{{120, 200, 60, 120, 80, 120},
                          {QStringLiteral("项目类别")},
                          {QStringLiteral("单位成本"), QStringLiteral("库存总额")}},
        query::WindowFields{ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2});
    stock_->Also(OneWarehouse());
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TdqkccxForm::BitBtn1Click);
    ui::Connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TdqkccxForm::BitBtn1Click);
    ui::Connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TdqkccxForm::BitBtn1Click);
    ui::Connect(ui->DBGrid1, &QTableView::clicked, this, &TdqkccxForm::DBGrid1CellClick);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TdqkccxForm::BitBtn3Click);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members;
// deleting them needs their full definitions.
TdqkccxForm::~TdqkccxForm() = default;

db::Dataset& TdqkccxForm::List() const {
    // Index 0 is the entry for all warehouses. An empty selection (index -1) falls on the same
    // side, so there is a dataset to return in either case.
    return ui->ComboBox1->currentIndex() > 0 ? OneWarehouse() : AllWarehouses();
}

void TdqkccxForm::Launch() {
    {
        // Filling a combo box emits currentIndexChanged, which is wired to BitBtn1Click. Without
        // the blockers a query would run before the window and the grid are set up. The inner
        // scope ends the silence before the dialog is shown.
        const QSignalBlocker quiet1(ui->ComboBox1);
        const QSignalBlocker quiet2(ui->ComboBox2);
        query::FillChoices(ui->ComboBox1, kAllWarehouses, WarehouseNames());
        query::FillChoices(ui->ComboBox2, kAllCategories, GoodsCategories());
    }
    stock_->ShowToday();
    ui->Edit1->clear();
    ResetFigures();
    stock_->Close();
    // The previous showing may have left the grid on the one-warehouse dataset, so it is pointed
    // back before the full list is opened and laid out.
    stock_->Use(AllWarehouses());
    AllWarehouses().Open();
    stock_->Layout();
    ShowFigures();
    ui::ShowModal(this);
}

void TdqkccxForm::ResetFigures() {
    ui->Label14->clear();
    ui->Label15->clear();
    for (QLabel* figure : {ui->Label16, ui->Label17, ui->Label18, ui->Label19, ui->Label20})
        figure->setText(QStringLiteral("0.00"));
}

void TdqkccxForm::BitBtn1Click() {
    // The window is checked before the list is touched. The list of every warehouse was read
    // at the opening and is only filtered; a warehouse's list is read again.
    const bool read = stock_->Query(
        [this](const query::Window&) {
            ResetFigures();
            db::Dataset& list = List();
            // The grid must follow the chosen dataset before the conditions are applied, or they
            // would filter the list shown before.
            stock_->Use(list);
            if (&list == &OneWarehouse()) {
                // The filter of the previous query comes off before another warehouse's rows are
                // read.
                list.SetFiltered(false);
                db::Reopen(list, {{"ckmc", ui->ComboBox1->currentText()}});
            }
        },
        GoodsConditions(ui->ComboBox2->currentText(), ui->Edit1->text()));
    // When the window is refused the callback has not run, so the old list and its figures stay on
    // screen together.
    if (read) ShowFigures();
}

void TdqkccxForm::DBGrid1CellClick() { ShowFigures(); }

bool TdqkccxForm::ShowFigures() {
    db::Dataset& list = List();
    // With no row to describe the labels are left alone; Launch and BitBtn1Click have already
    // reset them. This counts as success, not as a refused window.
    if (!list.Active() || list.IsEmpty()) return true;
    query::Window w;
    if (!stock_->ReadWindow(&w)) return false;
    const QString code = list.FieldByName(QStringLiteral("项目编码")).AsString();
    ui->Label14->setText(list.FieldByName(QStringLiteral("项目名称")).AsString());
    // Up to 15 significant digits without trailing zeros: 12.50 shows as 12.5, and a sum stored as
    // 0.30000000000000004 shows as 0.3.
    ui->Label15->setText(
        QString::number(list.FieldByName(QStringLiteral("当前库存")).AsFloat(), 'g', 15));
    // One pass over the item's lines of the window, every warehouse, summed per kind.
    db::Dataset sums(&zorvmsDMForm->mainADOC,
                     QStringLiteral("select [单据类型],sum([数量]) from [单据明细] where "
                                    "[时间]>=:time1 and [时间]<=:time2 and [项目编码]=:xmbm "
                                    "group by [单据类型]"));
    db::Reopen(sums, {{"time1", w.from}, {"time2", w.to}, {"xmbm", code}});
    // Label16 to Label20 show the kinds in the order of kStockKinds.
    QLabel* const figures[] = {ui->Label16, ui->Label17, ui->Label18, ui->Label19, ui->Label20};
    static_assert(std::size(figures) == std::size(kStockKinds));
    for (size_t k = 0; k < std::size(kStockKinds); ++k) {
        // A kind without lines in the window has no row in the grouped result, so Locate fails and
        // the zero stands. Purchase lines of 10 and 5 come back as one row of 15.
        // WriteStockDocument saves quantities as entered, so these sums do not carry the sign with
        // which a kind moves stock.
        double sum = 0;
        if (sums.Locate(QStringLiteral("单据类型"), S(kStockKinds[k].name)))
            sum = sums.Fields(1).AsFloat();
        figures[k]->setText(money::Format(sum));
    }
    return true;
}

void TdqkccxForm::BitBtn3Click() {
    // Set at each print, since the warehouse choice may have changed the dataset since the last
    // one.
    dqkcreportForm->QuickRep1.SetDataSet(&List());
    query::Preview(dqkcreportForm, {{QStringLiteral("QRLabel2"),
                                     QStringLiteral("仓库名称：") + ui->ComboBox1->currentText()},
                                    {QStringLiteral("QRLabel3"), query::PrintTime()}});
}

// Accepting, rejecting and closing a visible dialog all end in done, so the list is closed
// whichever way the operator leaves.
void TdqkccxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TdqkccxForm::FormClose() { stock_->Close(); }
