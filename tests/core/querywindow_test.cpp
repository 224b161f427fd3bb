// Tests of the query-window toolkit on a small table of its own: a grid that shows one of two
// lists in turn. The windows built on it are tested in their folders (the business queries'
// shared shape in tests/reports/querywindow_test.cpp, the stock windows in tests/goods).
#include "core/querywindow.h"

#include <QTableView>
#include <stdexcept>

#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "support/fixture.h"

namespace {

class QueryGridTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Exec(S("create table [测试库存] ([编码] TEXT, [名称] TEXT, [仓库] TEXT)"));
        Exec(
            S("insert into [测试库存] values ('A','啤酒','一号库'),('B','可乐','二号库'),"
              "('C','啤酒王','二号库')"));
        all = std::make_unique<db::Dataset>(&Db(), S("select * from [测试库存]"));
        one = std::make_unique<db::Dataset>(&Db(), S("select * from [测试库存] where [仓库]=:ck"));
    }
    // The first column of every row the grid shows.
    QStringList Shown() const {
        QStringList out;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            out << view.model()->index(r, 0).data().toString();
        return out;
    }
    std::unique_ptr<db::Dataset> all, one;
    QTableView view;
};

TEST_F(QueryGridTest, AGridOverTwoListsActsOnTheOneInUseAndFollowsOnlyTheOneItShows) {
    query::QueryGrid grid(*all, &view, {{60, 100}, {S("仓库")}});
    grid.Also(*one);
    all->Open();
    grid.Layout();
    EXPECT_EQ(Shown(), QStringList({"A", "B", "C"}));

    grid.Use(*one);
    db::Reopen(grid.View(), {{"ck", S("二号库")}});
    grid.Filter(query::IfTyped(S("名称"), S(" 啤酒 ")));
    EXPECT_EQ(&grid.View(), one.get());
    EXPECT_TRUE(all->Active());
    EXPECT_FALSE(all->Filtered());
    // The grid shows the list in use from the layout on, with its layout.
    EXPECT_EQ(Shown(), QStringList({"A", "B", "C"}));
    grid.Layout();
    EXPECT_EQ(Shown(), QStringList({"C"}));
    EXPECT_TRUE(view.isColumnHidden(2));

    // The grid moves the list it shows, not the other one.
    grid.Filter({});
    view.setCurrentIndex(view.model()->index(1, 0));
    EXPECT_EQ(one->RecNo(), 2);
    EXPECT_EQ(all->RecNo(), 1);

    // Back on the first list; closing closes both, their filters off.
    grid.Use(*all);
    grid.Filter(query::IfChosen(S("仓库"), S("一号库"), S("所有仓库")));
    grid.Layout();
    EXPECT_EQ(Shown(), QStringList({"A"}));
    grid.Close();
    EXPECT_FALSE(all->Active());
    EXPECT_FALSE(one->Active());
    EXPECT_FALSE(all->Filtered());

    db::Dataset other(&Db(), S("select * from [测试库存]"));
    EXPECT_THROW(grid.Use(other), std::logic_error);
}

}  // namespace
