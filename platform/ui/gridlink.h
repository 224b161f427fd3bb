// Grid helpers of the forms: a grid and its dataset kept on the same current row,
// and a grid whose text colour follows a value of each row.
#pragma once

#include <QColor>
#include <QIdentityProxyModel>
#include <functional>

class QTableView;
namespace db {
class Dataset;
}

// A click in the grid moves the dataset; a move of the dataset selects its row in the grid.
// The view must already show the dataset through a model.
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
