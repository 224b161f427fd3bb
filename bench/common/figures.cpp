/*
 * Turns query results into plain text and keeps each text in a process-wide map under a label made
 * from its hash. Record fills that map and puts the same label on the benchmark state, and
 * RecordedFigures looks a text up by it. TableRows builds an ordered select and leaves the
 * formatting to Rows.
 */
#include "common/figures.h"

#include <QCryptographicHash>
#include <cmath>
#include <map>

#include "common/raw.h"

namespace benchsupport {

namespace {
std::map<std::string, QString>& Recorded() {
    static std::map<std::string, QString> recorded;
    return recorded;
}
}  // namespace

QString Rows(sqlite3* db, const char* sql, std::initializer_list<QVariant> values) {
    Raw r(db);
    sqlite3_stmt* st = r.Run(sql, values);
    if (!st) return QStringLiteral("cannot prepare: ") + QString::fromUtf8(sqlite3_errmsg(db));
    QString out;
    while (r.Row(st)) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (c > 0) out += u'|';
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL:
                    out += QStringLiteral("null");
                    break;
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: {
                    // A small negative such as -0.004 rounds to -0 cents and would print as
                    // "-0.00"; the test against 0 replaces it, so it reads "0.00" like a true
                    // zero.
                    const double cents = std::round(sqlite3_column_double(st, c) * 100);
                    out += QString::number(cents == 0 ? 0.0 : cents / 100, 'f', 2);
                    break;
                }
                default:
                    out += Raw::Text(st, c);
            }
        }
        out += u'\n';
    }
    return out;
}

QString TableRows(sqlite3* db, const char* table) {
    const std::string all = std::string("select * from [") + table + "]";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, all.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("cannot prepare: ") + QString::fromUtf8(sqlite3_errmsg(db));
    const int columns = sqlite3_column_count(st);
    sqlite3_finalize(st);
    // The first prepare serves to count the columns: for three of them the text ends in "order by
    // 1,2,3".
    std::string sql = all + " order by 1";
    for (int c = 2; c <= columns; ++c) sql += "," + std::to_string(c);
    return Rows(db, sql.c_str());
}

void Record(benchmark::State& state, const QString& figures) {
    const std::string label =
        "figures " + QCryptographicHash::hash(figures.toUtf8(), QCryptographicHash::Sha1)
                         .toHex()
                         .left(10)
                         .toStdString();
    // Equal texts get the same label, so recording one again leaves the map unchanged.
    Recorded()[label] = figures;
    state.SetLabel(label);
}

QString RecordedFigures(const std::string& label) {
    const auto it = Recorded().find(label);
    return it == Recorded().end() ? QString() : it->second;
}

}  // namespace benchsupport
