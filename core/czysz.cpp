#include "core/czysz.h"

#include <QHeaderView>
#include <QIdentityProxyModel>

#include "core/gzrysingle.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid.h"
#include "platform/ui/shell.h"
#include "ui_czysz.h"

TczszForm* czszForm = nullptr;

namespace {
const QString kRightField = QStringLiteral("操作权限");
}

// The rights grid's view of ADOQ_czqx: the yes/no column is a check box that shows the
// pending tick where there is one.
class RightsModel : public QIdentityProxyModel {
public:
    RightsModel(const std::map<int, bool>& pending, QObject* parent)
        : QIdentityProxyModel(parent), pending_(pending) {}

    // Looks the column up by name on each call, since it exists only while the dataset is open.
    // The -1 for a missing or closed dataset equals no valid index's column, so data() then treats
    // no cell as a check box.
    int RightColumn() const {
        const auto* m = static_cast<db::DatasetModel*>(sourceModel());
        return m && m->GetDataset() && m->GetDataset()->Active()
                   ? m->GetDataset()->FieldIndex(kRightField)
                   : -1;
    }
    // A pending tick wins over the stored value. Without one the dataset is read directly, so it
    // must be open and the row must exist.
    bool Value(int row) const {
        const auto p = pending_.find(row);
        if (p != pending_.end()) return p->second;
        const auto* m = static_cast<db::DatasetModel*>(sourceModel());
        return db::AsBoolean(m->GetDataset()->ValueAt(row, RightColumn()));
    }
    // The check state replaces the text of the rights column: display and edit roles return
    // nothing, so the cell shows the box alone. Other columns and roles pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && index.column() == RightColumn()) {
            if (role == Qt::CheckStateRole) return Value(index.row()) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
        }
        return QIdentityProxyModel::data(index, role);
    }
    // The tick lives outside the source model, which therefore sends no signal for it; without
    // this one the view would go on showing the old box.
    void Changed(int row) {
        const QModelIndex i = index(row, RightColumn());
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }

private:
    // The form's own map, not a copy, so a tick stored there is seen at once by the next data()
    // call.
    const std::map<int, bool>& pending_;
};

// pending_ is declared after rightsView_ and so is constructed after it. Passing it here only
// binds a reference; the RightsModel constructor must not read the map.
TczszForm::TczszForm(QWidget* parent)
    : QDialog(parent),
      ui(new Ui::TczszForm),
      operators_(new db::DatasetModel(&zorvmsDMForm->ADODS_gzry, this)),
      rights_(new db::DatasetModel(&zorvmsDMForm->ADOQ_czqx, this)),
      rightsView_(new RightsModel(pending_, this)) {
    ui->setupUi(this);
    rightsView_->setSourceModel(rights_);
    ui->DBGrid1->setModel(operators_);
    ui->DBGrid2->setModel(rightsView_);
    ui::UseStandardCellPainting(ui->DBGrid1);
    ui::UseStandardCellPainting(ui->DBGrid2);
    connect(ui->DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { ui::Guard([&] { DBGrid1CellClick(i); }); });
    connect(ui->DBGrid2, &QTableView::clicked, this,
            [this](const QModelIndex& i) { ui::Guard([&] { DBGrid2CellClick(i); }); });
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
}

TczszForm::~TczszForm() = default;

void TczszForm::FormShow() {
    pending_.clear();
    db::Dataset& gzry = zorvmsDMForm->ADODS_gzry;
    gzry.Close();
    gzry.Open();
    ui::SetColumnLayout(ui->DBGrid1, {80});
    if (gzry.IsEmpty()) {
        // With no operator to show, the rights of an earlier showing must not stay in the second
        // grid.
        zorvmsDMForm->ADOQ_czqx.Close();
        return;
    }
    gzry.First();
    ShowRights();
}

// Opens the rights of the operator on ADODS_gzry's current row, with the grids' layout.
void TczszForm::ShowRights() {
    db::Dataset& gzry = zorvmsDMForm->ADODS_gzry;
    db::Dataset& czqx = zorvmsDMForm->ADOQ_czqx;
    pending_.clear();
    db::Reopen(czqx, {{"czry", gzry.FieldByName(QStringLiteral("操作人员")).Value()}});
    ui->DBGrid2->setColumnHidden(czqx.FieldIndex(QStringLiteral("操作人员")), true);
    ui::SetColumnLayout(ui->DBGrid2, {100, 150, 80});
    ui::SetColumnLayout(ui->DBGrid1, {80});
    ui->DBGrid1->selectRow(gzry.RecNo() - 1);
}

// Writes every pending tick of the shown operator in one transaction.
void TczszForm::SavePending() {
    if (pending_.empty()) return;
    db::Dataset& czqx = zorvmsDMForm->ADOQ_czqx;
    const int nameColumn = czqx.FieldIndex(QStringLiteral("操作人员"));
    const int functionColumn = czqx.FieldIndex(QStringLiteral("系统功能名称"));
    db::Transaction t(zorvmsDMForm->mainADOC);
    for (const auto& [row, value] : pending_)
        db::Run(zorvmsDMForm->mainADOC,
                QStringLiteral("update [工作人员操作权限] set [操作权限]=:czqx "
                               "where [操作人员]=:czry and [系统功能名称]=:gnmc"),
                {{"czqx", value},
                 {"czry", czqx.ValueAt(row, nameColumn)},
                 {"gnmc", czqx.ValueAt(row, functionColumn)}});
    t.Commit();
    pending_.clear();
}

void TczszForm::DBGrid1CellClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    db::Dataset& gzry = zorvmsDMForm->ADODS_gzry;
    // The save comes before the move, so a failed one leaves the current operator and his ticks as
    // they were.
    if (zorvmsDMForm->ADOQ_czqx.Active()) SavePending();
    gzry.SetRecNo(index.row() + 1);
    ShowRights();
}

void TczszForm::DBGrid2CellClick(const QModelIndex& index) {
    if (!index.isValid() || index.column() != rightsView_->RightColumn()) return;
    // Toggles what is shown, not what is stored: a stored false becomes a pending true, and a
    // second click makes it a pending false. The entry stays and is written even when it equals
    // the stored value.
    pending_[index.row()] = !rightsView_->Value(index.row());
    rightsView_->Changed(index.row());
}

void TczszForm::BitBtn1Click() {
    // Ticks not yet written are saved first, so adding an operator never drops them.
    if (zorvmsDMForm->ADOQ_czqx.Active()) SavePending();
    gzrysingleForm->ClearFields();
    ui::ShowModal(gzrysingleForm);
    db::Dataset& gzry = zorvmsDMForm->ADODS_gzry;
    if (!gzry.Active()) gzry.Open();
    // After an add the dialog has reopened the list, so its first operator is shown.
    if (!gzry.IsEmpty()) ShowRights();
}

void TczszForm::BitBtn2Click() {
    db::Dataset& gzry = zorvmsDMForm->ADODS_gzry;
    if (!gzry.Active() || gzry.IsEmpty()) return;
    const QString name = gzry.FieldByName(QStringLiteral("操作人员")).AsString();
    if (name.compare(CurrentOperator, Qt::CaseInsensitive) == 0) {
        ui::Fail(QStringLiteral("不能删除当前操作人员！"));
        return;
    }
    if (!ui::Ask(QStringLiteral("确定删除该操作人员吗？"), ui::kCaptionDelete)) return;
    // His rights rows and his operator row go together.
    db::Transaction t(zorvmsDMForm->mainADOC);
    db::Run(zorvmsDMForm->mainADOC,
            QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"),
            {{"czry", name}});
    gzry.Delete();
    t.Commit();
    pending_.clear();
    if (gzry.IsEmpty()) {
        zorvmsDMForm->ADOQ_czqx.Close();
        gzry.Close();
        reject();
        return;
    }
    ShowRights();
}

bool TczszForm::FormClose() {
    const bool saved = ui::Guard([this] {
        if (zorvmsDMForm->ADOQ_czqx.Active()) SavePending();
    });
    if (!saved) return false;
    zorvmsDMForm->ADOQ_czqx.Close();
    zorvmsDMForm->ADODS_gzry.Close();
    return true;
}

// QDialog's accept() and reject() both end here, so the save covers each of these ways of closing.
void TczszForm::done(int result) {
    // A failed save keeps the window open with its ticks, so nothing is lost.
    if (FormClose()) QDialog::done(result);
}

void OpenOperatorRights() {
    if (!CheckOperatorRight(QStringLiteral("操作权限"))) return;
    czszForm->FormShow();
    ui::ShowModal(czszForm);
}
