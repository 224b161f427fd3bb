// Grid helpers of the forms: a grid showing a dataset and kept on its current row, its
// column layout, and a grid whose text colour follows a value of each row.
#pragma once

#include <QColor>
#include <QIdentityProxyModel>
#include <QString>
#include <functional>
#include <vector>

#include "platform/ui/grid.h"

class QTableView;
namespace db {
class Dataset;
class DatasetModel;
}  // namespace db

namespace ui {

// Shows a dataset in a read-only grid with whole-row selection and the standard cell
// painting; the grid's selected row and the dataset's current row follow each other.
db::DatasetModel* BindGrid(QTableView* view, db::Dataset* ds);

// The same for a grid whose text colour follows a value of each row (colour gets the row's
// place among the dataset's visible rows); a selected cell's text is drawn in selectedText.
db::DatasetModel* BindGrid(QTableView* view, db::Dataset* ds, std::function<QColor(int row)> colour,
                           const QColor& selectedText = kSelectedCellText);

// Hides the named columns, gives the "0.00" format to the money columns, draws the yes/no
// columns named as check boxes and lays the grid out with the widths of its visible columns
// (titles centred). Openers call it each time they (re)open the grid's dataset.
void LayoutGrid(QTableView* view, const std::vector<int>& widths,
                const std::vector<QString>& hidden = {}, const std::vector<QString>& money = {},
                const std::vector<QString>& flags = {});

}  // namespace ui

// A click in the grid moves the dataset; a move of the dataset selects its row in the grid.
// The view must already show the dataset through a model. A grid switched to another dataset
// (DatasetModel::SetDataset) follows only the one it shows.
void FollowCurrentRow(QTableView* view, db::Dataset* ds);

// Gives every cell of a row the text colour the function returns for that row.
class RowColourModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using Colour = std::function<QColor(int row)>;
    explicit RowColourModel(Colour colour, QObject* parent = nullptr)
        : QIdentityProxyModel(parent), colour_(std::move(colour)) {}
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Colour colour_;
};
