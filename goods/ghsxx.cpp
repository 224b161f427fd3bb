/*
 * Keeps the supplier register: one grid of suppliers and a second of the documents that carry the
 * current supplier's name. The two are linked by name, not by code, which shapes both the lookup
 * and the deletion. Adding and modifying go through the shared ghsxxsForm, which calls back into
 * this form to reopen the suppliers and show the saved one's documents. Both datasets belong to
 * the data module, so closing the form also removes the search filter from the supplier dataset.
 */
#include "goods/ghsxx.h"

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "goods/ghsxxreport.h"
#include "goods/ghsxxs.h"
#include "goods/reserved.h"
#include "platform/db/dataset.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "ui_ghsxx.h"

TghsxxForm* ghsxxForm = nullptr;

namespace {

db::Dataset& Suppliers() { return zorvmsDMForm->ADODS_ghs; }
db::Dataset& Documents() { return zorvmsDMForm->ADOQ_djhzxx; }
db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// Reads the current row, so callers first make sure there is one, through HasCurrentRow or
// MayChange.
QString SupplierField(const char* column) {
    return Suppliers().FieldByName(QString::fromUtf8(column)).AsString();
}

// The current supplier may change unless it is the general supplier.
bool MayChange(const char* refusal) {
    // Also false when the grid has no current row, so code after a successful check can read the
    // supplier's fields.
    return MayChangeCurrentRow(Suppliers(), QStringLiteral("单位编号"), QString::fromUtf8(refusal));
}

}  // namespace

TghsxxForm::TghsxxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TghsxxForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &Suppliers());
    ui::BindGrid(ui->DBGrid2, &Documents());
    ui::Connect(ui->DBGrid1, &QTableView::clicked, this, &TghsxxForm::DBGrid1CellClick);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TghsxxForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton1, &QPushButton::clicked, this, &TghsxxForm::SpeedButton1Click);
    ui::Connect(ui->SpeedButton2, &QPushButton::clicked, this, &TghsxxForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton3, &QPushButton::clicked, this, &TghsxxForm::SpeedButton3Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TghsxxForm::BitBtn1Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TghsxxForm::BitBtn3Click);
}

TghsxxForm::~TghsxxForm() = default;

void TghsxxForm::Launch() {
    ReopenSuppliers();
    ShowCurrentDocuments();
    ui->Edit1->clear();
    ui::ShowModal(this);
}

void TghsxxForm::ReopenSuppliers() {
    // Closing and opening reads the rows anew. The filter is not touched here, so a search in
    // force survives a save in the dialog.
    Suppliers().Close();
    Suppliers().Open();
    ui::LayoutGrid(ui->DBGrid1, {80, 120, 80, 100, 120, 160});
}

void TghsxxForm::ShowDocuments(const QString& name) {
    db::Reopen(Documents(), {{"dwmc", name}});
    ui::LayoutGrid(ui->DBGrid2, {70, 90, 50, 90, 70, 70, 70, 70, 70, 70, 120, 150}, {},
                   {QStringLiteral("应付帐款"), QStringLiteral("已付帐款"),
                    QStringLiteral("应收帐款"), QStringLiteral("已收帐款")});
}

void TghsxxForm::ShowCurrentDocuments() {
    // Without a current supplier the query still runs, with a name no document has. The documents
    // grid is then empty but keeps its layout, instead of showing the previous supplier's
    // documents.
    ShowDocuments(catalogue::HasCurrentRow(Suppliers()) ? SupplierField("单位名称") : kNoRow);
}

void TghsxxForm::DBGrid1CellClick() { ShowCurrentDocuments(); }

void TghsxxForm::SpeedButton1Click() {
    // The dialog is one shared object, so its callbacks are set before each opening. The second is
    // given the saved name because the reopened grid need not stand on that supplier.
    ghsxxsForm->SetReopen([this] { ReopenSuppliers(); });
    ghsxxsForm->SetSaved([this](const QString& name) { ShowDocuments(name); });
    ghsxxsForm->StartAdd();
    ui::ShowModal(ghsxxsForm);
}

void TghsxxForm::SpeedButton2Click() {
    // Checked before the dialog is prepared, so a double-click on the reserved supplier ends here
    // too.
    if (!MayChange("普通供货商是系统保留名称，不能被修改！")) return;
    ghsxxsForm->SetReopen([this] { ReopenSuppliers(); });
    ghsxxsForm->SetSaved([this](const QString& name) { ShowDocuments(name); });
    ghsxxsForm->StartModify(Suppliers());
    ui::ShowModal(ghsxxsForm);
}

void TghsxxForm::SpeedButton3Click() {
    if (!MayChange("普通供货商是系统保留名称，不能被删除！")) return;
    // Both values are copied before anything is deleted; the statements below and the question to
    // the operator rest on them, not on the grid's row.
    const QString code = SupplierField("单位编号");
    const QString name = SupplierField("单位名称");
    // Documents are found by the supplier's name: while another supplier has the same name
    // they are his too, and stay.
    const bool nameShared = !db::IsNull(
        db::ReadValue(Db(),
                      QStringLiteral("select 1 from [供货商] where [单位名称]=:dwmc and "
                                     "[单位编号]<>:dwbh"),
                      {{"dwmc", name}, {"dwbh", code}}));
    if (!ui::Ask(nameShared
                     ? QStringLiteral(
                           "另有供货商使用该名称，其往来业务明细将予保留，确定删除该供货商吗？")
                     : QStringLiteral("删除该供货商其往来业务明细将一并删除，确定删除吗？")))
        return;
    // One set serves all three statements: the document deletions use the name, the supplier
    // deletion the code.
    const db::Params params = {{"dwmc", name}, {"dwbh", code}};
    try {
        // Only its purchases and returns go; transfers, losses and overages name "本单位".
        // Stock and the number registers stay as the documents left them.
        db::Transaction tx(Db());
        if (!nameShared) {
            // The lines must go before the summary rows, because the subquery finds their document
            // numbers there. In the reverse order it would find none and the lines would be left
            // without a document.
            db::Run(Db(),
                    QStringLiteral("delete from [单据明细] where [货单编号] in (select [单号] from "
                                   "[单据汇总] where [单位名称]=:dwmc and [类型] in "
                                   "('进货','退货'))"),
                    params);
            db::Run(Db(),
                    QStringLiteral("delete from [单据汇总] where [单位名称]=:dwmc and [类型] in "
                                   "('进货','退货')"),
                    params);
        }
        // By code, so another supplier of the same name is not deleted with this one.
        db::Run(Db(), QStringLiteral("delete from [供货商] where [单位编号]=:dwbh"), params);
        tx.Commit();
    } catch (...) {
        // Nothing was deleted: show the register as the database holds it.
        Suppliers().Refresh();
        ShowCurrentDocuments();
        // Passed on after the grids are restored, so the caller still learns of the failure.
        throw;
    }
    Suppliers().Refresh();
    ShowCurrentDocuments();
}

void TghsxxForm::BitBtn1Click() {
    db::Dataset& suppliers = Suppliers();
    // Taken off first, so that an empty search text simply shows every supplier again.
    suppliers.SetFiltered(false);
    const QString text = ui->Edit1->text().trimmed();
    if (!text.isEmpty()) {
        // The text may stand anywhere in the code or the name: 01 finds the codes 001 and 010 as
        // well as a name containing 01.
        suppliers.SetFilter(db::FilterContains(QStringLiteral("单位编号"), text) +
                            QStringLiteral(" or ") +
                            db::FilterContains(QStringLiteral("单位名称"), text));
        suppliers.SetFiltered(true);
    }
    // The filter can change which supplier is current, or leave none, so the documents are looked
    // up again.
    ShowCurrentDocuments();
}

void TghsxxForm::BitBtn3Click() { ghsxxreportForm->Preview(); }

void TghsxxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TghsxxForm::FormClose() {
    // Launch does not reset the filter, so one left on would narrow the next opening while the
    // search field is empty.
    Suppliers().SetFiltered(false);
    Suppliers().Close();
    Documents().Close();
}
