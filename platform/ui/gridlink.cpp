/*
 * Ties a table view to a dataset so that the selected row and the current row stay the same.
 * BindGrid builds the model, with a colouring proxy on top when a colour function is given, and
 * Bind sets the view up and connects both directions. A flag shared by the two handlers stops one
 * move from echoing back as another. LayoutGrid then works on the bound view, finding the dataset
 * model beneath any proxy.
 */
#include "platform/ui/gridlink.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QTableView>
#include <memory>

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/grid.h"

namespace {

// The dataset model a grid shows, through a colouring proxy if there is one.
db::DatasetModel* ModelOf(const QTableView* view) {
    // Ends in null when the view has no model or the innermost one is not a DatasetModel.
    QAbstractItemModel* model = view->model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model)) model = proxy->sourceModel();
    return qobject_cast<db::DatasetModel*>(model);
}

// Whether the grid shows the dataset now (a grid may be switched between datasets).
bool Shows(const QTableView* view, const db::Dataset* ds) {
    const db::DatasetModel* model = ModelOf(view);
    // A view on some other kind of model cannot be checked, so it counts as showing the dataset.
    return !model || model->GetDataset() == ds;
}

}  // namespace

void FollowCurrentRow(QTableView* view, db::Dataset* ds) {
    // Both handlers hold the pointer, so the flag outlives this call; while one handler moves its
    // side, the other sees true and returns.
    auto busy = std::make_shared<bool>(false);
    const auto select = [view, ds, busy] {
        if (*busy || !ds->Active() || !view->model() || !Shows(view, ds)) return;
        // RecNo counts from 1 and model rows from 0: record 3 is row 2, and a RecNo of 0 gives -1,
        // which selects nothing below.
        const int row = ds->RecNo() - 1;
        // A grid gets its rows as it shows them: fetch up to the dataset's row first.
        QAbstractItemModel* model = view->model();
        while (row >= model->rowCount() && model->canFetchMore({})) model->fetchMore({});
        if (row < 0 || row >= model->rowCount()) return;
        *busy = true;
        view->selectRow(row);
        *busy = false;
    };
    // The connection is to the selection model the view has now, so the model must be set before
    // this call; setModel makes a new selection model.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [view, ds, busy](const QModelIndex& current) {
                         if (*busy || !ds->Active() || !current.isValid() || !Shows(view, ds))
                             return;
                         *busy = true;
                         ds->SetRecNo(current.row() + 1);
                         *busy = false;
                     });
    QObject::connect(ds, &db::Dataset::CurrentChanged, view, select);
    QObject::connect(ds, &db::Dataset::Reset, view, select);
}

QVariant RowColourModel::data(const QModelIndex& index, int role) const {
    // The proxy keeps the source's row order, so its row number is also the dataset model's.
    if (role == Qt::ForegroundRole && index.isValid()) return colour_(index.row());
    return QIdentityProxyModel::data(index, role);
}

namespace ui {

namespace {

// The grid on its model: read-only, whole rows, one at a time, following the dataset.
void Bind(QTableView* view, QAbstractItemModel* shown, db::Dataset* ds,
          const QColor& selectedText) {
    // Comes first, because FollowCurrentRow at the end connects to the selection model created
    // here.
    view->setModel(shown);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    UseStandardCellPainting(view, selectedText);
    FollowCurrentRow(view, ds);
}

}  // namespace

db::DatasetModel* BindGrid(QTableView* view, db::Dataset* ds) {
    auto* model = new db::DatasetModel(ds, view);
    Bind(view, model, ds, kSelectedCellText);
    return model;
}

db::DatasetModel* BindGrid(QTableView* view, db::Dataset* ds, std::function<QColor(int row)> colour,
                           const QColor& selectedText) {
    auto* model = new db::DatasetModel(ds, view);
    auto* colours = new RowColourModel(std::move(colour), view);
    colours->setSourceModel(model);
    Bind(view, colours, ds, selectedText);
    // The dataset model is returned, not the proxy the view shows, so callers get the same type
    // from both overloads.
    return model;
}

void LayoutGrid(QTableView* view, const std::vector<int>& widths,
                const std::vector<QString>& hidden, const std::vector<QString>& money,
                const std::vector<QString>& flags) {
    db::DatasetModel* model = ::ModelOf(view);
    db::Dataset* ds = model ? model->GetDataset() : nullptr;
    if (ds && ds->Active()) {
        // Shows everything first, so a column hidden by an earlier call comes back when it is no
        // longer named.
        for (int c = 0; c < ds->FieldCount(); ++c) view->setColumnHidden(c, false);
        for (const QString& name : hidden) {
            const int c = ds->FieldIndex(name);
            if (c >= 0) view->setColumnHidden(c, true);
        }
        for (const QString& name : money) {
            const int c = ds->FieldIndex(name);
            if (c >= 0) model->SetColumnFormat(c, QStringLiteral("0.00"));
        }
        for (const QString& name : flags) {
            const int c = ds->FieldIndex(name);
            // A column that already has a flag painter keeps it, so repeated calls do not pile up
            // delegates.
            if (c >= 0 && !qobject_cast<FlagCellPainter*>(view->itemDelegateForColumn(c)))
                view->setItemDelegateForColumn(c, new FlagCellPainter(view));
        }
    }
    // Must follow the hiding, since widths are handed out to the columns visible at this point.
    SetColumnLayout(view, widths);
}

}  // namespace ui
