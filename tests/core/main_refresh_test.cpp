// The main window after every commit that changes a tag's state or an open bill: the info
// panel (deposit, receivable and the rest), its line grid and the five counters show what the
// database holds, as a new click on the tile would; after a failed commit they stay as they
// were, not read again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableView>

#include "checkout/gzdjz.h"
#include "checkout/lhjz.h"
#include "checkout/syjz.h"
#include "frontdesk/btjs.h"
#include "frontdesk/gkkd.h"
#include "frontdesk/gktc.h"
#include "frontdesk/reservations.h"
#include "frontdesk/spzt.h"
#include "frontdesk/thsp.h"
#include "frontdesk/xfzd.h"
#include "frontdesk/xgdj.h"
#include "frontdesk/xzjs.h"
#include "frontdesk/xzydbk.h"
#include "frontdesk/zjxf.h"
#include "support/rows.h"

namespace {

// Named ahead because Path holds a pointer to a member of this class, while the class in turn
// takes Path as its test parameter.
class MainWindowRefreshTest;

// One way of committing, from the tile selected before it, and what the main window shows
// after it: the panel's deposit and receivable, the rows of its line grid, and the counters
// (all, "占用", "可供", "预订", "停用").
struct Path {
    // Also becomes the suffix of the generated test's name, so it has to be unique in the table
    // and made of letters, digits or underscores.
    const char* name;
    const char* tile;
    // Runs twice in one test, first with its commit made to fail and then for real, so a path may
    // not depend on anything its own first run used up.
    void (MainWindowRefreshTest::*run)();
    // The two label texts joined by a bar. A lone "|" means both labels are empty, as on a tile
    // without an open bill.
    const char* depositAndReceivable;
    int lines;
    const char* counters;
};

// A path method queues its steps with OnForm and then triggers the launcher that opens the form.
// The one click that writes to the database goes through Commit, which decides from failing_
// whether to press plainly or to inject a failure and check that nothing moved.
class MainWindowRefreshTest : public testsupport::ReservationFixture,
                              public ::testing::WithParamInterface<Path> {
protected:
    // The men's hall: tag 8 occupied (deposit 10; a ticket of 20 and two cokes of 5), 9
    // available (with a cancelled reservation), 10 reserved, 11 disabled, 12 occupied (one
    // coke); goods, a technician on shift all day, a stored-value member with a bill on
    // account.
    void SetUp() override {
        ReservationFixture::SetUp();
        AddRoomType(kHall, kMen, 0, 20);
        SetBathPrice(0);
        const char* tags[][2] = {
            {"8", "占用"}, {"9", "可供"}, {"10", "预订"}, {"11", "停用"}, {"12", "占用"}};
        for (const auto& t : tags)
            AddTag(QString::fromUtf8(t[0]), kHall, kMen, QString::fromUtf8(t[1]));
        AddBill(kBill8, QStringLiteral("8"), 10);
        AddBill(kBill12, QStringLiteral("12"), 0);
        AddLine(kBill8, QStringLiteral("8"), QStringLiteral("门票"), 20, 1);
        // The number of this line is kept because the bill also has a ticket line, and SelectCoke
        // must land on exactly this one.
        coke8_ = AddLine(kBill8, QStringLiteral("8"), QStringLiteral("Coke"), 5, 2);
        AddLine(kBill12, QStringLiteral("12"), QStringLiteral("Coke"), 5, 1);
        // Bills are inserted with a total of 0, so this has to come after the last AddLine. It
        // gives tag 8 20 + 2 × 5 = 30 and tag 12 5, the figures the expected receivables start
        // from.
        Exec(QStringLiteral(
            "update [顾客开单] set [消费金额]=(select sum([消费金额]) from [顾客消费] l where "
            "l.[帐单号]=[顾客开单].[帐单号] and l.[手牌号]=[顾客开单].[手牌号])"));
        Reserve(QStringLiteral("10"), QStringLiteral("张三"), At("12:00:00"), At("14:00:00"));
        // The cancelled reservation leaves tag 9 available. It is there for RestoreReservation,
        // which brings it back and turns the tag to reserved.
        Reserve(QStringLiteral("9"), QStringLiteral("李四"), At("12:00:00"), At("14:00:00"),
                QStringLiteral("已取消"));
        AddCategory(QStringLiteral("酒水"), false);
        AddGoods(QStringLiteral("101"), QStringLiteral("酒水"), QStringLiteral("Coke"), 5);
        AddGoods(QStringLiteral("201"), QStringLiteral("服务类"), QStringLiteral("足疗"), 88);
        seed::Technician("001")
            .Name("小张")
            .Kind("足疗师")
            .State("闲")
            .From("00:00:00")
            .To("23:59:59")
            .Serving("*")
            .Insert(Db());
        seed::Member("M1")
            .Name("王五")
            .Kind("储值卡")
            .Balance(500)
            .Level("")
            .Points(0)
            .EarnsPoints(false)
            .Spent(0)
            .Password("")
            .State("可用")
            .Permanent(true)
            .Expiry("2030-01-01")
            .Insert(Db());
        // The bill on account belongs to tag 3, which has no tile in this house. Settling it
        // therefore must leave tile 8's panel and all five counters as they are.
        Exec(QStringLiteral(
            "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
            "[收款方式],[现金],[储值卡],[代金券],[信用卡],[收款日期],[收款时间],[进店时间],"
            "[收款人],[结帐状态],[会员编号],[会员姓名]) values ('ZD202403090001','3',0,100,0,0,"
            "'储值卡',0,0,0,0,'2024-03-09','2024-03-09 20:00:00','2024-03-09 18:00:00',"
            "'超级用户','挂帐','M1','王五')"));
        Exec(
            QStringLiteral("insert into [结帐清单] ([帐单号],[手牌号],[消费项目],[项目单价],"
                           "[打折比例],[消费数量],[应收金额],[入帐时间]) values "
                           "('ZD202403090001','3','浴资',100,1,1,100,'2024-03-09 18:00:00')"));
        // Comes last because the main window fills its board and counters from the rows present
        // when it is created.
        CreateForms();
    }

    void AddBill(const QString& bill, const QString& tag, double deposit) {
        seed::Bill(bill, tag)
            .Deposit(deposit)
            .Total(0)
            .Day(now.date())
            .Arrived(now.addSecs(-3600))
            .State("正在消费")
            .CheckoutNo("*")
            .Insert(Db());
    }
    // Returns the number of the inserted line. With a ratio of 1 the amount is simply price times
    // quantity, so two cokes at 5 are booked as 10.
    qint64 AddLine(const QString& bill, const QString& tag, const QString& item, double price,
                   double quantity) {
        return seed::Line(bill, tag, item)
            .Price(price)
            .Ratio(1)
            .Quantity(quantity)
            .Amount(price * quantity)
            .At(now.addSecs(-3600))
            .Waiter("*")
            .Clerk("超级用户")
            .Mode("预设单价")
            .Insert(Db());
    }

    // What the main window shows: the info panel, the rows of its grid and the counters.
    static QStringList Shown() {
        QStringList shown;
        // These labels are looked up by object name, so renaming one in the form breaks this list
        // at run time and not at compile time.
        for (const char* label :
             {"Label4", "Label17", "Label18", "Label19", "Label20", "Label21", "Panel10"})
            shown << Child<QLabel>(mainForm, QString::fromLatin1(label))->text();
        shown << mainForm->Label27->text();
        const QAbstractItemModel* grid = Child<QTableView>(mainForm, "DBGrid1")->model();
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << grid->index(r, c).data().toString();
            // One string per grid row, so a changed cell, a missing row or a different row order
            // makes two snapshots unequal.
            shown << cells.join(QLatin1Char('|'));
        }
        shown << Counters();
        return shown;
    }
    // The seeded house reads "5|2|1|1|1": five tags, of which 8 and 12 are occupied, 9 is
    // available, 10 reserved and 11 disabled.
    static QString Counters() {
        return QStringList({mainForm->Label22->text(), mainForm->Label23->text(),
                            mainForm->Label24->text(), mainForm->Label25->text(),
                            mainForm->Label26->text()})
            .join(QLatin1Char('|'));
    }
    static QString DepositAndReceivable() {
        return Child<QLabel>(mainForm, "Label20")->text() + QLatin1Char('|') +
               Child<QLabel>(mainForm, "Label21")->text();
    }
    static int GridRows() { return Child<QTableView>(mainForm, "DBGrid1")->model()->rowCount(); }

    // The committing click of a path. While failing_ is set its first write fails; rows
    // changed behind the window's back just before (a tag more, another initial fee) would
    // show on any refresh, so the window must show exactly what it showed before the click.
    void Commit(const std::function<void()>& press) {
        // On the second, real run the click is passed straight through. The checks that matter
        // then are in the test body.
        if (!failing_) return press();
        // A refresh after the failure would count this tag and show "6|2|1|1|2" where the window
        // still has to say "5|2|1|1|1".
        AddTag(QStringLiteral("99"), kHall, kMen, QStringLiteral("停用"));
        Exec(QStringLiteral("update [房间类型] set [初始费用]=7"));
        // Taken after the two hidden changes, yet not affected by them, because Shown reads the
        // widgets and not the database.
        const QStringList before = Shown();
        // The dump has to include the two planted changes. Taken earlier, it would differ from the
        // later one even after a complete rollback.
        const QString rows = testsupport::DumpRows(Db());
        messages.clear();
        Db().FailAfterWrites(1);
        press();
        // Switched off before the clean-up statements below, which write through the same
        // database.
        Db().FailAfterWrites(0);
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        // Looking for the injected text makes sure the commit failed for the planted reason and
        // was not turned down earlier by some check in the form.
        EXPECT_TRUE(LastMessage().text.contains(QStringLiteral("injected")));
        EXPECT_EQ(testsupport::DumpRows(Db()), rows);
        EXPECT_EQ(Shown(), before);
        // Both planted changes are undone so that the second run starts from the seeded house. A
        // leftover tag would raise the total to 6.
        Exec(QStringLiteral("delete from [手牌房间] where [编号]='99'"));
        Exec(QStringLiteral("update [房间类型] set [初始费用]=0"));
        // Tells the test body that the click was really reached, since none of the checks above
        // run if a path stops short of it.
        committed_ = true;
    }

    // Uses the real button, so a disabled one does nothing here, unlike the direct calls to
    // handlers such as BitBtn1Click.
    static void Click(QWidget* form, const char* name) {
        Child<QPushButton>(form, QString::fromLatin1(name))->click();
    }
    // An item that is not in the list gives index -1, which leaves the box with nothing chosen.
    static void Pick(QComboBox* box, const char* item) {
        box->setCurrentIndex(box->findText(QString::fromLatin1(item)));
    }

public:
    // The paths.
    void OpenOrder() {
        // The steps are queued before the launcher is triggered, because the form opens and closes
        // inside Trigger.
        OnForm(gkkdForm, [&] { Commit([] { gkkdForm->BitBtn1Click(); }); });
        Trigger(Launcher::OpenOrder);
    }
    // Tag 10 is reserved, so the reservation form gets its own step first. Only the click on the
    // order form is a Commit. Reserved then falls from 1 to 0 and occupied rises from 2 to 3.
    void OpenReservedOrder() {
        OnForm(xzydbkForm, [] { xzydbkForm->BitBtn1Click(); });
        OpenOrder();
    }
    // Runs the steps on tag 8's add-consumption sheet, then leaves it.
    void OnSheet(const std::function<void()>& steps) {
        OnForm(zjxfForm, [&] {
            steps();
            zjxfForm->BitBtn6Click();
        });
        Trigger(Launcher::AddConsumption);
    }
    // The cursor of the shared query is moved first, then the cell click makes the form take over
    // that row.
    static void ChooseGoods(const char* code) {
        ASSERT_TRUE(zorvmsDMForm->ADODS_xmqd.Locate(QStringLiteral("项目编码"), code));
        zjxfForm->DBGrid1CellClick();
    }
    void SelectCoke() {
        ASSERT_TRUE(zorvmsDMForm->ADOQ_gkxf.Locate(QStringLiteral("编号"), coke8_));
    }
    void BookGoods() {
        OnSheet([&] {
            ChooseGoods("101");
            Commit([] { zjxfForm->BitBtn7Click(); });
        });
    }
    // Booking item 201 brings up the technician form, so its steps are queued before BitBtn7Click.
    // The write happens on that inner form, and the receivable becomes 30 + 88 = 118.
    void AddService() {
        OnSheet([&] {
            ChooseGoods("201");
            OnForm(xzjsForm, [&] {
                ASSERT_TRUE(zorvmsDMForm->ADOQ_xzfws.Locate(QStringLiteral("编号"), "001"));
                Commit([] { xzjsForm->BitBtn1Click(); });
            });
            zjxfForm->BitBtn7Click();
        });
    }
    // Takes back one of the two cokes: the receivable drops by 5 to 25, while the grid grows from
    // two rows to three.
    void CancelLine() {
        OnSheet([&] {
            SelectCoke();
            OnForm(gktcForm, [&] {
                Child<QLineEdit>(gktcForm, "Edit1")->setText(QStringLiteral("1"));
                Commit([] { gktcForm->BitBtn1Click(); });
            });
            zjxfForm->BitBtn2Click();
        });
    }
    // Both cokes become free, so 30 - 10 leaves 20, but the line stays in the grid and the row
    // count remains 2.
    void GiveLine() {
        OnSheet([&] {
            SelectCoke();
            Commit([&] {
                AnswerOk();
                zjxfForm->BitBtn3Click();
            });
        });
    }
    void TransferLine() {
        OnSheet([&] {
            SelectCoke();
            OnForm(xfzdForm, [&] {
                Pick(Child<QComboBox>(xfzdForm, "ComboBox1"), "12");
                Commit([&] {
                    AnswerCancel();  // no transfer slip
                    xfzdForm->BitBtn1Click();
                });
            });
            zjxfForm->BitBtn5Click();
        });
    }
    void ChangeCheckIn() {
        OnForm(xgdjForm, [&] {
            // This amount comes on top of the deposit already paid: 10 + 30 gives the expected 40,
            // and the receivable stays at 30.
            Child<QDoubleSpinBox>(xgdjForm, "CurrencyEdit2")->setValue(30);
            Commit([] { xgdjForm->BitBtn1Click(); });
        });
        Trigger(Launcher::RegistrationChange);
    }
    // The bill moves from tag 8 to tag 9, so the selected tile ends with an empty panel. The
    // counters stay equal because one tag becomes occupied as the other becomes available.
    void SwapTag() {
        OnForm(thspForm, [&] {
            Pick(Child<QComboBox>(thspForm, "ComboBox1"), "9");
            Commit([] { thspForm->BitBtn1Click(); });
        });
        Trigger(Launcher::TagSwap);
    }
    void MergeBills() {
        OnForm(btjsForm, [&] {
            // Both open bills have to be picked one after the other before the merge is confirmed.
            // Both tags stay occupied, and tile 12 still shows its own coke of 5.
            for (const char* tag : {"8", "12"}) {
                ASSERT_TRUE(zorvmsDMForm->ADODS_hbq1.Locate(QStringLiteral("手牌号"), tag));
                btjsForm->SpeedButton1Click();
            }
            Commit([&] {
                AnswerOk();
                btjsForm->BitBtn1Click();
            });
        });
        Trigger(Launcher::MergeBills);
    }
    void DisableTag() {
        OnForm(spztForm, [&] { Commit([] { spztForm->SpeedButton4Click(); }); });
        Trigger(Launcher::TagStatus);
    }
    void ReserveTag() {
        OnEntry([&] {
            PickRoom(QStringLiteral("普通区(男)"), QStringLiteral("9"));
            E<QLineEdit>("Edit3")->setText(QStringLiteral("13900000000"));
            Commit([] { yddjlrForm->BitBtn1Click(); });
        });
        Trigger(Launcher::ReservationEntry);
    }
    // The reservation is found by guest name, so the seeded names must stay distinct. The handler
    // runs as a member pointer inside Commit, and reject() then closes the list so that Trigger
    // can return.
    void OnReservation(const char* guest, void (TydglForm::*action)()) {
        OnList([&] {
            ASSERT_TRUE(zorvmsDMForm->ADODS_ydbj.Locate(QStringLiteral("宾客姓名"), guest));
            Commit([&] {
                AnswerOk();
                (ydglForm->*action)();
            });
            ydglForm->reject();
        });
        Trigger(Launcher::ReservationList);
    }
    void DeleteReservation() { OnReservation("张三", &TydglForm::SpeedButton3Click); }
    void CancelReservation() { OnReservation("张三", &TydglForm::N4Click); }
    void RestoreReservation() { OnReservation("李四", &TydglForm::N5Click); }
    // "直接结帐" on the open checkout form.
    void SettleOnForm() {
        Commit([this] {
            AnswerOk();
            Click(syjzForm, "BitBtn1");
        });
    }
    void OnCheckout(const std::function<void()>& steps) {
        OnForm(syjzForm, steps);
        Trigger(Launcher::Checkout);
    }
    void SettleInCash() {
        OnCheckout([&] {
            // Consumption of 30 less the deposit of 10 leaves 20 to be paid.
            Child<QDoubleSpinBox>(syjzForm, "CurrencyEdit2")->setValue(20);
            SettleOnForm();
        });
    }
    void SettleCombined() {
        OnCheckout([&] {
            // The combined payment form opens from the checkout form's BitBtn2, so its steps must
            // be queued before that button is clicked.
            OnForm(lhjzForm, [&] {
                Child<QCheckBox>(lhjzForm, "CheckBox1")->setChecked(true);
                Commit([this] {
                    AnswerOk();
                    Click(lhjzForm, "BitBtn3");
                });
            });
            Click(syjzForm, "BitBtn2");
        });
    }
    void PutOnAccount() {
        OnCheckout([&] {
            Child<QLineEdit>(syjzForm, "Edit1")->setText(QStringLiteral("M1"));
            // Setting the text from code moves no focus, so the exit handler is called by hand to
            // take up the member number before the box is checked.
            syjzForm->Edit1Exit();
            Child<QCheckBox>(syjzForm, "CheckBox2")->setChecked(true);
            SettleOnForm();
        });
    }
    void SettleHungBill() {
        OnForm(gzdjzForm, [&] {
            // The checkout form is opened here from the list of bills on account by SpeedButton2,
            // not by the checkout launcher.
            OnForm(syjzForm, [&] { SettleOnForm(); });
            Click(gzdjzForm, "SpeedButton2");
            gzdjzForm->reject();
        });
        Trigger(Launcher::BillsOnAccount);
    }

protected:
    static inline const QString kHall = QStringLiteral("普通区");
    static inline const QString kMen = QStringLiteral("男");
    static inline const QString kBill8 = QStringLiteral("KD202403100001");
    static inline const QString kBill12 = QStringLiteral("KD202403100002");
    qint64 coke8_ = 0;
    bool failing_ = false;
    bool committed_ = false;
};

// Lets GoogleTest print the path's name in place of the raw bytes of the struct. It has to stay in
// the namespace of Path to be found.
void PrintTo(const Path& path, std::ostream* os) { *os << path.name; }

using T = MainWindowRefreshTest;
// Tile 8 starts with a deposit of 10, a receivable of 30 and two lines. The expected values are
// the state after the commit, not the difference from that start.
const Path kPaths[] = {
    {"OpenOrder", "9", &T::OpenOrder, "￥0.00|￥20.00", 1, "5|3|0|1|1"},
    {"OpenReservedOrder", "10", &T::OpenReservedOrder, "￥0.00|￥20.00", 1, "5|3|1|0|1"},
    {"BookGoods", "8", &T::BookGoods, "￥10.00|￥35.00", 3, "5|2|1|1|1"},
    {"AddService", "8", &T::AddService, "￥10.00|￥118.00", 3, "5|2|1|1|1"},
    {"CancelLine", "8", &T::CancelLine, "￥10.00|￥25.00", 3, "5|2|1|1|1"},
    {"GiveLine", "8", &T::GiveLine, "￥10.00|￥20.00", 2, "5|2|1|1|1"},
    {"TransferLine", "8", &T::TransferLine, "￥10.00|￥20.00", 1, "5|2|1|1|1"},
    {"ChangeCheckIn", "8", &T::ChangeCheckIn, "￥40.00|￥30.00", 2, "5|2|1|1|1"},
    {"SwapTag", "8", &T::SwapTag, "|", 0, "5|2|1|1|1"},
    {"MergeBills", "12", &T::MergeBills, "￥0.00|￥5.00", 1, "5|2|1|1|1"},
    {"DisableTag", "9", &T::DisableTag, "|", 0, "5|2|0|1|2"},
    {"ReserveTag", "9", &T::ReserveTag, "|", 0, "5|2|0|2|1"},
    {"DeleteReservation", "10", &T::DeleteReservation, "|", 0, "5|2|2|0|1"},
    {"CancelReservation", "10", &T::CancelReservation, "|", 0, "5|2|2|0|1"},
    {"RestoreReservation", "9", &T::RestoreReservation, "|", 0, "5|2|0|2|1"},
    {"SettleInCash", "8", &T::SettleInCash, "|", 0, "5|1|2|1|1"},
    {"SettleCombined", "8", &T::SettleCombined, "|", 0, "5|1|2|1|1"},
    {"PutOnAccount", "8", &T::PutOnAccount, "|", 0, "5|1|2|1|1"},
    {"SettleHungBill", "8", &T::SettleHungBill, "￥10.00|￥30.00", 2, "5|2|1|1|1"},
};

// The path runs twice on one window, and the tile is not selected again in between. A failed
// commit must therefore leave the selection usable for the successful one.
TEST_P(MainWindowRefreshTest, ThePanelTheGridAndTheCountersFollowTheCommit) {
    const Path& path = GetParam();
    const QString tile = QString::fromLatin1(path.tile);
    SelectTile(tile);
    ASSERT_EQ(Counters(), QStringLiteral("5|2|1|1|1"));

    // A failed commit: nothing written, the window as it was.
    failing_ = true;
    (this->*path.run)();
    // Without this, a path that stopped early would pass the first half with nothing checked.
    ASSERT_TRUE(committed_) << "the path never reached its commit";
    failing_ = false;
    EXPECT_EQ(Counters(), QStringLiteral("5|2|1|1|1"));

    // Drops the injected error of the first run, which the loop below would otherwise count
    // against the second.
    messages.clear();
    (this->*path.run)();
    for (const ui::MessageRecord& m : messages)
        EXPECT_NE(m.style, ui::MsgStyle::Error) << m.text.toStdString();
    EXPECT_EQ(DepositAndReceivable(), QString::fromUtf8(path.depositAndReceivable));
    EXPECT_EQ(GridRows(), path.lines);
    EXPECT_EQ(Counters(), QString::fromUtf8(path.counters));
    // Exactly what a new click on the tile shows.
    const QStringList shown = Shown();
    SelectTile(tile);
    EXPECT_EQ(shown, Shown());
}

INSTANTIATE_TEST_SUITE_P(EveryCommit, MainWindowRefreshTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
