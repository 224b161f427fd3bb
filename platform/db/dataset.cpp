/*
 * Reads a select into memory and lets the caller walk, filter, edit and write back its rows. Open
 * fills store_ and rowids_; order_ gives the sequence of the stored rows, visible_ lists the
 * places in order_ that pass the filter, and cursor_ is an index into visible_. A select over a
 * single table is given an extra rowid column, by which Post and Delete address the row. Edit and
 * Insert work on buffer_, and the database changes only at Post, which moving the cursor also
 * triggers. ExecSQL runs the same text as a command, with the same named parameters.
 */
#include "platform/db/dataset.h"

#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

#include "platform/db/bind.h"
#include "platform/db/connection.h"
#include "platform/db/filter.h"

namespace db {

namespace {
const QString kRowidName = QStringLiteral("__zrowid");

// A select over one table, without joins, grouping or distinct, can be written through.
const QRegularExpression& SingleTableSelect() {
    // Captures the select list, the table name without brackets, and the tail: "select a, b from
    // [t] order by a" gives "a, b", "t" and "order by a". The table must stand in brackets, with
    // nothing but a where or order by clause after it; other texts do not match and ReadShape
    // returns an empty shape.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+(?!distinct\b)(.+?)\s+from\s+\[([^\]]+)\]\s*)"
                       R"(((?:where|order\s+by)\b.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}
}  // namespace

// The value is looked up at each call, so a Field kept while the cursor moves gives the value of
// the new row.
QVariant Field::Value() const { return ds_->FieldValue(index_); }
QString Field::Name() const { return ds_->FieldName(index_); }
void Field::SetValue(const QVariant& v) { ds_->SetFieldValue(index_, v); }

Dataset::Dataset(Connection* c, const QString& sql, QObject* parent)
    : QObject(parent), conn_(c), sql_(sql) {}

Dataset::~Dataset() = default;

void Dataset::SetSQL(const QString& sql) {
    Close();
    // The prepared statements belong to the old text and are given back; setting the same text
    // again keeps them for reuse. Parameter values survive either way.
    if (sql != sql_) {
        exec_.Release();
        open_.Release();
    }
    sql_ = sql;
}

void Dataset::SetParam(const QString& name, const QVariant& value) {
    QString key = name;
    if (key.startsWith(u':')) key.remove(0, 1);
    CheckStorable(value);  // refuse an unknown type now, not at open
    params_[key] = value;
}

// A name never set gives a null value here, whereas Bind refuses to run a statement that uses it.
QVariant Dataset::Param(const QString& name) const {
    const auto it = params_.find(name.startsWith(u':') ? name.mid(1) : name);
    return it == params_.end() ? QVariant() : it->second;
}

void Dataset::RequireConnection() const {
    if (!conn_ || !conn_->IsOpen()) throw Error(QStringLiteral("数据库连接未打开"));
}

void Dataset::RequireActive(const char* what) const {
    if (state_ == DatasetState::Inactive)
        throw Error(QStringLiteral("数据集未打开，不能%1").arg(QString::fromUtf8(what)));
}

// Goes by the statement's own parameters: each must have a name and a value set beforehand, while
// values for names the statement lacks are ignored. A name used twice in the text has one index
// and is bound once.
void Dataset::Bind(Statement& st) {
    const std::vector<QString>& names = st.ParameterNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (name.isEmpty()) throw Error(QStringLiteral("语句含有未命名的参数"));
        const auto it = params_.find(name);
        if (it == params_.end()) throw Error(QStringLiteral("参数未赋值：%1").arg(name));
        BindValue(st.get(), int(i) + 1, it->second);
    }
}

namespace {

// A select over one table without an order of its own gives its rows in table (rowid) order,
// as the program expects, even where SQLite walks an index instead; a text ending in ";" is
// left as SQLite gives it.
SelectShape ReadShape(const QString& sql) {
    SelectShape shape;
    const auto m = SingleTableSelect().match(sql);
    if (!m.hasMatch()) return shape;
    const QString list = m.captured(1);
    // Sub-selects in the select list would make the row read-back ambiguous.
    if (list.contains(QStringLiteral("select"), Qt::CaseInsensitive)) return shape;
    shape.table = m.captured(2);
    shape.selectList = list;
    const int at = m.capturedStart(1);
    // The rowid goes in as the first column: "select a from [t]" becomes "select rowid as
    // __zrowid, a from [t]". ReadRows relies on that place to tell it from the caller's columns.
    shape.withRowid = sql.left(at) + QStringLiteral("rowid as ") + kRowidName +
                      QStringLiteral(", ") + sql.mid(at);
    static const QRegularExpression orderBy(QStringLiteral(R"(\border\s+by\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    shape.tableOrder =
        !orderBy.match(m.captured(3)).hasMatch() && !shape.withRowid.trimmed().endsWith(u';');
    return shape;
}

}  // namespace

// Returns the text to prepare. When the cache knows no columns for the table, the shape is dropped
// and the original text is used, so the rows carry no rowid.
QString Dataset::ParseTable() {
    StatementCache& cache = conn_->Statements();
    const SelectShape& shape = cache.Shape(sql_, &ReadShape);
    table_ = shape.table;
    selectList_ = shape.selectList;
    tableOrder_ = shape.tableOrder;
    tableColumns_ = table_.isEmpty() ? QStringList() : cache.TableColumns(table_);
    if (tableColumns_.isEmpty()) {
        table_.clear();
        selectList_.clear();
        tableOrder_ = false;
        return sql_;
    }
    return shape.withRowid;
}

void Dataset::Open() {
    // A dataset already open keeps its rows; new parameter values take effect after Close and
    // Open, or Refresh.
    if (Active()) return;
    RequireConnection();
    if (sql_.trimmed().isEmpty()) throw Error(QStringLiteral("数据集没有语句"));
    StatementCache& cache = conn_->Statements();
    // The kept statement is used again while the connection has the same handle and the schema the
    // same generation. Otherwise the table's columns may be out of date, so the text is parsed and
    // prepared anew.
    if (!open_ || open_->Handle() != conn_->Handle() || openGeneration_ != cache.Generation()) {
        open_.Release();
        const QString text = ParseTable();
        openGeneration_ = cache.Generation();
        StatementLease st = conn_->Prepare(text);
        // Checked while the lease is still local, so a statement that writes is neither run nor
        // kept in open_.
        if (!st->ReadOnly()) throw Error(QStringLiteral("打开数据集需要查询语句：%1").arg(sql_));
        open_ = std::move(st);
    }
    Statement& st = *open_;
    st.Clear();
    DropRows();
    // A missing parameter or a failing step may leave rows half read; they are dropped and the
    // dataset stays inactive.
    try {
        Bind(st);
        ReadRows(st);
    } catch (...) {
        sqlite3_reset(st.get());
        DropRows();
        throw;
    }
    // A finished select holds no read lock on the file.
    sqlite3_reset(st.get());
    // Must be set before First, which refuses an inactive dataset; Rebuild comes first because
    // First places the cursor in visible_.
    state_ = DatasetState::Browse;
    Rebuild();
    First();
    emit Reset();
}

void Dataset::ReadRows(Statement& st) {
    sqlite3_stmt* stmt = st.get();
    // The columns are named after the first step: a statement SQLite prepared again for a
    // changed schema names them as they are now.
    bool row = st.Step();
    const int n = sqlite3_column_count(stmt);
    // With a known table, column 0 is the added rowid and is kept out of columns_ and store_.
    // Without one, each row gets rowid 0. The columns are named even when no row comes, so an
    // empty result still has its fields.
    const int first = table_.isEmpty() ? 0 : 1;
    for (int i = first; i < n; ++i) columns_ << QString::fromUtf8(sqlite3_column_name(stmt, i));
    store_ = RowStore(n - first);
    bool ascending = true;
    for (; row; row = st.Step()) {
        store_.AppendFrom(stmt, first);
        const qint64 rowid = first ? sqlite3_column_int64(stmt, 0) : 0;
        // Notes whether the rows already came in rowid order, which spares the reordering in the
        // usual case.
        if (!rowids_.empty() && rowid < rowids_.back()) ascending = false;
        rowids_.push_back(rowid);
    }
    if (tableOrder_ && !ascending) PutInRowidOrder();
    order_.resize(rowids_.size());
    std::iota(order_.begin(), order_.end(), quint32(0));
}

// Puts the rows read in rowid order, so that walking them in table order reads memory in
// order. The rows of a window are mostly a run of the table with few gaps: each is placed at
// its rowid's place in that run, a pass over the run instead of a sort; rowids spread too
// thinly over the table are sorted.
void Dataset::PutInRowidOrder() {
    const size_t n = rowids_.size();
    const auto [low, high] = std::minmax_element(rowids_.begin(), rowids_.end());
    // Safe to dereference, because the caller has seen at least two rows out of order. For rowids
    // 7, 5, 9 the span is 5.
    const quint64 span = quint64(*high) - quint64(*low) + 1;
    std::vector<quint32> byRowid;
    byRowid.reserve(n);
    bool placed = false;
    // Bounds the memory of the placing pass: 1000 rows may spread over at most 8096 rowids, a
    // wider spread goes to the sort.
    if (span <= quint64(n) * 4 + 4096) {
        constexpr quint32 kEmpty = ~quint32(0);
        std::vector<quint32> places(size_t(span), kEmpty);
        placed = true;
        for (size_t i = 0; i < n && placed; ++i) {
            // Each place holds the index of the row read. Rowids 7, 5, 9 fill places 2, 0 and 4
            // with 0, 1 and 2, and walking the places gives rows 1, 0, 2, that is rowids 5, 7, 9.
            quint32& place = places[size_t(rowids_[i] - *low)];
            placed = place == kEmpty;  // a rowid met twice is left to the sort
            place = quint32(i);
        }
        if (placed)
            for (const quint32 row : places)
                if (row != kEmpty) byRowid.push_back(row);
    }
    if (!placed) {
        byRowid.resize(n);
        std::iota(byRowid.begin(), byRowid.end(), quint32(0));
        std::stable_sort(byRowid.begin(), byRowid.end(),
                         [this](quint32 a, quint32 b) { return rowids_[a] < rowids_[b]; });
    }
    // store_ and rowids_ are parallel, so both take the same permutation; otherwise an edit would
    // be written to another row's rowid.
    store_.Reorder(byRowid);
    std::vector<qint64> rowids(n);
    for (size_t i = 0; i < n; ++i) rowids[i] = rowids_[byRowid[i]];
    rowids_ = std::move(rowids);
}

// Forgets the rows and gives their memory back.
void Dataset::DropRows() {
    columns_.clear();
    store_ = RowStore();
    // clear() would keep the capacity; swapping with an empty temporary frees it.
    std::vector<qint64>().swap(rowids_);
    std::vector<quint32>().swap(order_);
    std::vector<int>().swap(visible_);
}

// Values being edited are discarded, not posted. The prepared statement in open_ stays for the
// next Open.
void Dataset::Close() {
    if (!Active()) return;
    state_ = DatasetState::Inactive;
    DropRows();
    buffer_.clear();
    cursor_ = 0;
    eof_ = bof_ = true;
    emit Reset();
}

int Dataset::ExecSQL() {
    RequireConnection();
    Close();
    if (!exec_ || exec_->Handle() != conn_->Handle()) exec_ = conn_->Prepare(sql_);
    Statement& st = *exec_;
    st.Clear();
    Bind(st);
    const bool readOnly = st.ReadOnly();
    // Stands before the first step, so an injected failure leaves the statement unrun, and outside
    // the try because there is nothing to reset yet.
    if (!readOnly) conn_->CountWrite();
    try {
        while (st.Step()) {
        }
    } catch (...) {
        sqlite3_reset(st.get());
        if (st.ChangesSchema()) exec_.Release();
        throw;
    }
    sqlite3_reset(st.get());
    // For a statement that only reads, SQLite would still report the count of an earlier write, so
    // 0 is given instead.
    rowsAffected_ = readOnly ? 0 : sqlite3_changes(conn_->Handle());
    // A statement that changes the schema is prepared again for its next run, so that the
    // connection sees each change.
    if (st.ChangesSchema()) exec_.Release();
    return rowsAffected_;
}

void Dataset::Refresh() {
    const int rec = RecNo();
    Close();
    Open();
    // Returns to the same position, not the same record: from row 8, with 5 rows left, the cursor
    // goes to row 5.
    if (rec > 0) SetRecNo(std::min(rec, RecordCount()));
}

void Dataset::Rebuild() {
    visible_.clear();
    visible_.reserve(RowCount());
    if (!filtered_ || !filterExpr_) {
        for (int i = 0; i < int(RowCount()); ++i) visible_.push_back(i);
        return;
    }
    // Field names are looked up once per filter pass, not once per row.
    std::map<QString, int> columnOf;
    int stored = 0;
    // The lambda reads the row named by stored, which the loop below sets before each Eval. The
    // values come from store_, so an edit not yet posted does not affect the filter.
    const auto field = [&](const QString& name) -> QVariant {
        auto it = columnOf.find(name);
        if (it == columnOf.end()) {
            const int idx = FieldIndex(name);
            if (idx < 0) throw Error(QStringLiteral("过滤条件中的字段不存在：%1").arg(name));
            it = columnOf.emplace(name, idx).first;
        }
        return store_.Value(stored, it->second);
    };
    for (int i = 0; i < int(RowCount()); ++i) {
        stored = int(order_[size_t(i)]);
        if (filterExpr_->Eval(field)) visible_.push_back(i);
    }
}

void Dataset::SetCursor(int pos) {
    // A pending edit is written before the cursor moves. If Post throws, the cursor stays on the
    // row and the edit stays open.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) Post();
    cursor_ = visible_.empty() ? 0 : std::clamp(pos, 0, int(visible_.size()) - 1);
    emit CurrentChanged(cursor_);
}

void Dataset::First() {
    RequireActive("定位");
    SetCursor(0);
    // Set after SetCursor, since the flags describe the place just reached. With no visible row
    // both flags are true, so a loop that tests for the end does not start.
    bof_ = true;
    eof_ = visible_.empty();
}

void Dataset::Last() {
    RequireActive("定位");
    SetCursor(int(visible_.size()) - 1);
    eof_ = true;
    bof_ = visible_.empty();
}

void Dataset::Next() {
    RequireActive("定位");
    // On the last row the cursor stays and only eof_ changes: with 3 rows, two calls reach the
    // last row and the third ends the loop. A pending edit is posted here too, as SetCursor is not
    // called.
    if (cursor_ + 1 >= int(visible_.size())) {
        if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) Post();
        eof_ = true;
        return;
    }
    SetCursor(cursor_ + 1);
    eof_ = false;
    bof_ = false;
}

void Dataset::Prior() {
    RequireActive("定位");
    if (cursor_ <= 0) {
        if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) Post();
        bof_ = true;
        return;
    }
    SetCursor(cursor_ - 1);
    bof_ = false;
    eof_ = false;
}

// Counts from 1 and is clamped by SetCursor: 0 and 1 both give the first row, and a number past
// the end gives the last.
void Dataset::SetRecNo(int n) {
    RequireActive("定位");
    SetCursor(n - 1);
    bof_ = cursor_ == 0;
    eof_ = visible_.empty();
}

// Searches the visible rows from the top and stops at the first match; without a match the cursor
// does not move. A partial key compares the beginning of the text regardless of case, so "12"
// finds "1234", and never matches null. An exact search matches null with null.
bool Dataset::Locate(const QString& field, const QVariant& value, bool partialKey) {
    RequireActive("查找");
    const int idx = FieldIndex(field);
    if (idx < 0) throw Error(QStringLiteral("字段不存在：%1").arg(field));
    for (int i = 0; i < int(visible_.size()); ++i) {
        const QVariant v = store_.Value(StoredRow(i), idx);
        bool hit;
        if (partialKey)
            hit = !IsNull(v) && AsString(v).startsWith(AsString(value), Qt::CaseInsensitive);
        else
            hit = IsNull(v) ? IsNull(value) : (!IsNull(value) && CompareValues(v, value) == 0);
        if (hit) {
            SetCursor(i);
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

QString Dataset::FieldName(int index) const {
    if (index < 0 || index >= columns_.size())
        throw Error(QStringLiteral("字段序号超出范围：%1").arg(index));
    return columns_[index];
}

// Ignores case; when two columns share a name the first one is found. Returns -1 when there is
// none, which the callers turn into an error.
int Dataset::FieldIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Field Dataset::FieldByName(const QString& name) {
    RequireActive("读取字段");
    const int idx = FieldIndex(name);
    if (idx < 0) throw Error(QStringLiteral("字段不存在：%1").arg(name));
    return Field(this, idx);
}

Field Dataset::Fields(int index) {
    RequireActive("读取字段");
    if (index < 0 || index >= columns_.size())
        throw Error(QStringLiteral("字段序号超出范围：%1").arg(index));
    return Field(this, index);
}

int Dataset::StoredRow(int visibleRow) const {
    // Goes through both index lists: with visible_ {0, 2} and order_ {2, 0, 1}, visible row 1 is
    // place 2 in order_ and thus stored row 1. The caller must pass a row within visible_.
    return int(order_[size_t(visible_[size_t(visibleRow)])]);
}

int Dataset::CurrentRow() const { return visible_.empty() ? -1 : StoredRow(cursor_); }

QVariant Dataset::FieldValue(int index) const {
    // While editing or inserting, the caller sees the values set so far and not the stored ones.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return buffer_[size_t(index)];
    const int row = CurrentRow();
    return row < 0 ? QVariant() : store_.Value(row, index);
}

QVariant Dataset::ValueAt(int visibleRow, int column) const {
    if (visibleRow < 0 || visibleRow >= int(visible_.size()) || column < 0 ||
        column >= columns_.size())
        return {};
    // An edited row shows its buffer. A row being inserted has no place in visible_ until Post, so
    // that state is not considered here.
    if ((state_ == DatasetState::Edit) && visibleRow == cursor_) return buffer_[size_t(column)];
    return store_.Value(StoredRow(visibleRow), column);
}

void Dataset::SetFieldValue(int index, const QVariant& v) {
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw Error(QStringLiteral("数据集不在编辑状态"));
    CheckStorable(v);
    buffer_[size_t(index)] = v;
    // Marks the column for Post, which writes marked columns and no others. Setting a value equal
    // to the old one marks it too.
    touched_[size_t(index)] = true;
}

void Dataset::SetFilter(const QString& filter) {
    std::unique_ptr<FilterExpr> e;
    // Parsed before any member is changed, so a text that fails to parse leaves the former filter
    // in force. The filter acts on the rows only while filtered_ is on.
    if (!filter.trimmed().isEmpty()) e = ParseFilter(filter);
    filter_ = filter;
    filterExpr_ = std::move(e);
    if (Active() && filtered_) {
        Rebuild();
        First();
        emit Reset();
    }
}

void Dataset::SetFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    if (Active()) {
        Rebuild();
        First();
        emit Reset();
    }
}

void Dataset::Edit() {
    RequireActive("编辑");
    if (!CanModify()) throw Error(QStringLiteral("该数据集不能修改：%1").arg(sql_));
    // A second call keeps the values already set instead of loading the row again.
    if (state_ == DatasetState::Edit) return;
    const int row = CurrentRow();
    if (row < 0) throw Error(QStringLiteral("没有可修改的记录"));
    buffer_.resize(size_t(columns_.size()));
    for (int i = 0; i < columns_.size(); ++i) buffer_[size_t(i)] = store_.Value(row, i);
    touched_.assign(buffer_.size(), false);
    state_ = DatasetState::Edit;
}

void Dataset::Insert() {
    RequireActive("新增");
    if (!CanModify()) throw Error(QStringLiteral("该数据集不能修改：%1").arg(sql_));
    if (state_ != DatasetState::Browse) Post();
    buffer_.assign(size_t(columns_.size()), QVariant());
    touched_.assign(buffer_.size(), false);
    // A place in order_, not in visible_: the new row will go before the current one, or to the
    // end when no row is visible.
    insertAt_ = visible_.empty() ? int(RowCount()) : visible_[size_t(cursor_)];
    state_ = DatasetState::Insert;
}

void Dataset::Append() {
    Insert();
    // Overrides the place Insert chose. It is taken after that call because Insert may first post
    // a pending row and so raise the count.
    insertAt_ = int(RowCount());
}

// Reads the row back through the dataset's own select list, so that defaults, computed columns and
// SQLite's conversions appear as stored. No rowid column is added here, so the columns match
// columns_ from index 0.
void Dataset::ReadRowInto(qint64 rowid, Row& row) {
    const StatementLease st = conn_->Prepare(
        QStringLiteral("select %1 from [%2] where rowid=?1").arg(selectList_, table_));
    sqlite3_bind_int64(st->get(), 1, rowid);
    if (!st->Step()) throw Error(QStringLiteral("记录已不存在"));
    row.assign(size_t(columns_.size()), QVariant());
    for (int i = 0; i < columns_.size(); ++i) row[size_t(i)] = ColumnValue(st->get(), i);
}

void Dataset::Post() {
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    RequireConnection();
    QStringList names;
    std::vector<QVariant> values;
    for (int i = 0; i < columns_.size(); ++i) {
        if (!touched_[size_t(i)]) continue;
        // A column that was set must exist in the table, so a computed or renamed one is refused
        // before anything is written. The statement uses the table's own spelling of the name.
        const auto col = std::find_if(
            tableColumns_.begin(), tableColumns_.end(),
            [&](const QString& c) { return c.compare(columns_[i], Qt::CaseInsensitive) == 0; });
        if (col == tableColumns_.end())
            throw Error(QStringLiteral("字段不能写入：%1").arg(columns_[i]));
        names << *col;
        values.push_back(buffer_[size_t(i)]);
    }
    const DatasetState was = state_;
    if (was == DatasetState::Edit) {
        const int at = CurrentRow();
        if (!names.isEmpty()) {
            QStringList sets;
            for (int i = 0; i < names.size(); ++i)
                sets << QStringLiteral("[%1]=?%2").arg(names[i]).arg(i + 1);
            // The rowid follows the field values: with two fields the statement ends in "where
            // rowid=?3". If Exec throws, the state and buffer_ are untouched, so the caller can
            // post again or cancel.
            values.push_back(rowids_[size_t(at)]);
            conn_->Exec(QStringLiteral("update [%1] set %2 where rowid=?%3")
                            .arg(table_, sets.join(u','))
                            .arg(values.size()),
                        values);
            Row row;
            ReadRowInto(rowids_[size_t(at)], row);
            store_.Assign(at, row);
        }
        state_ = DatasetState::Browse;
        buffer_.clear();
        emit RowChanged(cursor_);
        return;
    }
    if (names.isEmpty()) {
        // SQL has no form of insert with an empty column list, so a row with no field set uses
        // "default values".
        conn_->Exec(QStringLiteral("insert into [%1] default values").arg(table_));
    } else {
        QStringList cols, marks;
        for (int i = 0; i < names.size(); ++i) {
            cols << QStringLiteral("[%1]").arg(names[i]);
            marks << QStringLiteral("?%1").arg(i + 1);
        }
        conn_->Exec(QStringLiteral("insert into [%1] (%2) values (%3)")
                        .arg(table_, cols.join(u','), marks.join(u',')),
                    values);
    }
    const qint64 rowid = conn_->LastInsertRowId();
    Row row;
    ReadRowInto(rowid, row);
    const int at = std::clamp(insertAt_, 0, int(RowCount()));
    // The row is stored last, and only order_ decides where it appears: inserting at 1 into {0, 1,
    // 2} gives {0, 3, 1, 2}. rowids_ grows in the same step to stay parallel with store_.
    order_.insert(order_.begin() + at, quint32(store_.Append(row)));
    rowids_.push_back(rowid);
    state_ = DatasetState::Browse;
    buffer_.clear();
    Rebuild();
    const auto pos = std::find(visible_.begin(), visible_.end(), at);
    // The filter may hide the new row; the cursor then keeps its number, limited to the rows that
    // are visible.
    cursor_ = pos == visible_.end() ? std::clamp(cursor_, 0, std::max(0, int(visible_.size()) - 1))
                                    : int(pos - visible_.begin());
    eof_ = bof_ = visible_.empty();
    emit Reset();
    emit CurrentChanged(cursor_);
}

void Dataset::Cancel() {
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) {
        state_ = DatasetState::Browse;
        buffer_.clear();
        emit RowChanged(cursor_);
    }
}

void Dataset::Delete() {
    RequireActive("删除");
    if (!CanModify()) throw Error(QStringLiteral("该数据集不能修改：%1").arg(sql_));
    // A row not yet posted is not in the database, so dropping the buffer is all there is to do.
    if (state_ == DatasetState::Insert) {
        Cancel();
        return;
    }
    if (state_ == DatasetState::Edit) Cancel();
    if (visible_.empty()) throw Error(QStringLiteral("没有可删除的记录"));
    RequireConnection();
    const int at = visible_[size_t(cursor_)];
    conn_->Exec(QStringLiteral("delete from [%1] where rowid=?1").arg(table_),
                {rowids_[order_[size_t(at)]]});
    // Only the entry in order_ goes; store_ and rowids_ keep the row, so the stored indexes of the
    // others remain valid. Deleting place 1 of {0, 1, 2} leaves {0, 2}.
    order_.erase(order_.begin() + at);
    Rebuild();
    // The cursor keeps its number and so lands on the row after the deleted one, or on the new
    // last row.
    cursor_ = std::clamp(cursor_, 0, std::max(0, int(visible_.size()) - 1));
    eof_ = visible_.empty() || cursor_ >= int(visible_.size());
    bof_ = visible_.empty();
    emit Reset();
    emit CurrentChanged(cursor_);
}

}  // namespace db
