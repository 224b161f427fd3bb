// Internal to the database layer: the rows a Dataset holds, stored compactly. A row is one
// record of eight bytes per cell followed by a byte per cell saying what the cell holds: a
// whole number, a real, a short text (up to seven bytes) in the cell itself, a stored date or
// date-time text ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss") as its digits, or the place of a longer
// text or a blob, kept as SQLite gives it (UTF-8) in blocks the whole store shares; a long text
// equal to the one above it in its column is kept once. Values are read back exactly, in the
// shapes ColumnValue gives: null, qint64, double, QString or QByteArray.
#pragma once

#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace db {

class RowStore {
public:
    explicit RowStore(int columns = 0);
    RowStore(RowStore&&) noexcept = default;
    RowStore& operator=(RowStore&&) noexcept = default;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    // Appends the current row of a stepped statement, its columns from first on.
    int AppendFrom(sqlite3_stmt* stmt, int first);
    // Appends a row of values in the shapes ColumnValue gives.
    int Append(const std::vector<QVariant>& values);
    // Replaces the values of a row.
    void Assign(int row, const std::vector<QVariant>& values);

    QVariant Value(int row, int column) const;

    // Puts the rows in the given order (order[i] is the row that becomes row i; every row once).
    // The records are copied chunk by chunk and a chunk read from is freed once no later chunk
    // needs it, so rows that move little (a window read along a time index) hardly add memory.
    void Reorder(const std::vector<quint32>& order);

private:
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };

    int NewRow();
    quint64* Record(int row);
    const quint64* Record(int row) const;
    quint8* KindsOf(quint64* record) const;
    const quint8* KindsOf(const quint64* record) const;
    // Puts a text or blob into a cell: in the cell, as digits, or in the shared blocks
    // (reusing the place of an equal text above).
    void PutBytes(quint64* cell, quint8* kind, const char* data, int size, bool text,
                  const quint64* aboveCell, const quint8* aboveKind);
    void Put(quint64* cell, quint8* kind, const QVariant& v);
    // Copies bytes into the shared blocks and gives their place.
    quint64 Keep(const char* data, int size);
    const char* BytesAt(quint64 place, int* size) const;

    int columns_ = 0;
    int words_ = 0;  // eight-byte words of a row record: the cells, then their kinds
    int rows_ = 0;
    // Records are kept in chunks of a fixed number of rows, so a growing store never copies
    // what it holds already.
    std::vector<std::vector<quint64>> chunks_;
    std::vector<Block> blocks_;
    size_t used_ = 0;  // bytes used of the last block
};

}  // namespace db
