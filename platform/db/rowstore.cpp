#include "platform/db/rowstore.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/db/error.h"

namespace db {

namespace {
constexpr int kChunkRows = 4096;
// Blocks start small, so that the many small datasets of a program stay small, and grow to
// a megabyte; a text longer than that gets a block of its own.
constexpr size_t kFirstBlock = 1024;
constexpr size_t kLargestBlock = size_t(1) << 20;
constexpr size_t kLengthBytes = sizeof(quint32);
}  // namespace

int RowStore::NewRow() {
    if (rows_ % kChunkRows == 0) {
        chunks_.emplace_back();
        // A store with many rows fills whole chunks: each is reserved at once.
        if (rows_ > 0) {
            chunks_.back().cells.reserve(size_t(kChunkRows) * size_t(columns_));
            chunks_.back().kinds.reserve(size_t(kChunkRows) * size_t(columns_));
        }
    }
    Chunk& c = chunks_.back();
    c.cells.resize(c.cells.size() + size_t(columns_), 0);
    c.kinds.resize(c.kinds.size() + size_t(columns_), Null);
    return rows_++;
}

quint64* RowStore::Cells(int row) {
    return chunks_[size_t(row / kChunkRows)].cells.data() +
           size_t(row % kChunkRows) * size_t(columns_);
}
const quint64* RowStore::Cells(int row) const {
    return chunks_[size_t(row / kChunkRows)].cells.data() +
           size_t(row % kChunkRows) * size_t(columns_);
}
quint8* RowStore::Kinds(int row) {
    return chunks_[size_t(row / kChunkRows)].kinds.data() +
           size_t(row % kChunkRows) * size_t(columns_);
}
const quint8* RowStore::Kinds(int row) const {
    return chunks_[size_t(row / kChunkRows)].kinds.data() +
           size_t(row % kChunkRows) * size_t(columns_);
}

quint64 RowStore::Keep(const char* data, int size) {
    const size_t need = kLengthBytes + size_t(size);
    if (blocks_.empty() || used_ + need > blocks_.back().size) {
        const size_t grown =
            blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
        Block b;
        b.size = std::max(grown, need);
        b.data = std::make_unique<char[]>(b.size);
        blocks_.push_back(std::move(b));
        used_ = 0;
    }
    char* at = blocks_.back().data.get() + used_;
    const quint32 length = quint32(size);
    std::memcpy(at, &length, kLengthBytes);
    if (size > 0) std::memcpy(at + kLengthBytes, data, size_t(size));
    const quint64 place = (quint64(blocks_.size() - 1) << 32) | quint64(used_);
    used_ += need;
    return place;
}

const char* RowStore::BytesAt(quint64 place, int* size) const {
    const char* at = blocks_[size_t(place >> 32)].data.get() + (place & 0xffffffffu);
    quint32 length;
    std::memcpy(&length, at, kLengthBytes);
    *size = int(length);
    return at + kLengthBytes;
}

bool RowStore::SameBytes(quint64 place, const char* data, int size) const {
    int have = 0;
    const char* kept = BytesAt(place, &have);
    return have == size && (size == 0 || std::memcmp(kept, data, size_t(size)) == 0);
}

int RowStore::AppendFrom(sqlite3_stmt* stmt, int first) {
    const int row = NewRow();
    quint64* cells = Cells(row);
    quint8* kinds = Kinds(row);
    const quint64* aboveCells = row > 0 ? Cells(row - 1) : nullptr;
    const quint8* aboveKinds = row > 0 ? Kinds(row - 1) : nullptr;
    for (int i = 0; i < columns_; ++i) {
        // One column call (which takes the connection's mutex), then lock-free value reads.
        sqlite3_value* v = sqlite3_column_value(stmt, first + i);
        const int type = sqlite3_value_type(v);
        switch (type) {
            case SQLITE_INTEGER:
                kinds[i] = Integer;
                cells[i] = quint64(sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                kinds[i] = Real;
                cells[i] = std::bit_cast<quint64>(sqlite3_value_double(v));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const Kind kind = type == SQLITE_TEXT ? Text : Blob;
                const char* data = kind == Text
                                       ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                       : static_cast<const char*>(sqlite3_value_blob(v));
                const int size = sqlite3_value_bytes(v);
                kinds[i] = kind;
                if (aboveKinds && aboveKinds[i] == kind && SameBytes(aboveCells[i], data, size))
                    cells[i] = aboveCells[i];
                else
                    cells[i] = Keep(data, size);
                break;
            }
            default:
                break;  // null: the new row's cells are null already
        }
    }
    return row;
}

void RowStore::Put(quint64* cell, quint8* kind, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        *kind = Null;
        *cell = 0;
        return;
    }
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            *kind = Integer;
            *cell = quint64(v.toLongLong());
            return;
        case QMetaType::Double:
            *kind = Real;
            *cell = std::bit_cast<quint64>(v.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            *kind = Blob;
            *cell = Keep(b.constData(), int(b.size()));
            return;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            *kind = Text;
            *cell = Keep(u.constData(), int(u.size()));
            return;
        }
    }
}

int RowStore::Append(const std::vector<QVariant>& values) {
    const int row = NewRow();
    Assign(row, values);
    return row;
}

void RowStore::Assign(int row, const std::vector<QVariant>& values) {
    if (int(values.size()) != columns_) throw Error(QStringLiteral("记录的字段数不符"));
    quint64* cells = Cells(row);
    quint8* kinds = Kinds(row);
    for (int i = 0; i < columns_; ++i) Put(cells + i, kinds + i, values[size_t(i)]);
}

QVariant RowStore::Value(int row, int column) const {
    const quint64 cell = Cells(row)[column];
    switch (Kinds(row)[column]) {
        case Integer:
            return QVariant(qint64(cell));
        case Real:
            return QVariant(std::bit_cast<double>(cell));
        case Text: {
            int size = 0;
            const char* data = BytesAt(cell, &size);
            return QVariant(QString::fromUtf8(data, size));
        }
        case Blob: {
            int size = 0;
            const char* data = BytesAt(cell, &size);
            return QVariant(size > 0 ? QByteArray(data, size) : QByteArray());
        }
        default:
            return QVariant();
    }
}

}  // namespace db
