// Dataset: the program's one dataset/query class. Holds a statement with named parameters,
// reads its rows into memory on Open (compactly: typed cells, texts as UTF-8 in shared blocks),
// navigates them, filters them on the client, and writes Edit/Insert/Delete through to the one
// table of a single-table select. A single-table select without an order of its own gives its
// rows in table (rowid) order.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/rowstore.h"
#include "platform/db/statementcache.h"
#include "platform/db/value.h"

struct sqlite3_stmt;

namespace db {

class Connection;
class Dataset;
class FilterExpr;
class Statement;

// A field of the current row (or of the edit buffer while editing or inserting).
class Field {
public:
    Field(Dataset* ds, int index) : ds_(ds), index_(index) {}
    QVariant Value() const;
    QString AsString() const { return db::AsString(Value()); }
    qint64 AsInteger() const { return db::AsInteger(Value()); }
    double AsFloat() const { return db::AsFloat(Value()); }
    bool AsBoolean() const { return db::AsBoolean(Value()); }
    QDateTime AsDateTime() const { return db::AsDateTime(Value()); }
    bool IsNull() const { return db::IsNull(Value()); }
    QString Name() const;
    int Index() const { return index_; }
    // Sets the value in the edit buffer; the dataset must be in Edit or Insert state.
    void SetValue(const QVariant& v);

private:
    Dataset* ds_;
    int index_;
};

enum class DatasetState { Inactive, Browse, Edit, Insert };

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(Connection* c = nullptr, const QString& sql = {}, QObject* parent = nullptr);
    ~Dataset() override;

    void SetConnection(Connection* c) { conn_ = c; }
    Connection* GetConnection() const { return conn_; }

    // The statement. Setting it closes the dataset and keeps parameter values whose names
    // the new statement still uses.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return sql_; }

    // Named parameters (":czry" is set as "czry"). Values are converted by db::ToStored.
    void SetParam(const QString& name, const QVariant& value);
    QVariant Param(const QString& name) const;
    void ClearParams() { params_.clear(); }

    void Open();
    void Close();
    bool Active() const { return state_ != DatasetState::Inactive; }
    DatasetState State() const { return state_; }
    // Runs an insert, update or delete; returns the rows it changed.
    int ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    // Closes and opens again, keeping the current row number where it still exists.
    void Refresh();

    // Navigation over the visible (filtered) rows.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const { return int(visible_.size()); }
    // 1-based number of the current row among the visible ones; 0 when there is none.
    int RecNo() const { return RecordCount() ? cursor_ + 1 : 0; }
    void SetRecNo(int n);
    bool IsEmpty() const { return visible_.empty(); }
    // Moves to the first visible row whose field equals the value (text compared without
    // regard to case, like the database); returns false and stays put when none does.
    bool Locate(const QString& field, const QVariant& value, bool partialKey = false);

    int FieldCount() const { return int(columns_.size()); }
    QString FieldName(int index) const;
    int FieldIndex(const QString& name) const;  // -1 when absent
    Field FieldByName(const QString& name);
    Field Fields(int index);
    QVariant ValueAt(int visibleRow, int column) const;

    // Client-side filter: an expression such as "[会员编号] like '*12*' and [状态]='可用'".
    // Fields are compared with their values; literals are quoted text (an apostrophe doubled)
    // or numbers; in like patterns only a leading or trailing * is a wildcard, every other
    // character is data. The expression never reaches SQL. A malformed filter throws Error.
    void SetFilter(const QString& filter);
    const QString& Filter() const { return filter_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    // Editing, written through by rowid to the table of a single-table select.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    bool CanModify() const { return !table_.isEmpty(); }
    const QString& TableName() const { return table_; }

signals:
    // The whole row set changed (open, close, filter, refresh).
    void Reset();
    // A row's values changed (post of an edit).
    void RowChanged(int visibleRow);
    // The current row moved.
    void CurrentChanged(int visibleRow);

private:
    friend class Field;
    using Row = std::vector<QVariant>;
    void RequireActive(const char* what) const;
    void RequireConnection() const;
    void Rebuild();
    void SetCursor(int pos);
    // Reads the table the select writes to and returns the text to prepare.
    QString ParseTable();
    void ReadRows(Statement& st);
    void PutInRowidOrder();
    void DropRows();
    // The stored row shown at a visible row (0-based, within visible_).
    int StoredRow(int visibleRow) const;
    // The stored row of the current visible row; -1 when there is none.
    int CurrentRow() const;
    void Bind(Statement& st);
    QVariant FieldValue(int index) const;
    void SetFieldValue(int index, const QVariant& v);
    void ReadRowInto(qint64 rowid, Row& row);

    Connection* conn_;
    QString sql_;
    std::map<QString, QVariant> params_;
    DatasetState state_ = DatasetState::Inactive;
    QStringList columns_;
    // The rows as read and written, each with its rowid (0 for a select over more than one
    // table); order_ gives them in the dataset's order (a new row is inserted at its place,
    // a deleted one leaves it) and visible_ the positions in order_ that pass the filter.
    RowStore store_;
    std::vector<qint64> rowids_;
    std::vector<quint32> order_;
    size_t RowCount() const { return order_.size(); }
    std::vector<int> visible_;
    int cursor_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    int rowsAffected_ = 0;
    QString filter_;
    bool filtered_ = false;
    std::unique_ptr<FilterExpr> filterExpr_;
    QString table_;       // set for a single-table select
    QString selectList_;  // its select list, to read one row back by rowid
    QStringList tableColumns_;
    // Whether the rows are put in rowid order after reading: a single-table select without
    // an order of its own. SQLite gives them in the order its plan walks (an index, for a
    // window on an indexed column), and ordering them here costs far less than an "order by
    // rowid", which makes SQLite sort every selected column.
    bool tableOrder_ = false;
    Row buffer_;
    std::vector<bool> touched_;
    int insertAt_ = -1;
    // The prepared statement of ExecSQL, lent by the connection's cache and kept while the
    // statement text stays the same.
    StatementLease exec_;
    // The prepared select of Open, kept (with the table it writes to) while the statement
    // text, the connection and its schema stay the same, so a query opened again and again is
    // parsed once.
    StatementLease open_;
    int openGeneration_ = 0;  // the cache's schema generation the select was read under
};

}  // namespace db
