// Tests of the minute tick and the start-up pass: re-pricing of time-billed lines and tag
// totals, technician and room reminders, expired reservations, and how the tick's database
// work, the board and the reminder window fit together.
#include "core/timer.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <QTableView>

#include "core/zorvmsDM.h"
#include "frontdesk/txck.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "support/fixture.h"
#include "support/grids.h"
#include "support/seed.h"

namespace {

// The default bill of AddLine and TagTotal. Many tests put several tags on this one bill, so a
// total is identified by bill and tag together, not by the bill alone.
const QString kBill = QStringLiteral("KD202403100001");
const QString kRoomFee = QStringLiteral("包间费");
// Joins a line to its price: SetUp stores a billing type under this name, and a line is
// time-billed when its [计费方式] holds the same text. A line whose mode names no billing type keeps
// its amount.
const QString kHourly = QStringLiteral("包间计时");

// Seeds bills, lines, tags, reservations and reminders relative to the fixture's clock `now`, runs
// a tick against them and reads the rows back. Tests move time by changing `now`, which stands at
// 10:00:00 when a test starts. What the tick does outside the database is collected in `calls`, so
// its order can be compared as a list.
class TickTest : public testsupport::AppFixture {
protected:
    // The base set-up has to come first, because the insert below needs the database it opens.
    void SetUp() override {
        AppFixture::SetUp();
        // 60-minute units at 30 yuan in 15-minute slices, billing from minute 10, base fee 5.
        AddBillingType(kHourly, 60, 15);
    }

    // Only the unit and the slice vary; the price of 30, the start at minute 10 and the base fee
    // of 5 are fixed here, and the expected amounts in the tests rest on them. Passing 0 for unit
    // or slice gives the incomplete types that pricing has to leave alone.
    void AddBillingType(const QString& name, int unit, int slice) {
        Exec(
            QStringLiteral("insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)],"
                           "[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],"
                           "[不足计费单位的计费方法],[费用1],[开单时间2],[费用2]) "
                           "values(?1,?2,30,?3,10,0,'按最小计费单位计费',5,0,0)"),
            {name, unit, slice});
    }
    // The total starts at 0, so a nonzero total after a tick was written by that tick. The arrival
    // an hour ago plays no part in the expected prices, which follow each line's own booking time.
    void AddOpenBill(const QString& bill, const QString& tag) {
        seed::Bill(bill, tag)
            .Deposit(0)
            .Total(0)
            .Arrived(now.addSecs(-3600))
            .State("正在消费")
            .CheckoutNo("*")
            .Insert(Db());
    }
    // A line booked minutesAgo minutes before now; returns its 编号.
    qint64 AddLine(const QString& tag, const QString& item, double price, double quantity,
                   double amount, int minutesAgo, const QString& mode, bool settled = false,
                   const QString& bill = kBill) {
        return seed::Line(bill, tag, item)
            .Price(price)
            .Ratio(1)
            .Quantity(quantity)
            .Amount(amount)
            .At(now.addSecs(-60 * minutesAgo))
            .Waiter("*")
            .Clerk("超级用户")
            .Mode(mode)
            .Settled(settled)
            .Insert(Db());
    }
    // The column name is spliced into the text because SQL cannot bind an identifier as a
    // parameter; the id is still bound.
    double LineValue(qint64 id, const QString& column) {
        return db::AsFloat(Scalar(
            QStringLiteral("select [%1] from [顾客消费] where [编号]=?1").arg(column), {id}));
    }
    QString LineMode(qint64 id) {
        return db::AsString(
            Scalar(QStringLiteral("select [计费方式] from [顾客消费] where [编号]=?1"), {id}));
    }
    double TagTotal(const QString& tag, const QString& bill = kBill) {
        return db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客开单] where "
                                                 "[帐单号]=?1 and [手牌号]=?2"),
                                  {bill, tag}));
    }
    void AddTag(const QString& number, const QString& state) {
        seed::Tag(number).Type("包间").Nature("无").State(state).Insert(Db());
    }
    QString TagState(const QString& number) {
        return db::AsString(
            Scalar(QStringLiteral("select [状态] from [手牌房间] where [编号]=?1"), {number}));
    }
    // Inserts only the reservation. The tag's own row and state come from AddTag, so a test can
    // pair a reservation with an occupied tag or with no tag at all.
    void AddReservation(const QString& room, const QString& state, const QDateTime& holdUntil) {
        Exec(QStringLiteral("insert into [预订包间] ([预订状态],[房间类型],[房间编号],[联系电话],"
                            "[保留时间]) values(?1,'包间',?2,'123',?3)"),
             {state, room, holdUntil});
    }
    int Reservations(const QString& room) {
        return int(db::AsInteger(
            Scalar(QStringLiteral("select count(*) from [预订包间] where [房间编号]=?1"), {room})));
    }
    void AddTechnician(const QString& id, const QString& state, const QString& serving) {
        seed::Technician(id).Name("技师").State(state).Serving(serving).Insert(Db());
    }
    // The due moment is stored twice, as a full date and time and as a time of day. `line` is the
    // 编号 of the consumption line whose billing the reminder stops; 0 stands for no line.
    void AddTechnicianReminder(const QDateTime& due, const QString& text, const QString& tech,
                               qint64 line, bool fired = false) {
        Exec(QStringLiteral("insert into [技师提醒] ([详细时间],[提醒时间],[提醒内容],[提醒技师],"
                            "[包间名称],[包间编号],[消费编号],[提醒标志]) "
                            "values(?1,?2,?3,?4,'包间','8',?5,?6)"),
             {due, due.time(), text, tech, line, fired});
    }
    // Unlike a technician reminder, this one carries no technician and no line, so firing it only
    // has to list it and mark it as fired.
    void AddRoomReminder(const QDateTime& due, const QString& text, bool fired = false) {
        Exec(QStringLiteral("insert into [开房提醒] ([详细时间],[提醒时间],[提醒内容],[提醒标志]) "
                            "values(?1,?2,?3,?4)"),
             {due, due.time(), text, fired});
    }
    // The rows of [即时提醒] as "序号|提醒时间|提醒内容", in table order.
    QStringList InstantReminders() {
        db::Dataset ds(&Db(), QStringLiteral("select * from [即时提醒]"));
        ds.Open();
        QStringList rows;
        for (ds.First(); !ds.Eof(); ds.Next())
            rows << QStringLiteral("%1|%2|%3")
                        .arg(ds.Fields(0).AsString(), ds.Fields(1).AsString(),
                             ds.Fields(2).AsString());
        return rows;
    }

    // The tick with its board and window parts recorded.
    MinuteTick MakeTick() {
        // The callbacks capture the fixture and read its members when called, so a test may change
        // windowShowing after the tick object is built. The tick must not outlive the fixture.
        TickBoard b;
        b.setBoardTagImage = [this](const QString& tag, int picture) {
            calls << QStringLiteral("image %1 %2").arg(tag).arg(picture);
        };
        b.redraw = [this] { calls << QStringLiteral("redraw"); };
        b.reminderShowing = [this] { return windowShowing; };
        b.showReminderPopup = [this] {
            calls << QStringLiteral("popup");
            EXPECT_FALSE(Db().InTransaction()) << "the window is shown after the commit";
        };
        return MinuteTick(*zorvmsDMForm, std::move(b));
    }

    // Grows across ticks in the order the callbacks run. A test that checks a second tick by
    // itself clears it first.
    QStringList calls;
    // False makes a tick start the reminder list afresh; true makes it append to the rows already
    // there.
    bool windowShowing = false;
};

// One tick, then the start-up pass, over the same kinds of lines: what each kind ends with.
struct LineCase {
    const char* what;
    const char* item;
    double price;
    double quantity;
    double amount;
    int minutesAgo;
    // Either the name of a billing type or a text without a row in [钟点计费], such as 预设单价, 停止计费 or
    // nothing.
    const char* mode;
    bool settled;
    // Expected after the tick, which runs first.
    double tickAmount, tickQuantity;
    // Expected after the start-up pass, which runs over the rows the tick has already priced. The
    // two differ only for the line booked at price 0: the tick leaves its quantity at 1, while the
    // start-up pass writes the amount, 42.5, as the quantity.
    double startupAmount, startupQuantity;
};

// The position in this table is also the tag number, counted from 1. The first three rows are the
// ones that get a new price, and the test's closing check of tags 1 to 3 depends on that, so new
// cases belong at the end. Before minute 10 only the base fee of 5 is due, and 5 / 30 rounds to a
// quantity of 0.17.
const LineCase kLineCases[] = {
    // 85 minutes: 5 + 30 + two 15-minute slices at 7.5 = 42.5; quantity 42.5 / 30 = 1.42.
    {"room fee at the unit price", "包间费", 30, 1, 0, 85, "包间计时", false, 42.5, 1.42, 42.5,
     1.42},
    {"room fee booked at price 0", "包间费", 0, 1, 0, 85, "包间计时", false, 42.5, 1, 42.5, 42.5},
    {"before billing starts: the base fee", "包间费", 30, 1, 0, 9, "包间计时", false, 5, 0.17, 5,
     0.17},
    {"fixed price", "可乐", 5, 2, 10, 85, "预设单价", false, 10, 2, 10, 2},
    {"no billing mode", "门票", 20, 1, 20, 85, "", false, 20, 1, 20, 1},
    {"billing stopped", "包间费", 30, 1, 12, 85, "停止计费", false, 12, 1, 12, 1},
    {"cancel line", "包间费(退)", 30, -1, -35, 85, "包间计时", false, -35, -1, -35, -1},
    {"gift line", "包间费(赠)", 0, 1, 0, 85, "包间计时", false, 0, 1, 0, 1},
    {"billing type deleted", "包间费", 30, 1, 7, 85, "已删除的计费", false, 7, 1, 7, 1},
    {"billing type without a unit", "包间费", 30, 1, 8, 85, "零单位", false, 8, 1, 8, 1},
    {"billing type without a slice", "包间费", 30, 1, 9, 85, "零时间片", false, 9, 1, 9, 1},
    {"settled line", "包间费", 30, 1, 3, 85, "包间计时", true, 3, 1, 3, 1},
};

TEST_F(TickTest, RepricesOpenTimeBilledLinesAndTotalsTheirTags) {
    // These two types exist but lack a unit or a slice, unlike 已删除的计费, which has no row at all.
    // All three must leave the line's amount as booked.
    AddBillingType(QStringLiteral("零单位"), 0, 15);
    AddBillingType(QStringLiteral("零时间片"), 60, 0);
    std::vector<qint64> ids;
    int n = 0;
    for (const LineCase& c : kLineCases) {
        // One tag per case keeps each tag total equal to a single line's amount.
        const QString tag = QString::number(++n);
        AddOpenBill(kBill, tag);
        ids.push_back(AddLine(tag, QString::fromUtf8(c.item), c.price, c.quantity, c.amount,
                              c.minutesAgo, QString::fromUtf8(c.mode), c.settled));
    }

    // The order matters: the start-up pass gets the tick's results as input, which also shows that
    // pricing a line again does not add to its earlier amount.
    for (const bool startup : {false, true}) {
        SCOPED_TRACE(startup ? "start-up pass" : "tick");
        if (startup)
            RunStartupPricingPass(*zorvmsDMForm);
        else
            ASSERT_TRUE(MakeTick().Run());
        for (size_t i = 0; i < std::size(kLineCases); ++i) {
            const LineCase& c = kLineCases[i];
            SCOPED_TRACE(c.what);
            EXPECT_DOUBLE_EQ(LineValue(ids[i], QStringLiteral("消费金额")),
                             startup ? c.startupAmount : c.tickAmount);
            EXPECT_DOUBLE_EQ(LineValue(ids[i], QStringLiteral("消费数量")),
                             startup ? c.startupQuantity : c.tickQuantity);
        }
    }
    // Incomplete and missing billing types are passed over without a message to the user.
    EXPECT_TRUE(messages.empty());
    // Every tag whose lines were priced carries the sum of its lines.
    for (int tag : {1, 2, 3}) EXPECT_DOUBLE_EQ(TagTotal(QString::number(tag)), tag == 3 ? 5 : 42.5);
}

TEST_F(TickTest, TagTotalsSumEveryLineOfTheTagOnItsBill) {
    AddOpenBill(kBill, QStringLiteral("8"));
    AddLine(QStringLiteral("8"), kRoomFee, 30, 1, 0, 85, kHourly);
    AddLine(QStringLiteral("8"), kRoomFee, 30, 1, 0, 9, kHourly);
    AddLine(QStringLiteral("8"), QStringLiteral("可乐"), 5, 2, 10, 30, QStringLiteral("预设单价"));
    // Same bill but another tag, so its 5 must stay out of tag 8's total of 57.5.
    AddLine(QStringLiteral("9"), QStringLiteral("可乐"), 5, 1, 5, 30, QStringLiteral("预设单价"));
    ASSERT_TRUE(MakeTick().Run());
    EXPECT_DOUBLE_EQ(TagTotal(QStringLiteral("8")), 42.5 + 5 + 10);
}

TEST_F(TickTest, ATickOverLinesThatStandWritesNothing) {
    for (int i = 1; i <= 3; ++i) {
        const QString tag = QString::number(i);
        AddOpenBill(kBill, tag);
        AddLine(tag, kRoomFee, 30, 1, 0, 85, kHourly);
    }
    ASSERT_TRUE(MakeTick().Run());
    // A total left stale on purpose shows whether the next tick recomputes it.
    Exec(QStringLiteral("update [顾客开单] set [消费金额]=1 where [手牌号]='2'"));
    // Read after the stale total is stored, so that update is not counted. SQLite counts a row as
    // changed even when the new value equals the old one, so an equal count means that no row was
    // updated at all.
    const int before = sqlite3_total_changes(Db().Handle());
    ASSERT_TRUE(MakeTick().Run());
    EXPECT_EQ(sqlite3_total_changes(Db().Handle()), before);
    EXPECT_DOUBLE_EQ(TagTotal(QStringLiteral("2")), 1);

    // A slice later every line and its tag's total change again.
    now = now.addSecs(15 * 60);
    // The lines are now 100 minutes old, 90 of them billed: 5 + 30 + two slices of 7.5 = 50. Tag 2
    // reaches 50 from the stale 1, so the total is summed anew and not adjusted by the difference
    // of 7.5.
    ASSERT_TRUE(MakeTick().Run());
    for (int tag : {1, 2, 3}) EXPECT_DOUBLE_EQ(TagTotal(QString::number(tag)), 50);
}

TEST_F(TickTest, TheTicksDatabaseWorkCommitsOnceAndTheBoardFollows) {
    for (int i = 1; i <= 20; ++i) {
        const QString tag = QString::number(i);
        AddOpenBill(kBill, tag);
        AddLine(tag, kRoomFee, 30, 1, 0, 85, kHourly);
    }
    // The expired reservation and the due reminder add other kinds of writes to the 20 lines and
    // their totals; all of them have to share the one commit.
    AddTag(QStringLiteral("8"), QStringLiteral("预订"));
    AddReservation(QStringLiteral("8"), QStringLiteral("预订中"), now.addSecs(-60));
    AddRoomReminder(now.addSecs(-60), QStringLiteral("8号包间到时"));
    int commits = 0;
    // Captures nothing so that it converts to the plain function pointer SQLite takes; the counter
    // travels through the void pointer. A nonzero return would turn the commit into a rollback.
    const auto count = [](void* n) {
        ++*static_cast<int*>(n);
        return 0;  // let the commit go ahead
    };
    sqlite3_commit_hook(Db().Handle(), count, &commits);
    ASSERT_TRUE(MakeTick().Run());
    // The hook holds a pointer to the local counter, so it is removed before the counter goes out
    // of scope.
    sqlite3_commit_hook(Db().Handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    // Tag pictures come first, then the window, and the redraw closes the tick.
    EXPECT_EQ(calls, QStringList({"image 8 0", "popup", "redraw"}));
}

TEST_F(TickTest, ATechnicianReminderFreesTheTechnicianAndStopsTheLine) {
    AddOpenBill(kBill, QStringLiteral("8"));
    const qint64 line = AddLine(QStringLiteral("8"), QStringLiteral("足浴"), 30, 1, 0, 85, kHourly);
    AddTechnician(QStringLiteral("T01"), QStringLiteral("忙"), QStringLiteral("8号包间"));
    // T02 is just as busy but has no reminder, and shows that only the named technician is freed.
    AddTechnician(QStringLiteral("T02"), QStringLiteral("忙"), QStringLiteral("9号包间"));
    const QDateTime due = now.addSecs(-30);
    AddTechnicianReminder(due, QStringLiteral("T01 足浴到时"), QStringLiteral("T01"), line);

    ASSERT_TRUE(MakeTick().Run());
    EXPECT_EQ(Scalar(QStringLiteral("select [当前状态] from [技师] where [编号]='T01'")).toString(),
              QStringLiteral("闲"));
    EXPECT_EQ(Scalar(QStringLiteral("select [当前服务对象] from [技师] where [编号]='T01'")),
              QVariant(QStringLiteral("")));
    EXPECT_EQ(Scalar(QStringLiteral("select [当前状态] from [技师] where [编号]='T02'")).toString(),
              QStringLiteral("忙"));
    EXPECT_EQ(LineMode(line), QStringLiteral("停止计费"));
    // Priced before billing stopped, and kept from then on.
    EXPECT_DOUBLE_EQ(LineValue(line, QStringLiteral("消费金额")), 42.5);
    EXPECT_EQ(Scalar(QStringLiteral("select [提醒标志] from [技师提醒]")).toLongLong(), 1);
    // Shows the time the reminder was due, 30 seconds before 10:00:00, not the time of the tick.
    EXPECT_EQ(InstantReminders(), QStringList({"1|09:59:30|T01 足浴到时"}));

    calls.clear();
    // Were the line still billed, 145 minutes would cost 5 + 60 + 7.5 = 72.5, so an unchanged 42.5
    // proves that billing has stopped.
    now = now.addSecs(3600);
    ASSERT_TRUE(MakeTick().Run());
    EXPECT_DOUBLE_EQ(LineValue(line, QStringLiteral("消费金额")), 42.5);
    EXPECT_EQ(calls, QStringList({"redraw"}));  // fired once only
}

// With the window showing, the two old rows stay and numbering goes on at 3; with it hidden, the
// old rows are dropped and numbering restarts at 1. Technician reminders are listed before room
// reminders even when the room's was due earlier, here 09:59 before 09:58.
TEST_F(TickTest, FiredRemindersAreNumberedOnTheWindowsListOrAFreshOne) {
    struct {
        bool showing;
        QStringList expected;
    } cases[] = {
        {true,
         {"1|09:00:00|旧提醒", "2|09:10:00|旧提醒", "3|09:59:00|技师到时", "4|09:58:00|包间到时"}},
        {false, {"1|09:59:00|技师到时", "2|09:58:00|包间到时"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showing ? "window showing" : "window hidden");
        // Both cases share one database, so the rows and fired reminders of the first are removed
        // before the second.
        Exec(QStringLiteral("delete from [即时提醒]"));
        Exec(QStringLiteral("delete from [技师提醒]"));
        Exec(QStringLiteral("delete from [开房提醒]"));
        Exec(
            QStringLiteral("insert into [即时提醒] values(1,'09:00:00','旧提醒'),"
                           "(2,'09:10:00','旧提醒')"));
        AddTechnicianReminder(now.addSecs(-60), QStringLiteral("技师到时"), QStringLiteral("T01"),
                              0);
        AddRoomReminder(now.addSecs(-120), QStringLiteral("包间到时"));
        windowShowing = c.showing;
        calls.clear();
        ASSERT_TRUE(MakeTick().Run());
        EXPECT_EQ(InstantReminders(), c.expected);
        // Two reminders fire in the tick, yet the window is asked for once, and also when it is
        // already showing.
        EXPECT_EQ(calls.count(QStringLiteral("popup")), 1);
    }
}

TEST_F(TickTest, AReminderDueExactlyNowFiresOnTheNextTick) {
    AddRoomReminder(now, QStringLiteral("8号包间到时"));
    // An hour overdue but already marked as fired, so it must stay silent in both ticks.
    AddRoomReminder(now.addSecs(-3600), QStringLiteral("已提醒"), /*fired=*/true);
    ASSERT_TRUE(MakeTick().Run());
    EXPECT_TRUE(InstantReminders().isEmpty());
    EXPECT_EQ(calls, QStringList({"redraw"}));

    // Due at 10:00:00, the reminder is passed over at 10:00:00 and fires at 10:01:00: the due time
    // must lie strictly before now. The list still shows 10:00:00.
    now = now.addSecs(60);
    ASSERT_TRUE(MakeTick().Run());
    EXPECT_EQ(InstantReminders(), QStringList({"1|10:00:00|8号包间到时"}));
}

// An expired reservation is deleted whatever becomes of its tag. The tag turns 可供 only if it is
// not occupied and has no other active reservation.
TEST_F(TickTest, ExpiredReservationsFreeOnlyTagsNothingElseHolds) {
    const QDateTime past = now.addSecs(-60);
    struct {
        const char* tag;
        const char* state;
        const char* otherReservation;  // state of a second, unexpired row; null for none
        const char* expected;
    } cases[] = {
        {"1", "预订", "预订中", "预订"},  // another active reservation keeps it reserved
        {"2", "占用", nullptr, "占用"},   // an occupied tag stays occupied
        {"3", "预订", nullptr, "可供"},  {"4", "停用", nullptr, "可供"},  // whatever it was before
        {"5", "预订", "已取消", "可供"},  // a cancelled reservation holds nothing
        {"6", "预订", nullptr, "可供"},   // right after another expired row: not passed over
    };
    for (const auto& c : cases) {
        const QString tag = QString::fromUtf8(c.tag);
        AddTag(tag, QString::fromUtf8(c.state));
        AddReservation(tag, QStringLiteral("预订中"), past);
        if (c.otherReservation)
            AddReservation(tag, QString::fromUtf8(c.otherReservation), now.addDays(1));
    }
    AddTag(QStringLiteral("7"), QStringLiteral("预订"));
    // The same strict limit as for reminders: a hold that ends exactly now has not expired, so row
    // and state both stay.
    AddReservation(QStringLiteral("7"), QStringLiteral("预订中"), now);    // holds until now
    AddReservation(QStringLiteral("99"), QStringLiteral("已取消"), past);  // no such tag

    ASSERT_TRUE(MakeTick().Run());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const QString tag = QString::fromUtf8(c.tag);
        EXPECT_EQ(TagState(tag), QString::fromUtf8(c.expected));
        // Only the expired row goes; a second, unexpired row survives, even a cancelled one.
        EXPECT_EQ(Reservations(tag), c.otherReservation ? 1 : 0);
    }
    EXPECT_EQ(TagState(QStringLiteral("7")), QStringLiteral("预订"));
    EXPECT_EQ(Reservations(QStringLiteral("7")), 1);
    EXPECT_EQ(Reservations(QStringLiteral("99")), 0);
    // Tags 1 and 2 keep their state and get no new picture. Tag 99 gets a picture call although it
    // has no row in [手牌房间], so the board's callback must cope with an unknown number.
    EXPECT_EQ(calls, QStringList({"image 3 0", "image 4 0", "image 5 0", "image 6 0", "image 99 0",
                                  "redraw"}));
}

TEST_F(TickTest, ADatabaseErrorIsReportedOnceAndUndoesTheTick) {
    AddOpenBill(kBill, QStringLiteral("8"));
    const qint64 line = AddLine(QStringLiteral("8"), kRoomFee, 30, 1, 0, 85, kHourly);
    AddRoomReminder(now.addSecs(-60), QStringLiteral("8号包间到时"));
    // Kept in a variable because the nested call has to reach the very object whose Run is still
    // in progress.
    MinuteTick tick = MakeTick();
    // The error report's own event loop lets the timer fire again: that tick must not run.
    bool nestedRan = true;
    ui::SetMessageScript([&](const ui::MessageRecord& m) {
        messages.push_back(m);
        nestedRan = tick.Run();
        return true;
    });
    Db().FailAfterWrites(3);  // the line and the tag total are written, then the reminder fails
    EXPECT_FALSE(tick.Run());
    // Turns the forced failure off, so that the next tick can write.
    Db().FailAfterWrites(0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    EXPECT_FALSE(nestedRan);
    // A failed tick touches neither the board nor the window, as its database work was undone.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_DOUBLE_EQ(LineValue(line, QStringLiteral("消费金额")), 0);
    EXPECT_DOUBLE_EQ(TagTotal(QStringLiteral("8")), 0);
    // The rollback leaves the reminder unfired, which is why the next tick can still show it.
    EXPECT_EQ(Scalar(QStringLiteral("select [提醒标志] from [开房提醒]")).toLongLong(), 0);

    // The next tick starts afresh.
    EXPECT_TRUE(tick.Run());
    EXPECT_DOUBLE_EQ(TagTotal(QStringLiteral("8")), 42.5);
    EXPECT_EQ(calls, QStringList({"popup", "redraw"}));
}

TEST_F(TickTest, ShowReminderPopupRisesIntoTheLowerRightCorner) {
    TtxckForm window;
    zorvmsDMForm->ADODS_jstx.Open();
    // The screen size is passed in, so the expected position does not depend on the machine's
    // display. The window is already at its final place when the call returns.
    ShowReminderPopup(window, QSize(1024, 768));
    EXPECT_TRUE(window.isVisible());
    // The size including the window frame, since the corner position is worked out for the whole
    // window.
    const QSize own = window.frameGeometry().size();
    EXPECT_EQ(window.pos().x(), 1024 - own.width() - 5);
    // 768, 763, ... down to the last step not below 768 - height - 10.
    const int top = window.pos().y();
    // Together the three checks allow a single value. With a height of 203 the limit is 768 - 203
    // - 10 = 555, and the steps of 5 end at 558, as 553 would pass it.
    EXPECT_GE(top, 768 - own.height() - 10);
    EXPECT_LT(top - 5, 768 - own.height() - 10);
    EXPECT_EQ((768 - top) % 5, 0);
    const QTableView* grid = window.Grid();
    const int widths[] = {30, 60, 250};
    for (int c = 0; c < 3; ++c) testsupport::ExpectLaidOut(grid, c, widths[c]);
    window.close();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
