/*
 * Keeps rows of database values in compact form: a row is a fixed-size record in a chunk, with one
 * 64-bit cell per column followed by one kind byte per column. The kind says whether the cell
 * holds the value itself or the place of its bytes in the shared blocks. Rows come from a
 * statement or from variants, both through the same packing of text, and Value turns a cell back
 * into a variant. Records hold places rather than pointers, so they can be copied and reordered
 * freely.
 */
#include "platform/db/rowstore.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

#include "platform/db/error.h"

namespace db {

namespace {

// Null must stay 0, because new records are filled with zeros. Short must stay last: the kinds
// above it carry a length, so "abc" has kind Short + 3.
enum Kind : quint8 {
    Null = 0,
    Integer,
    Real,
    Text,      // in the shared blocks
    Blob,      // in the shared blocks
    DateTime,  // "dddd-dd-dd dd:dd:dd", its fourteen digits as a number
    Date,      // "dddd-dd-dd", its eight digits as a number
    Short,     // Short + n: a text of n < 8 bytes in the cell itself
};
constexpr int kShortest = 8;  // texts shorter than this stay in their cell

constexpr int kChunkRows = 4096;
// Blocks start small, so that the many small datasets of a program stay small, and grow to
// a megabyte; a text longer than that gets a block of its own.
constexpr size_t kFirstBlock = 1024;
constexpr size_t kLargestBlock = size_t(1) << 20;
constexpr size_t kLengthBytes = sizeof(quint32);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of text at the given places as one number; false when one is not a digit or a
// separator is not where the shape puts it.
bool PackDigits(const char* text, const char* shape, quint64* out) {
    // Collected apart and handed over only on success, so a failed match leaves out unchanged. The
    // caller checks the length first, which keeps the reads inside the text.
    quint64 v = 0;
    for (int i = 0; shape[i]; ++i) {
        if (shape[i] == 'd') {
            if (!IsDigit(text[i])) return false;
            v = v * 10 + quint64(text[i] - '0');
        } else if (text[i] != shape[i]) {
            return false;
        }
    }
    *out = v;
    return true;
}

// Fills the text from the right, since the remainder by 10 gives the last digit first. Every place
// of the shape is written, which restores leading zeros: 20240501 becomes "2024-05-01".
QString UnpackDigits(quint64 v, const char* shape, int size) {
    char text[20];
    for (int i = size - 1; i >= 0; --i) {
        if (shape[i] == 'd') {
            text[i] = char('0' + v % 10);
            v /= 10;
        } else {
            text[i] = shape[i];
        }
    }
    return QString::fromLatin1(text, size);
}

const char kDateTimeShape[] = "dddd-dd-dd dd:dd:dd";
const char kDateShape[] = "dddd-dd-dd";
constexpr int kDateTimeSize = sizeof kDateTimeShape - 1;
constexpr int kDateSize = sizeof kDateShape - 1;

}  // namespace

// The kind bytes are rounded up to whole words: 10 columns take 10 words for cells and 2 for
// kinds.
RowStore::RowStore(int columns) : columns_(columns), words_(columns + (columns + 7) / 8) {}

// Growing a chunk can move its records, so pointers from Record must be fetched after this call,
// not before.
int RowStore::NewRow() {
    if (rows_ % kChunkRows == 0) {
        chunks_.emplace_back();
        // A store with many rows fills whole chunks: each after the first is reserved at once.
        if (rows_ > 0) chunks_.back().reserve(size_t(kChunkRows) * size_t(words_));
    }
    std::vector<quint64>& c = chunks_.back();
    c.resize(c.size() + size_t(words_), 0);  // null cells
    return rows_++;
}

// Row 5000 is record 904 of chunk 1. This works only because every chunk but the last is full.
quint64* RowStore::Record(int row) {
    return chunks_[size_t(row / kChunkRows)].data() + size_t(row % kChunkRows) * size_t(words_);
}
const quint64* RowStore::Record(int row) const {
    return chunks_[size_t(row / kChunkRows)].data() + size_t(row % kChunkRows) * size_t(words_);
}
quint8* RowStore::KindsOf(quint64* record) const {
    return reinterpret_cast<quint8*>(record + columns_);
}
const quint8* RowStore::KindsOf(const quint64* record) const {
    return reinterpret_cast<const quint8*>(record + columns_);
}

// Copies the bytes behind a length prefix and returns their place: block number in the high 32
// bits, offset in the low 32.
quint64 RowStore::Keep(const char* data, int size) {
    const size_t need = kLengthBytes + size_t(size);
    // Only the last block is filled; what remains free in it is given up when the next text does
    // not fit.
    if (blocks_.empty() || used_ + need > blocks_.back().size) {
        const size_t grown =
            blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
        Block b;
        // An item larger than the planned block sets the block's size: 5000 bytes in an empty
        // store get a block of 5004.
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
    // The prefix can lie at any offset, so it is copied out instead of read through a quint32
    // pointer.
    std::memcpy(&length, at, kLengthBytes);
    *size = int(length);
    return at + kLengthBytes;
}

// Chooses the smallest form for some bytes: in the cell, as packed digits, shared with the row
// above, or newly kept. Blobs skip the first two, since those forms read back as text. The two
// above pointers are either both set or both null.
void RowStore::PutBytes(quint64* cell, quint8* kind, const char* data, int size, bool text,
                        const quint64* aboveCell, const quint8* aboveKind) {
    if (text) {
        if (size < kShortest) {
            // Zeroed first so that the unused bytes of the cell are defined. An empty text gets
            // kind Short, which keeps it distinct from null.
            quint64 v = 0;
            if (size > 0) std::memcpy(&v, data, size_t(size));
            *cell = v;
            *kind = quint8(Short + size);
            return;
        }
        // Only the shape is tested, not the calendar: "2024-99-99" packs as well and reads back
        // unchanged. "2024-05-01 08:30:00" becomes 20240501083000.
        if ((size == kDateTimeSize && PackDigits(data, kDateTimeShape, cell)) ||
            (size == kDateSize && PackDigits(data, kDateShape, cell))) {
            *kind = size == kDateTimeSize ? DateTime : Date;
            return;
        }
    }
    const quint8 k = text ? Text : Blob;
    *kind = k;
    // A run of equal values down a column keeps its bytes once. The kinds must agree first,
    // because only a Text or Blob cell holds a place. As several cells can share a place, kept
    // bytes must never be changed.
    if (aboveKind && *aboveKind == k) {
        int have = 0;
        const char* kept = BytesAt(*aboveCell, &have);
        if (have == size && (size == 0 || std::memcmp(kept, data, size_t(size)) == 0)) {
            *cell = *aboveCell;
            return;
        }
    }
    *cell = Keep(data, size);
}

// Copies the statement's current row, taking result column first as column 0, and returns the new
// row's number.
int RowStore::AppendFrom(sqlite3_stmt* stmt, int first) {
    const int row = NewRow();
    quint64* cells = Record(row);
    quint8* kinds = KindsOf(cells);
    const quint64* above = row > 0 ? Record(row - 1) : nullptr;
    const quint8* aboveKinds = above ? KindsOf(above) : nullptr;
    for (int i = 0; i < columns_; ++i) {
        // One column call (which takes the connection's mutex), then lock-free value reads.
        sqlite3_value* v = sqlite3_column_value(stmt, first + i);
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                kinds[i] = Integer;
                cells[i] = quint64(sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                kinds[i] = Real;
                cells[i] = std::bit_cast<quint64>(sqlite3_value_double(v));
                break;
            case SQLITE_TEXT: {
                // The text is fetched before its byte count, because the fetch may convert it to
                // UTF-8 and change the count.
                const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
                PutBytes(cells + i, kinds + i, data, sqlite3_value_bytes(v), true,
                         above ? above + i : nullptr, above ? aboveKinds + i : nullptr);
                break;
            }
            case SQLITE_BLOB: {
                // SQLite gives a null pointer for an empty blob; the size checks further down keep
                // it from being read.
                const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
                PutBytes(cells + i, kinds + i, data, sqlite3_value_bytes(v), false,
                         above ? above + i : nullptr, above ? aboveKinds + i : nullptr);
                break;
            }
            default:
                break;  // null: the new row's cells are null already
        }
    }
    return row;
}

// Clears the cell first, so a null variant needs nothing more. Overwriting a kept text leaves its
// old bytes in the blocks, where other cells may still refer to them.
void RowStore::Put(quint64* cell, quint8* kind, const QVariant& v) {
    *cell = 0;
    *kind = Null;
    if (!v.isValid() || v.isNull()) return;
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
            PutBytes(cell, kind, b.constData(), int(b.size()), false, nullptr, nullptr);
            return;
        }
        // Any other type is stored as its text and reads back as a string.
        default: {
            const QByteArray u = v.toString().toUtf8();
            PutBytes(cell, kind, u.constData(), int(u.size()), true, nullptr, nullptr);
            return;
        }
    }
}

// order[i] is the old number of the row that moves to position i. Only records move; the blocks
// stay as they are, so the places in the cells remain valid.
void RowStore::Reorder(const std::vector<quint32>& order) {
    if (int(order.size()) != rows_) throw Error(QStringLiteral("记录的次序不符"));
    const size_t words = size_t(words_);
    const size_t chunks = chunks_.size();
    // The last new chunk that reads from each old one.
    std::vector<size_t> lastReader(chunks, 0);
    // Positions rise, so the last assignment for an old chunk is its highest reader. With three
    // full chunks reversed this gives 2, 1, 0, and old chunk 2 can go after the first round.
    for (size_t i = 0; i < order.size(); ++i) lastReader[order[i] / kChunkRows] = i / kChunkRows;
    std::vector<std::vector<quint64>> sorted(chunks);
    size_t freed = 0;  // old chunks freed, in the order their last reader is done
    std::vector<size_t> byLastReader(chunks);
    std::iota(byLastReader.begin(), byLastReader.end(), size_t(0));
    std::stable_sort(byLastReader.begin(), byLastReader.end(),
                     [&](size_t a, size_t b) { return lastReader[a] < lastReader[b]; });
    for (size_t c = 0; c < chunks; ++c) {
        const size_t begin = c * kChunkRows;
        const size_t end = std::min(order.size(), begin + kChunkRows);
        std::vector<quint64>& to = sorted[c];
        to.resize((end - begin) * words);
        quint64* at = to.data();
        for (size_t i = begin; i < end; ++i, at += words)
            std::memcpy(at, Record(int(order[i])), words * sizeof(quint64));
        // Freeing old chunks along the way keeps the store from holding two full copies where the
        // order allows it. It must follow the copying, as this round may still read them.
        while (freed < chunks && lastReader[byLastReader[freed]] <= c)
            std::vector<quint64>().swap(chunks_[byLastReader[freed++]]);
    }
    chunks_ = std::move(sorted);
}

int RowStore::Append(const std::vector<QVariant>& values) {
    const int row = NewRow();
    Assign(row, values);
    return row;
}

void RowStore::Assign(int row, const std::vector<QVariant>& values) {
    // Checked before any cell is written, so a wrong count leaves the row's values alone.
    if (int(values.size()) != columns_) throw Error(QStringLiteral("记录的字段数不符"));
    quint64* cells = Record(row);
    quint8* kinds = KindsOf(cells);
    for (int i = 0; i < columns_; ++i) Put(cells + i, kinds + i, values[size_t(i)]);
}

// Undoes the packing by kind. Integers come back as qint64 even if they were put in as int.
QVariant RowStore::Value(int row, int column) const {
    const quint64* record = Record(row);
    const quint64 cell = record[column];
    const quint8 kind = KindsOf(record)[column];
    switch (kind) {
        case Null:
            return QVariant();
        case Integer:
            return QVariant(qint64(cell));
        case Real:
            return QVariant(std::bit_cast<double>(cell));
        case DateTime:
            return QVariant(UnpackDigits(cell, kDateTimeShape, kDateTimeSize));
        case Date:
            return QVariant(UnpackDigits(cell, kDateShape, kDateSize));
        case Text:
        case Blob: {
            int size = 0;
            const char* data = BytesAt(cell, &size);
            if (kind == Text) return QVariant(QString::fromUtf8(data, size));
            return QVariant(size > 0 ? QByteArray(data, size) : QByteArray());
        }
        default: {
            char text[kShortest];
            // Copies the bytes in the same memory order in which PutBytes stored them; the kind
            // then gives the length, from 0 to 7.
            std::memcpy(text, &cell, sizeof cell);
            return QVariant(QString::fromUtf8(text, kind - Short));
        }
    }
}

}  // namespace db
