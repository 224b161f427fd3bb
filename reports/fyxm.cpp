/*
 * Edits two type catalogues through one dialog and one grid. Attach must run before the buttons
 * are of use: it sets CatalogKind, and the handlers then find their dataset through Catalogue().
 * Adding checks the name against both tables and writes with plain SQL, while deleting goes
 * through the open dataset. Leaving by SpeedButton3Click collects the names for the opener;
 * leaving by reject collects nothing.
 */
#include "reports/fyxm.h"

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/run.h"
#include "platform/db/value.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "ui_fyxm.h"

TfyxmForm* fyxmForm = nullptr;

namespace {

const QString kExpenseTypes = QStringLiteral("[费用项目]");
const QString kIncomeTypes = QStringLiteral("[收入项目]");

}  // namespace

TfyxmForm::TfyxmForm(QWidget* parent) : QDialog(parent), ui(new Ui::TfyxmForm) {
    ui->setupUi(this);
    // The expense catalogue is only the starting binding: Attach points the same model at the
    // dataset of its kind. Both datasets are followed below because the grid may show either.
    model_ = ui::BindGrid(ui->DBGrid1, &zorvmsDMForm->ADODS_fyxm);
    FollowCurrentRow(ui->DBGrid1, &zorvmsDMForm->ADODS_fyxm);
    FollowCurrentRow(ui->DBGrid1, &zorvmsDMForm->ADODS_srxm);
    ui::Connect(ui->SpeedButton1, &QPushButton::clicked, this, &TfyxmForm::SpeedButton1Click);
    ui::Connect(ui->SpeedButton2, &QPushButton::clicked, this, &TfyxmForm::SpeedButton2Click);
    ui::Connect(ui->SpeedButton3, &QPushButton::clicked, this, &TfyxmForm::SpeedButton3Click);
}

TfyxmForm::~TfyxmForm() = default;

// Null for a kind other than 1 or 2, so callers test the result before touching a table.
db::Dataset* TfyxmForm::Catalogue() const {
    if (CatalogKind == 1) return &zorvmsDMForm->ADODS_fyxm;
    if (CatalogKind == 2) return &zorvmsDMForm->ADODS_srxm;
    return nullptr;
}

void TfyxmForm::Layout() const {
    ui::LayoutGrid(ui->DBGrid1, {100, 150}, {QStringLiteral("编号")});
}

void TfyxmForm::Attach(int kind) {
    CatalogKind = kind;
    db::Dataset* catalogue = Catalogue();
    if (catalogue) {
        model_->SetDataset(catalogue);
        db::Reopen(*catalogue);
        Layout();
    }
    // Emptied for each opening: after the close box Names() is empty and does not return the list
    // of an earlier kind.
    names_.clear();
    ui->Edit1->clear();
    ui->Edit2->clear();
}

void TfyxmForm::SpeedButton1Click() {
    // Trimmed before the check and the insert, so blanks alone count as empty and " 水电 " is looked
    // up and stored as "水电".
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::Refuse(ui->Edit1, QStringLiteral("类型名称不能为空！"), ui::MsgStyle::Error);
        return;
    }
    db::Dataset* catalogue = Catalogue();
    if (catalogue) {
        // A name in either catalogue is refused: the statements refer to a type by its name
        // alone, so one name in both would merge an expense type with an income type.
        db::Connection& c = zorvmsDMForm->mainADOC;
        const db::Params byName = {{"lxmc", name}};
        for (const QString& table : {kExpenseTypes, kIncomeTypes}) {
            const QString lookup =
                QStringLiteral("select count(*) from %1 where [类型名称]=:lxmc").arg(table);
            if (db::AsInteger(db::ReadValue(c, lookup, byName)) > 0) {
                ui::Refuse(ui->Edit1, QStringLiteral("该类型名称已存在！"), ui::MsgStyle::Error);
                return;
            }
        }
        // Closed only after the name has passed both lookups, so a refusal leaves the grid as it
        // was. The reopen after the insert brings in the new row, and the layout is applied again.
        catalogue->Close();
        db::Run(c,
                QStringLiteral("insert into %1 ([类型名称],[附加说明]) values(:lxmc,:fjsm)")
                    .arg(CatalogKind == 1 ? kExpenseTypes : kIncomeTypes),
                {{"lxmc", name}, {"fjsm", ui->Edit2->text().trimmed()}});
        db::Reopen(*catalogue);
        Layout();
    }
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setFocus();
}

void TfyxmForm::SpeedButton2Click() {
    db::Dataset* catalogue = Catalogue();
    if (!catalogue || !catalogue::HasCurrentRow(*catalogue)) return;
    if (!ui::Ask(QStringLiteral("是否要删除该类型信息？"))) return;
    // Entries of the type keep their name: the journal refers to types by name only.
    catalogue->Delete();
}

void TfyxmForm::SpeedButton3Click() {
    names_.clear();
    if (db::Dataset* catalogue = Catalogue()) {
        // The names must be read before Close, which ends access to the rows. ValueAt addresses
        // rows by index, so the loop does not depend on the current row.
        const int column = catalogue->FieldIndex(QStringLiteral("类型名称"));
        for (int r = 0; r < catalogue->RecordCount(); ++r)
            names_ << db::AsString(catalogue->ValueAt(r, column));
        catalogue->Close();
    }
    accept();
}

void TfyxmForm::reject() {
    // Both are closed whatever the kind, since one form serves both catalogues in turn.
    zorvmsDMForm->ADODS_fyxm.Close();
    zorvmsDMForm->ADODS_srxm.Close();
    QDialog::reject();
}
