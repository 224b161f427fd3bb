// Datasets of many rows: every value read back with its type, table order after SQLite walks
// an index, writes among the rows, and a grid that gets the rows as it shows them.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>

#include "platform/ui/gridlink.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/transaction.h"
#include "support/qt_print.h"
#include "support/tempdb.h"

using testsupport::TempDb;

namespace {

constexpr int kRows = 9000;  // more rows than the dataset keeps in one piece

// Row i (from 1) was written in the reverse order of its time, so the time index gives the
// rows backwards; its bill is shared by runs of three rows and its note is null, empty, short,
// shaped like a date, or large.
class ManyRows : public ::testing::Test {
protected:
    void SetUp() override {
        t.conn.ExecScript(
            "create table [清单]([帐单号] TEXT COLLATE NOCASE, [时间] TEXT COLLATE NOCASE,"
            " [数量] INTEGER, [金额] REAL, [备注] TEXT COLLATE NOCASE, [图] BLOB);"
            "create index [ix_清单_时间] on [清单]([时间]);");
        db::Transaction tr(t.conn);
        for (int i = 1; i <= kRows; ++i)
            t.conn.Exec("insert into [清单] values(?1,?2,?3,?4,?5,?6)",
                        {Bill(i), Time(i), qint64(i) << 20, i + 0.25, Note(i), Picture(i)});
        tr.Commit();
    }
    static QString Bill(int i) {
        return QStringLiteral("ZD%1").arg((i + 2) / 3, 8, 10, QChar('0'));
    }
    static QString Time(int i) {
        return QDateTime(QDate(2024, 1, 1), QTime(0, 0))
            .addSecs(qint64(kRows - i) * 60)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    static QVariant Note(int i) {
        if (i % 7 == 0) return QVariant();
        if (i % 7 == 1) return QString(QStringLiteral(""));
        // Texts in and near the stored date shapes are read back as they were written.
        if (i % 7 == 2) {
            const char* const shapes[] = {"2024-02-29", "9999-99-99 99:99:99",
                                          "2024-02-29 23:59:5x", "2024-02-29T23:59:59"};
            return QString::fromLatin1(shapes[i % 4]);
        }
        if (i == 4000) return QString(3 << 20, QChar(u'澡'));  // larger than a storage block
        return QStringLiteral("备注%1").arg(i % 5);
    }
    static QVariant Picture(int i) {
        if (i % 11 == 0) return QByteArray("\x00\x01\x02", 3);
        return QVariant();
    }
    void ExpectRow(db::Dataset& ds, int visibleRow, int i) {
        EXPECT_EQ(ds.ValueAt(visibleRow, 0), QVariant(Bill(i))) << i;
        EXPECT_EQ(ds.ValueAt(visibleRow, 1), QVariant(Time(i))) << i;
        const QVariant n = ds.ValueAt(visibleRow, 2);
        EXPECT_EQ(n.typeId(), QMetaType::LongLong) << i;
        EXPECT_EQ(n.toLongLong(), qint64(i) << 20) << i;
        const QVariant amount = ds.ValueAt(visibleRow, 3);
        EXPECT_EQ(amount.typeId(), QMetaType::Double) << i;
        EXPECT_EQ(amount.toDouble(), i + 0.25) << i;
        const QVariant note = ds.ValueAt(visibleRow, 4);
        EXPECT_EQ(db::IsNull(note), db::IsNull(Note(i))) << i;
        EXPECT_EQ(note.toString(), Note(i).toString()) << i;
        const QVariant picture = ds.ValueAt(visibleRow, 5);
        EXPECT_EQ(db::IsNull(picture), db::IsNull(Picture(i))) << i;
        if (!db::IsNull(picture)) {
            EXPECT_EQ(picture.typeId(), QMetaType::QByteArray) << i;
        }
        EXPECT_EQ(picture.toByteArray(), Picture(i).toByteArray()) << i;
    }
    TempDb t;
};

TEST_F(ManyRows, ValuesKeepTheirTypesAndTableOrderAfterAnIndexWalk) {
    // SQLite answers this window from the time index, newest row first.
    db::Dataset window(&t.conn, QStringLiteral("select * from [清单] where [时间]>=:von"));
    window.SetParam(QStringLiteral("von"), QStringLiteral("2000-01-01"));
    window.Open();
    ASSERT_EQ(window.RecordCount(), kRows);
    for (int r = 0; r < kRows; ++r) ExpectRow(window, r, r + 1);

    // A few rows far apart in the table, found through the index.
    db::Dataset ends(&t.conn, QStringLiteral("select * from [清单] where [时间] in (:a,:b,:c)"));
    ends.SetParam(QStringLiteral("a"), Time(kRows));
    ends.SetParam(QStringLiteral("b"), Time(1));
    ends.SetParam(QStringLiteral("c"), Time(4500));
    ends.Open();
    ASSERT_EQ(ends.RecordCount(), 3);
    ExpectRow(ends, 0, 1);
    ExpectRow(ends, 1, 4500);
    ExpectRow(ends, 2, kRows);

    // An order of its own is kept as SQLite gives it.
    db::Dataset byTime(&t.conn, QStringLiteral("select * from [清单] order by [时间]"));
    byTime.Open();
    ASSERT_EQ(byTime.RecordCount(), kRows);
    for (int r : {0, 1, 4999, kRows - 1}) ExpectRow(byTime, r, kRows - r);

    // A select over two tables has no table order: its rows come as SQLite gives them.
    db::Dataset joined(&t.conn, QStringLiteral("select a.[帐单号] from [清单] a join [清单] b "
                                               "on a.rowid=b.rowid order by a.[时间] desc"));
    joined.Open();
    EXPECT_EQ(joined.Fields(0).AsString(), Bill(1));
}

TEST_F(ManyRows, WritesAmongManyRowsKeepTheOthers) {
    db::Dataset ds(&t.conn, QStringLiteral("select * from [清单] where [时间]>=:von"));
    ds.SetParam(QStringLiteral("von"), QStringLiteral("2000-01-01"));
    ds.Open();
    ds.SetRecNo(5000);
    ds.Edit();
    ds.FieldByName(QStringLiteral("备注")).SetValue(QStringLiteral("改过"));
    ds.FieldByName(QStringLiteral("数量")).SetValue(7);
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("备注")).AsString(), QStringLiteral("改过"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("数量")).AsInteger(), 7);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("帐单号")).AsString(), Bill(5000));

    ds.SetRecNo(4000);
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), kRows - 1);
    EXPECT_EQ(ds.RecNo(), 4000);
    ExpectRow(ds, 3999, 4001);

    ds.SetRecNo(10);
    ds.Insert();
    ds.FieldByName(QStringLiteral("帐单号")).SetValue(QStringLiteral("ZD新"));
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 10);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("帐单号")).AsString(), QStringLiteral("ZD新"));
    ExpectRow(ds, 8, 9);
    ExpectRow(ds, 10, 10);
    ExpectRow(ds, kRows - 1, kRows);

    // Read again, the table holds what the dataset showed; the new row has no time, so the
    // window leaves it out.
    ds.Refresh();
    EXPECT_EQ(ds.RecordCount(), kRows - 1);
    ExpectRow(ds, 3998, 3999);
    ExpectRow(ds, 3999, 4001);
    EXPECT_EQ(ds.ValueAt(4998, 4).toString(), QStringLiteral("改过"));
}

TEST_F(ManyRows, TheFilterSeesEveryRow) {
    db::Dataset ds(&t.conn, QStringLiteral("select * from [清单]"));
    ds.Open();
    ds.SetFilter(QStringLiteral("[备注]='备注3' and [数量]>=") +
                 QString::number(qint64(8000) << 20));
    ds.SetFiltered(true);
    int expected = 0;
    for (int i = 8000; i <= kRows; ++i) expected += Note(i).toString() == QStringLiteral("备注3");
    EXPECT_EQ(ds.RecordCount(), expected);
    for (ds.First(); !ds.Eof(); ds.Next())
        EXPECT_EQ(ds.FieldByName(QStringLiteral("备注")).AsString(), QStringLiteral("备注3"));
    EXPECT_THROW(ds.SetFilter(QStringLiteral("[无此字段]=1")), db::Error);
}

TEST_F(ManyRows, GridGetsRowsAsItShowsThem) {
    db::Dataset ds(&t.conn, QStringLiteral("select * from [清单]"));
    db::DatasetModel model(&ds);
    ds.Open();
    const int batch = db::DatasetModel::kFetchRows;
    EXPECT_EQ(model.rowCount(), batch);
    EXPECT_TRUE(model.canFetchMore({}));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2 * batch);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.data(model.index(2 * batch - 1, 0)).toString(), Bill(2 * batch));

    // Moving the dataset past the rows shown hands the grid the rows up to there.
    ds.SetRecNo(kRows - 10);
    EXPECT_GE(model.rowCount(), kRows - 10);
    ds.Last();
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.data(model.index(kRows - 1, 0)).toString(), Bill(kRows));

    // A grid that follows the dataset selects a row it had not fetched yet.
    QTableView view;
    view.setModel(&model);
    FollowCurrentRow(&view, &ds);
    ds.First();
    EXPECT_EQ(model.rowCount(), kRows) << "rows fetched stay fetched";
    ds.Refresh();
    EXPECT_EQ(model.rowCount(), batch);
    ds.SetRecNo(5000);
    EXPECT_EQ(view.selectionModel()->currentIndex().row(), 4999);

    // A new row set starts again with one batch; a small one is shown whole.
    ds.SetFilter(QStringLiteral("[帐单号]='") + Bill(1) + QStringLiteral("'"));
    ds.SetFiltered(true);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.canFetchMore({}));
    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
