// A select without an order of its own gives its rows in table order, also where an index
// would let SQLite return them in the index's order.
#include <gtest/gtest.h>

#include "platform/db/dataset.h"
#include "support/qt_print.h"
#include "support/tempdb.h"

namespace {

TEST(TableOrder, SelectsWithoutOrderByReadRowsInRowidOrder) {
    testsupport::TempDb t(
        QStringLiteral("create table [操作人员]([操作人员] TEXT COLLATE NOCASE, [操作密码] TEXT);"
                       "create index [ix] on [操作人员]([操作人员]);"
                       "insert into [操作人员] values('超级用户','x');"
                       "insert into [操作人员] values('小王','y');"
                       "insert into [操作人员] values('Anna','z');"));
    struct Case {
        const char* sql;
        QStringList expected;
    };
    const Case cases[] = {
        {"select [操作人员] from [操作人员]", {"超级用户", "小王", "Anna"}},
        {"select [操作人员] from [操作人员] where [操作人员]<>'超级用户'", {"小王", "Anna"}},
        {"select [操作人员] from [操作人员] order by [操作人员]", {"Anna", "小王", "超级用户"}},
    };
    for (const Case& c : cases) {
        db::Dataset ds(&t.conn, QString::fromUtf8(c.sql));
        ds.Open();
        QStringList names;
        for (ds.First(); !ds.Eof(); ds.Next()) names << ds.Fields(0).AsString();
        EXPECT_EQ(names, c.expected) << c.sql;
    }
}

}  // namespace
