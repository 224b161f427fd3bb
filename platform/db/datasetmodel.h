// The one item model that shows a Dataset in a grid and follows its changes. A grid gets the
// rows as it shows them: the first kFetchRows at once, more as it scrolls down (fetchMore) or
// as the dataset's current row moves past them.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <map>

#include "platform/db/dataset.h"

namespace db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* ds = nullptr, QObject* parent = nullptr);
    void SetDataset(Dataset* ds);
    Dataset* GetDataset() const { return ds_; }

    // Display format of a column: "0.00" for money, or a QDateTime format such as
    // "yyyy-MM-dd"; empty shows the stored text.
    void SetColumnFormat(int column, const QString& format);
    // Caption of a column (defaults to the field name).
    void SetColumnTitle(int column, const QString& title);

    // Rows handed to a grid at a time.
    static constexpr int kFetchRows = 256;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The displayed text of a value under a format (shared by grids and reports).
    static QString FormatValue(const QVariant& v, const QString& format);

private:
    int Available() const;
    void Restart();
    // Hands the grid the rows up to the given one (and the rest of its batch).
    void FetchThrough(int row);

    QPointer<Dataset> ds_;
    int fetched_ = 0;
    std::map<int, QString> formats_;
    std::map<int, QString> titles_;
};

}  // namespace db
