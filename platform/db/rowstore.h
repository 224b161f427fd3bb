// Internal to the database layer: the rows a Dataset holds, stored compactly. A cell is eight
// bytes of value (a whole number, a real, or the place of a text or blob) and a byte saying
// which; texts and blobs are kept as SQLite gives them (UTF-8) in blocks the whole store
// shares, and a text equal to the one above it in its column is kept once. Values are read
// back in the shapes ColumnValue gives: null, qint64, double, QString or QByteArray.
#pragma once

#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace db {

class RowStore {
public:
    explicit RowStore(int columns = 0) : columns_(columns) {}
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

private:
    enum Kind : quint8 { Null = 0, Integer, Real, Text, Blob };
    // Rows are kept in chunks of a fixed number of rows, so a growing store never copies what
    // it holds already.
    struct Chunk {
        std::vector<quint64> cells;
        std::vector<quint8> kinds;
    };
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };

    int NewRow();
    quint64* Cells(int row);
    const quint64* Cells(int row) const;
    quint8* Kinds(int row);
    const quint8* Kinds(int row) const;
    void Put(quint64* cell, quint8* kind, const QVariant& v);
    // Copies bytes into the shared blocks and gives their place.
    quint64 Keep(const char* data, int size);
    const char* BytesAt(quint64 place, int* size) const;
    bool SameBytes(quint64 place, const char* data, int size) const;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<Block> blocks_;
    size_t used_ = 0;  // bytes used of the last block
};

}  // namespace db
