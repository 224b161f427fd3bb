/*
 * Keeps a table view's selected row and a dataset's current record in step, and lets a proxy model
 * colour text by row. Moves on either side are passed to the other, with one flag shared by both
 * directions to stop the echo. The view must have its model before FollowCurrentRow is called,
 * because the selection model of that moment is the one connected.
 */
#include "frontdesk/gridlink.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <memory>

#include "platform/db/dataset.h"

void FollowCurrentRow(QTableView* view, db::Dataset* ds) {
    auto busy = std::make_shared<bool>(false);
    const auto select = [view, ds, busy] {
        if (*busy || !ds->Active() || !view->model()) return;
        // Records count from 1 and view rows from 0, so record 5 is row 4.
        const int row = ds->RecNo() - 1;
        // A grid gets its rows as it shows them: fetch up to the dataset's row first.
        QAbstractItemModel* model = view->model();
        while (row >= model->rowCount() && model->canFetchMore({})) model->fetchMore({});
        if (row < 0 || row >= model->rowCount()) return;
        *busy = true;
        view->selectRow(row);
        *busy = false;
    };
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [ds, busy](const QModelIndex& current) {
                         if (*busy || !ds->Active() || !current.isValid()) return;
                         *busy = true;
                         ds->SetRecNo(current.row() + 1);
                         *busy = false;
                     });
    QObject::connect(ds, &db::Dataset::CurrentChanged, view, select);
    QObject::connect(ds, &db::Dataset::Reset, view, select);
}

QVariant RowColourModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::ForegroundRole && index.isValid()) return colour_(index.row());
    return QIdentityProxyModel::data(index, role);
}
