#include "common/figures.h"

#include <QVariant>
#include <algorithm>
#include <cstdio>

#include "platform/db/money.h"

namespace benchsupport {

namespace {
QString Figure(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
        v.typeId() == QMetaType::Int)
        return money::Format(v.toDouble());
    return v.toString();
}
}  // namespace

FigureRows ReadFigures(sqlite3* db, const char* select, std::initializer_list<QString> values) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, select, -1, &st, nullptr);
    int i = 0;
    for (const QString& v : values) {
        const QByteArray t = v.toUtf8();
        sqlite3_bind_text(st, ++i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    FigureRows rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL:
                    row << QString();
                    break;
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    row << money::Format(sqlite3_column_double(st, c));
                    break;
                default:
                    row << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                        sqlite3_column_bytes(st, c));
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
}

QStringList Figures(std::initializer_list<QVariant> values) {
    QStringList row;
    for (const QVariant& v : values) row << Figure(v);
    return row;
}

bool SameFigures(const char* what, FigureRows program, FigureRows floor, bool anyOrder) {
    if (anyOrder) {
        std::sort(program.begin(), program.end());
        std::sort(floor.begin(), floor.end());
    }
    bool same = program.size() == floor.size();
    for (size_t r = 0; same && r < program.size(); ++r) {
        if (program[r] == floor[r]) continue;
        std::printf("%s: row %zu DIFFERS: program %s, floor %s\n", what, r + 1,
                    qPrintable(program[r].join(u'|')), qPrintable(floor[r].join(u'|')));
        same = false;
    }
    if (program.size() != floor.size())
        std::printf("%s: %zu rows against %zu of the floor: figures DIFFER\n", what, program.size(),
                    floor.size());
    else if (same)
        std::printf("%s: %zu rows, figures agree to the cent\n", what, program.size());
    std::fflush(stdout);
    return same;
}

}  // namespace benchsupport
