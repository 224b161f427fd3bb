// Tests of the minute timer on the main window: the passes of its creation, and a tick
// redrawing the board and bringing up the reminder window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>
#include <QTimer>

#include "core/main.h"
#include "core/zorvmsDM.h"
#include "frontdesk/txck.h"
#include "platform/db/value.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace {

// SetUp only fills the database and leaves CreateForms to the tests, so a test can first add rows
// that the creation passes must meet. Creation or a direct call of Timer1Timer then does the work,
// and the test reads the outcome from the tables, the board and the reminder window. The seeded
// times are offsets from the fixture's now, which a test moves forward by hand, so no test waits
// for a real minute.
class MainTimerTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Exec(
            QStringLiteral("insert into [钟点计费] values('包间计时',60,30,15,10,0,"
                           "'按最小计费单位计费',5,0,0)"));
        seed::RoomType("包间")
            .Nature("无")
            .InitialFee(0)
            .Ticket(0)
            .Billing("包间计时")
            .Insert(Db());
        // The first pair is spelled out because the braced pairs after it take their type from it.
        for (const auto& [tag, state] :
             {std::pair{"1", "占用"}, {"2", "可供"}, {"3", "预订"}, {"4", "停用"}})
            seed::Tag(tag).Type("包间").Nature("无").State(state).Insert(Db());
        seed::Bill("KD202403100001", "1").Total(0).Insert(Db());
        // A room fee booked at price 0 85 minutes ago.
        seed::Line("KD202403100001", "1", "包间费")
            .Price(0)
            .Quantity(1)
            .Amount(0)
            .At(now.addSecs(-85 * 60))
            .Mode("包间计时")
            .Insert(Db());
        // The hold ends 30 seconds after now: still running when the forms are created, over once
        // a test moves the clock by 60 seconds.
        Exec(QStringLiteral("insert into [预订包间] ([预订状态],[房间类型],[房间编号],[联系电话],"
                            "[保留时间]) values('预订中','包间','3','123',?1)"),
             {now.addSecs(30)});
    }
    // Gives each tile as tag:picture, so "4:3" is tag 4 with picture 3. Page 0 is enough because
    // SetUp seeds a single room type.
    static QStringList Tiles() {
        QStringList tiles;
        const BoardView* view = mainForm->board().BoardViews().at(0);
        for (int i = 0; i < view->count(); ++i)
            tiles << view->item(i)->text() + u':' +
                         QString::number(board::PictureOfTile(view->item(i)));
        return tiles;
    }
    static QStringList Counters() {
        return {mainForm->Label22->text(), mainForm->Label23->text(), mainForm->Label24->text(),
                mainForm->Label25->text(), mainForm->Label26->text()};
    }
    // The query needs no where clause as long as SetUp's room fee is the only row of the table.
    double Line(const QString& column) {
        return db::AsFloat(Scalar(QStringLiteral("select [%1] from [顾客消费]").arg(column)));
    }
};

// The room fee is 85 minutes old and its billing row begins with 60 and 30: 85 * 30 / 60 gives the
// 42.5 expected in the line and in the bill's total.
TEST_F(MainTimerTest, CreationPricesOpenLinesRotatesShiftsAndStartsTheTimer) {
    Exec(QStringLiteral("update [技师状态] set [启用状态]=1,[自动排班]=1"));
    Exec(
        QStringLiteral("insert into [班次] values('早班','08:00:00','16:00:00',0),"
                       "('晚班','16:00:00','23:59:59',0)"));
    // The shift is dated yesterday, which makes it due for rotation to the other of the two
    // shifts.
    Exec(QStringLiteral("insert into [技师排班] values('T01','早班','08:00:00','16:00:00',?1)"),
         {now.date().addDays(-1)});
    Exec(QStringLiteral("insert into [即时提醒] values(1,'09:00:00','昨天的提醒')"));
    CreateForms();

    // The start-up pass gives the price-0 line the charge as its quantity.
    EXPECT_DOUBLE_EQ(Line(QStringLiteral("消费金额")), 42.5);
    EXPECT_DOUBLE_EQ(Line(QStringLiteral("消费数量")), 42.5);
    EXPECT_DOUBLE_EQ(db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客开单]"))),
                     42.5);
    EXPECT_EQ(Scalar(QStringLiteral("select [服务班次] from [技师排班]")).toString(),
              QStringLiteral("晚班"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [即时提醒]")).toLongLong(), 0);
    const auto* timer = mainForm->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 60000);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainTimerTest, ATickRedrawsTheWholeBoardAndClearsTheSelection) {
    CreateForms();
    auto* title = Child<QLabel>(mainForm, QStringLiteral("Label4"));
    mainForm->ShowStateClick(QStringLiteral("占用"));
    ASSERT_EQ(Tiles(), QStringList({"1:1"}));
    mainForm->board().SetSelectedTag(QStringLiteral("1"));
    title->setText(QStringLiteral("包间1"));

    now = now.addSecs(60);  // the reservation on 3 has run out
    mainForm->Timer1Timer();
    EXPECT_EQ(Tiles(), QStringList({"1:1", "2:0", "3:0", "4:3"}));
    // All four tags, one occupied, two available, none reserved, one disabled: tag 3 has moved
    // from reserved to available.
    EXPECT_EQ(Counters(), QStringList({"4", "1", "2", "0", "1"}));
    EXPECT_TRUE(mainForm->SelectedTag().isEmpty());
    // The tick drops the selection but leaves the title of the information panel as it was.
    EXPECT_EQ(title->text(), QStringLiteral("包间1"));
    // At price 0 the tick keeps the quantity the start-up pass gave.
    EXPECT_DOUBLE_EQ(Line(QStringLiteral("消费数量")), 42.5);
    EXPECT_FALSE(txckForm->isVisible());
}

TEST_F(MainTimerTest, ADueReminderRisesInTheMainWindowsLowerRightCorner) {
    CreateForms();
    mainForm->resize(1200, 800);
    Exec(QStringLiteral("insert into [开房提醒] values(?1,'09:59:00','1号包间到时',0)"),
         {now.addSecs(-60)});
    mainForm->Timer1Timer();
    ASSERT_TRUE(txckForm->isVisible());
    const QSize main = mainForm->frameGeometry().size();
    const QSize own = txckForm->frameGeometry().size();
    EXPECT_EQ(txckForm->pos().x(), main.width() - own.width() - 5);
    // The integer division rounds down to a whole multiple of 5: a height of 203 gives 213 / 5 * 5
    // = 210.
    EXPECT_EQ(txckForm->pos().y(), main.height() - (own.height() + 10) / 5 * 5);
    EXPECT_EQ(txckForm->Grid()->model()->rowCount(), 1);
}

}  // namespace
