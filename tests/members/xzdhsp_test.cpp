// Tests of the points exchange: the basket, the booking of records, points and stock in one
// transaction, its refusals, and the super user's take-back of a record, with failures
// injected at each of their writes.
#include "members/xzdhsp.h"

#include <QPushButton>
#include <QTest>
#include <limits>

#include "core/login.h"
#include "members/hygl.h"
#include "members/members_support.h"
#include "members/xzdhsp_fixture.h"
#include "support/rows.h"

namespace {

using testsupport::Exchange;

// Works the points exchange through the Exchange fixture, mostly for member M1 with 100 points.
// InDialog opens the dialog, Add puts goods into a basket table and raises BasketPoints, and Save
// confirms; a successful save then shows in the records, the member's points and the stock.
// ExchangeDelete adds two finished records and takes them back from the page in the members
// window. The closing tests repeat one save and one take-back while FailEachWrite breaks their
// writes in turn.
TEST_F(Exchange, TheDialogOpensOnTheOfferedGoodsWithAnEmptyBasket) {
    // A line left over from an earlier use, which the opening has to remove; the basket count of 0
    // below depends on it.
    seed::BasketLine("X", "旧").Quantity(1).Points(1).Insert(Db());
    InDialog([&] {
        EXPECT_EQ(xzdhspForm->windowTitle(), QStringLiteral("选择兑换商品"));
        EXPECT_EQ(Column(zorvmsDMForm->ADODS_dhspqd, QStringLiteral("项目编码")),
                  QStringList({"101", "102", "103", "105", "107"}));
        EXPECT_EQ(zorvmsDMForm->ADODS_tmpdhsp.RecordCount(), 0);
        EXPECT_EQ(Quantity()->text(), QStringLiteral("1"));
        EXPECT_EQ(xzdhspForm->MemberNo, QStringLiteral("M1"));
        EXPECT_EQ(xzdhspForm->MemberName, QStringLiteral("张三"));
        EXPECT_EQ(xzdhspForm->MemberPoints, 100);
        EXPECT_EQ(xzdhspForm->BasketPoints, 0);
        auto* goods = Child<QTableView>(xzdhspForm, QStringLiteral("DBGrid1"));
        EXPECT_TRUE(goods->isColumnHidden(0));
        EXPECT_EQ(goods->columnWidth(1), 100);
    });
    // The list is in order of opening, with the members window from SetUp first.
    EXPECT_EQ(shownDialogs, QStringList({"ThyglForm", "TxzdhspForm"}));
}

TEST_F(Exchange, EachLineTakesItsPointsAndTheMemberKeepsTheRest) {
    InDialog([&] {
        Add("101", "1");
        Add("102", "1");
        EXPECT_EQ(xzdhspForm->BasketPoints, 80);
        Save();
        EXPECT_EQ(xzdhspForm->result(), QDialog::Accepted);
    });
    // The last number is what remains after each line and not after the whole basket: 100 - 30 =
    // 70, then 70 - 50 = 20.
    EXPECT_EQ(Records(), QStringList({"M1|张三|101|1|30|70", "M1|张三|102|1|50|20"}));
    EXPECT_EQ(Points(QStringLiteral("M1")), 20);
    // The members window follows: the list's row and today's exchange page.
    EXPECT_EQ(zorvmsDMForm->ADODS_hyxx.FieldByName(QStringLiteral("当前积分")).AsInteger(), 20);
    EXPECT_EQ(zorvmsDMForm->ADOQ_dhspjl.RecordCount(), 2);
}

// The basket costs 30 + 70 = 100 points, so 100 is just enough and 99 is one short.
TEST_F(Exchange, TheMembersPointsMustCoverTheBasket) {
    const struct {
        qint64 points;
        bool booked;
    } cases[] = {{100, true}, {99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // Both cases run on one database, so the records of the first would otherwise be counted
        // in the second.
        Exec(QStringLiteral("delete from [兑换商品记录]"));
        SetPoints(QStringLiteral("M1"), c.points);
        // SetPoints changes the table behind the window's back. The list is read again so that the
        // dialog opens with the new points.
        hyglForm->RefreshMemberList();
        messages.clear();
        InDialog([&] {
            Add("101", "1");
            Add("105", "1");
            if (c.booked) {
                Save();
            } else {
                // Clicked directly and not through Save, which would queue an answer to a question
                // that is not asked here.
                Click("BitBtn3");  // refused before any question
                EXPECT_EQ(LastMessage().text, QStringLiteral("会员积分不够，无法兑换！"));
                EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
            }
        });
        EXPECT_EQ(Count(QStringLiteral("兑换商品记录")), c.booked ? 2 : 0);
        EXPECT_EQ(Points(QStringLiteral("M1")), c.booked ? 0 : c.points);
    }
}

TEST_F(Exchange, TheSaveChecksThePointsStoredNow) {
    InDialog([&] {
        Add("101", "3");                      // 90 of the 100 points the dialog opened with
        SetPoints(QStringLiteral("M1"), 60);  // spent elsewhere meanwhile
        // The points read at opening cover the 90, so the question is still asked. The refusal
        // comes afterwards, from the 60 now stored.
        Save();
        EXPECT_EQ(LastMessage().text, QStringLiteral("会员积分不够，无法兑换！"));
        EXPECT_NE(xzdhspForm->result(), QDialog::Accepted);
        SetPoints(QStringLiteral("M1"), 95);
        // The dialog and its basket survive the refusal, so the same 90 points can be saved again.
        // The rest is 95 - 90 = 5, counted from the stored points and not from the 100 seen at
        // opening.
        Save();
    });
    EXPECT_EQ(Records(), QStringList({"M1|张三|101|3|90|5"}));
    EXPECT_EQ(Points(QStringLiteral("M1")), 5);
}

TEST_F(Exchange, AMemberGoneMeanwhileBooksNothing) {
    // The item costs 0 points, so a lack of points cannot be the reason for the refusal; the
    // missing member has to be noticed by itself. It is also stocked, so a half-done booking would
    // show in the stock.
    seed::Goods("110").Name("赠品").Stocked(true).Exchangeable(true).ExchangePoints(0).Insert(Db());
    InDialog([&] {
        Add("110", "2");
        Exec(QStringLiteral("delete from [会员信息] where [会员编号]='M1'"));
        // Dumped after the member is deleted, so that the comparison covers just what the save
        // does.
        const QString before = testsupport::DumpRows(Db());
        Save();
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_NE(xzdhspForm->result(), QDialog::Accepted);
        EXPECT_EQ(testsupport::DumpRows(Db()), before);
    });
}

TEST_F(Exchange, AQuantityMustBeOneToFourDigits) {
    InDialog([&] {
        for (const char* typed : {"0", "00", "", "abc", "1.5", "-2", " "}) {
            SCOPED_TRACE(typed);
            messages.clear();
            Add("101", QString::fromLatin1(typed));
            // Exactly one message per attempt. The list is cleared before each, so an old message
            // cannot pass for a new one.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(LastMessage().text, QStringLiteral("兑换商品数量不能为空或零！"));
            EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        }
        EXPECT_EQ(zorvmsDMForm->ADODS_tmpdhsp.RecordCount(), 0);
        // The field cuts the text to four characters, which makes 9999 the largest quantity.
        Quantity()->setText(QStringLiteral("123456"));
        EXPECT_EQ(Quantity()->text(), QStringLiteral("1234"));
        Add("101", "9999");
        EXPECT_EQ(xzdhspForm->BasketPoints, 9999 * 30);
    });
}

// Goods 101 and 103 share a name but not a code. The second is refused, and its 5 points are not
// added to the 30.
TEST_F(Exchange, AnItemOfTheSameNameIsRefusedWhateverItsCode) {
    InDialog([&] {
        Add("101", "1");
        messages.clear();
        Add("103", "1");
        EXPECT_EQ(LastMessage().text, QStringLiteral("该商品已存在已选商品列表中！"));
        EXPECT_EQ(Column(zorvmsDMForm->ADODS_tmpdhsp, QStringLiteral("项目编码")),
                  QStringList({"101"}));
        EXPECT_EQ(xzdhspForm->BasketPoints, 30);
    });
}

TEST_F(Exchange, StockedGoodsLeaveTheMainWarehouseOthersKeepTheirStock) {
    // The basket costs 3 * 30 + 2 * 20 + 50 = 180 points, more than the fixture's 100.
    SetPoints(QStringLiteral("M1"), 500);
    hyglForm->RefreshMemberList();
    InDialog([&] {
        Add("101", "3");
        Add("107", "2");
        Add("102", "1");
        Save();
    });
    // Stock may go below zero; the first posting in the main warehouse makes its row.
    EXPECT_EQ(Stock(QStringLiteral("101")), QStringList({"-3", "主仓库=-3"}));
    // Both the item's total and its main warehouse row drop from 5 to 3; the second warehouse
    // keeps its 9.
    EXPECT_EQ(Stock(QStringLiteral("107")), QStringList({"3", "主仓库=3", "二仓=9"}));
    // Not a stocked item: its 4 stay although one was exchanged, and no warehouse row appears.
    EXPECT_EQ(Stock(QStringLiteral("102")), QStringList({"4"}));
}

TEST_F(Exchange, PointsAreSummedInSixtyFourBitsAndNeverWrap) {
    seed::Goods("108").Name("大奖").Exchangeable(true).ExchangePoints(2147483647).Insert(Db());
    seed::Goods("109")
        .Name("巨奖")
        .Exchangeable(true)
        .ExchangePoints(std::numeric_limits<qint64>::max() / 2)
        .Insert(Db());
    InDialog([&] {
        Add("108", "9999");
        // 2147483647 * 9999 = 21472688986353, far beyond 32 bits.
        EXPECT_EQ(xzdhspForm->BasketPoints, Q_INT64_C(21472688986353));
        Click("BitBtn3");
        EXPECT_EQ(LastMessage().text, QStringLiteral("会员积分不够，无法兑换！"));
        // A line that would not fit in 64 bits never reaches the basket.
        messages.clear();
        // The price is half of the largest 64-bit number, so two would still fit and three do not.
        // The check has to come before the multiplication is relied on, or a wrapped total could
        // look affordable.
        Add("109", "3");
        EXPECT_EQ(LastMessage().text, QStringLiteral("该商品的兑换积分超出范围，不能兑换！"));
        EXPECT_EQ(zorvmsDMForm->ADODS_tmpdhsp.RecordCount(), 1);
        EXPECT_EQ(xzdhspForm->BasketPoints, Q_INT64_C(21472688986353));
    });
    EXPECT_EQ(Count(QStringLiteral("兑换商品记录")), 0);
    EXPECT_EQ(Points(QStringLiteral("M1")), 100);
}

TEST_F(Exchange, TheBasketsDeleteTakesTheLineAndItsPointsOut) {
    InDialog([&] {
        Add("101", "2");
        Add("105", "1");
        // The delete button works on the basket's current row, so the cursor is moved to 101
        // first. A failed ASSERT leaves just this lambda, not the whole test.
        ASSERT_TRUE(zorvmsDMForm->ADODS_tmpdhsp.Locate(QStringLiteral("项目编码"), "101"));
        Click("BitBtn2");
        // 2 * 30 + 70 = 130 would be more than the member has; without the first line the 70 left
        // are affordable.
        EXPECT_EQ(xzdhspForm->BasketPoints, 70);
        Save();
    });
    EXPECT_EQ(Records(), QStringList({"M1|张三|105|1|70|30"}));
}

TEST_F(Exchange, AnEmptyBasketOrCancelBooksNothing) {
    InDialog([&] {
        Save();
        // Saving an empty basket counts as done and closes the dialog, without a record.
        EXPECT_EQ(xzdhspForm->result(), QDialog::Accepted);
    });
    InDialog([&] {
        Add("101", "1");
        AnswerCancel();
        // Answering the question with cancel books nothing and leaves the dialog open; BitBtn4
        // then ends it as rejected.
        Click("BitBtn3");
        Click("BitBtn4");
        EXPECT_EQ(xzdhspForm->result(), QDialog::Rejected);
    });
    EXPECT_EQ(Count(QStringLiteral("兑换商品记录")), 0);
    EXPECT_EQ(Points(QStringLiteral("M1")), 100);
    // The basket stays in its work table until the next opening.
    EXPECT_EQ(Count(QStringLiteral("临时兑换商品")), 1);
}

TEST_F(Exchange, TheRightIsChecked) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    // Clicked without InDialog, because the dialog must not open; the list of shown dialogs
    // confirms this.
    hyglForm->SpeedButton6Click();
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行兑换商品操作！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_EQ(shownDialogs, QStringList({"ThyglForm"}));
}

class ExchangeDelete : public Exchange {
protected:
    // The records are inserted directly, so points and stock still stand at 100 and 5 as if
    // nothing had been exchanged. The second record belongs to a member that does not exist.
    void SetUp() override {
        Exchange::SetUp();
        seed::ExchangeRecord("M1", "107")
            .MemberName("张三")
            .At("2024-03-10 09:00:00")
            .Name("浴巾")
            .Quantity(2)
            .Points(40)
            .Left(60)
            .Insert(Db());
        seed::ExchangeRecord("GONE", "101")
            .MemberName("王五")
            .At("2024-03-10 09:10:00")
            .Name("毛巾")
            .Quantity(1)
            .Points(30)
            .Left(0)
            .Insert(Db());
        // Opened after the inserts so that the page contains them. It starts on the record of M1,
        // which the first take-back therefore works on.
        hyglForm->OpenTodayRecords(ThyglForm::Exchanges);
    }
    // "删除" on the exchange page.
    void TakeBack() { Child<QPushButton>(hyglForm, QStringLiteral("SpeedButton20"))->click(); }
    // The exchange page of the members window.
    db::Dataset& Page() { return zorvmsDMForm->ADOQ_dhspjl; }
};

TEST_F(ExchangeDelete, OnlyTheSuperUserTakesAnExchangeBack) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    // The operator may exchange goods, yet that right does not extend to taking an exchange back.
    SetRight(QStringLiteral("小王"), QStringLiteral("兑换商品"), true);
    CurrentOperator = QStringLiteral("小王");
    // No answer is queued: the refusal comes before the question that the super user gets further
    // down.
    TakeBack();
    EXPECT_EQ(LastMessage().text, QStringLiteral("只有超级用户才能删除兑换记录！"));
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
    CurrentOperator = kSuperUser;
    AnswerCancel();
    TakeBack();
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    EXPECT_EQ(Count(QStringLiteral("兑换商品记录")), 2);
    EXPECT_EQ(Points(QStringLiteral("M1")), 100);
}

TEST_F(ExchangeDelete, ReturnsThePointsAndTheStock) {
    AnswerOk();
    TakeBack();
    // 100 + 40 = 140 points, and the 2 pieces raise both the total and the main warehouse from 5
    // to 7.
    EXPECT_EQ(Points(QStringLiteral("M1")), 140);
    EXPECT_EQ(Stock(QStringLiteral("107")), QStringList({"7", "主仓库=7", "二仓=9"}));
    EXPECT_EQ(Column(Page(), QStringLiteral("会员编号")), QStringList({"GONE"}));
    EXPECT_EQ(zorvmsDMForm->ADODS_hyxx.FieldByName(QStringLiteral("当前积分")).AsInteger(), 140);

    // A member deleted since: his points go nowhere, the goods still go back.
    AnswerOk();
    // The page has moved on to the remaining record, so the same button now works on GONE. Item
    // 101 had no main warehouse row; the return creates it with 1.
    TakeBack();
    EXPECT_EQ(Page().RecordCount(), 0);
    EXPECT_EQ(Stock(QStringLiteral("101")), QStringList({"1", "主仓库=1"}));
    EXPECT_EQ(Points(QStringLiteral("M1")), 140);
    // The other member keeps his points: those of the missing one are not credited to somebody
    // else.
    EXPECT_EQ(Points(QStringLiteral("M2")), 10);
}

TEST_F(ExchangeDelete, TheStockFlagIsReadAtTheDelete) {
    // Clears the stocked mark after the exchange was recorded. The goods are then not put back and
    // the stock stays at 5, while the 40 points are still returned.
    Exec(QStringLiteral("update [商品信息] set [进货标记]=0 where [项目编码]='107'"));
    AnswerOk();
    TakeBack();
    EXPECT_EQ(Stock(QStringLiteral("107")), QStringList({"5", "主仓库=5", "二仓=9"}));
    EXPECT_EQ(Points(QStringLiteral("M1")), 140);
}

TEST_F(ExchangeDelete, ARecordGoneMeanwhileReturnsNothing) {
    // Deletes the row behind the page, which still shows it. A take-back that trusted the page
    // would return points and stock for a record that no longer exists.
    Exec(QStringLiteral("delete from [兑换商品记录] where [项目编码]='107'"));
    const QString before = testsupport::DumpRows(Db());
    AnswerOk();
    TakeBack();
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_EQ(testsupport::DumpRows(Db()), before);
}

// A failure forced at each data-changing statement leaves every table as it was and shows the
// error; the attempt then goes through.
using ExchangeFault = ExchangeDelete;

TEST_F(ExchangeFault, ATwoLineExchangeOfStockedGoods) {
    int failures = 0;
    InDialog([&] {
        Add("101", "1");
        Add("107", "2");
        // The body is one attempt and reports whether it succeeded. Save queues a new answer each
        // time, and the basket must survive a failure for the next attempt to have the same two
        // lines.
        failures = FailEachWrite([&] {
            Save();
            return xzdhspForm->result() == QDialog::Accepted;
        });
    });
    // Per line its record, [当前库存] and the warehouse row; then the member.
    EXPECT_EQ(failures, 7);
    // 100 - 30 - 2 * 20 = 30: the points are taken once, however many attempts failed before.
    EXPECT_EQ(Points(QStringLiteral("M1")), 30);
    EXPECT_EQ(Stock(QStringLiteral("107")), QStringList({"3", "主仓库=3", "二仓=9"}));
}

TEST_F(ExchangeFault, ATakeBack) {
    const int failures = FailEachWrite([&] {
        AnswerOk();
        TakeBack();
        // The page starts with two records, so one left means that the take-back went through.
        return Page().RecordCount() == 1;
    });
    // The member, [当前库存], the warehouse row, the record.
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(Points(QStringLiteral("M1")), 140);
}

}  // namespace
