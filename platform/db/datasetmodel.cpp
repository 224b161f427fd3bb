/*
 * Shows a Dataset as a read-only table in Qt views, handing rows over in blocks so a large result
 * does not reach the view at once. The dataset already holds the rows; fetched_ only counts how
 * many the view has been told about. Dataset signals drive it: Reset starts over with the first
 * block, and a cursor move extends the rows far enough to show the current one.
 */
#include "platform/db/datasetmodel.h"

#include "platform/db/money.h"

namespace db {

DatasetModel::DatasetModel(Dataset* ds, QObject* parent) : QAbstractTableModel(parent) {
    SetDataset(ds);
}

void DatasetModel::SetDataset(Dataset* ds) {
    beginResetModel();
    if (ds_) disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds_) {
        connect(ds_, &Dataset::Reset, this, &DatasetModel::Restart);
        connect(ds_, &Dataset::RowChanged, this, [this](int row) {
            // A view knows nothing of rows beyond fetched_, so changes there need no signal.
            if (row < fetched_)
                emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
        });
        connect(ds_, &Dataset::CurrentChanged, this, &DatasetModel::FetchThrough);
        connect(ds_, &QObject::destroyed, this, &DatasetModel::Restart);
    }
    // Changed between the begin and end calls, as Qt requires of a model reset.
    fetched_ = std::min(Available(), kFetchRows);
    endResetModel();
}

int DatasetModel::Available() const { return ds_ && ds_->Active() ? ds_->RecordCount() : 0; }

void DatasetModel::Restart() {
    beginResetModel();
    fetched_ = std::min(Available(), kFetchRows);
    endResetModel();
}

void DatasetModel::FetchThrough(int row) {
    if (row < fetched_) return;
    // Rounds up to whole blocks: if kFetchRows were 100, row 250 would give (2 + 1) * 100 = 300,
    // capped at the rows available.
    const int upTo = std::min(Available(), (row / kFetchRows + 1) * kFetchRows);
    // Qt must not be told of an empty insertion, which a row past the end would cause.
    if (upTo <= fetched_) return;
    beginInsertRows({}, fetched_, upTo - 1);
    fetched_ = upTo;
    endInsertRows();
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && fetched_ < Available();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    // Asking for the first row not yet shown brings in one more block.
    if (!parent.isValid()) FetchThrough(fetched_);
}

void DatasetModel::SetColumnFormat(int column, const QString& format) {
    formats_[column] = format;
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DatasetModel::SetColumnTitle(int column, const QString& title) {
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The dataset may have shrunk before its Reset signal arrives, so fetched_ alone could promise
    // rows that are gone.
    return std::min(fetched_, Available());
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !ds_ || !ds_->Active()) return 0;
    return ds_->FieldCount();
}

QString DatasetModel::FormatValue(const QVariant& v, const QString& format) {
    if (IsNull(v)) return {};
    if (format.isEmpty()) return AsString(v);
    // This one format selects money; other non-empty formats are taken as date patterns, and a
    // value that is no date falls back to plain text.
    if (format == QLatin1String("0.00")) return money::Format(AsFloat(v));
    const QDateTime dt = AsDateTime(v);
    return dt.isValid() ? dt.toString(format) : AsString(v);
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!ds_ || !index.isValid()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const auto f = formats_.find(index.column());
    // ValueAt includes unposted values of the row being edited.
    return FormatValue(ds_->ValueAt(index.row(), index.column()),
                       f == formats_.end() ? QString() : f->second);
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    if (o == Qt::Vertical) return section + 1;
    const auto t = titles_.find(section);
    // A title set by the caller wins over the field name, and holds even while the dataset is
    // closed.
    if (t != titles_.end()) return t->second;
    if (!ds_ || !ds_->Active() || section >= ds_->FieldCount()) return {};
    return ds_->FieldName(section);
}

}  // namespace db
