// Tests of the open order: the launchers and their refusals, the form's amounts and group
// list, the rows the commit writes, the reservation pick, the opening slip, and a failure at
// any statement of the commit leaving the database as it was.
#include "frontdesk/gkkd.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "frontdesk/fixture.h"
#include "frontdesk/kdxxreport.h"
#include "frontdesk/xzydbk.h"

namespace {

// The tests seed a small hall, create the forms, press the launcher on a tile and then work the
// order form by calling its handlers from inside a modal callback. OpenOrderOn joins these steps:
// what it is given runs while the form is up, and the checks on tables, tiles and the slip follow
// once it has closed. Tags are seeded before CreateForms, and fields are filled before
// BitBtn1Click commits. The static helpers read the shared gkkdForm and zorvmsDMForm, so they
// belong inside the steps, while the group's dataset is open.
class OpenOrderTest : public testsupport::FrontDeskFixture {
protected:
    // A men's hall with an opening fee of 5, a ticket of 20 and four tags; the bath fee 38.
    void SeedHall(const QString& billingType = {}) {
        // With these prices one guest comes to 5 + 20 + 38 = 63. A billing type, when passed,
        // gives each opened tag of the hall a room-fee line as well; the default leaves that line
        // out.
        AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"), 5, 20, billingType);
        // One-digit and two-digit numbers together show how the tags are sorted: as text, 10 and
        // 11 come before 9.
        for (const char* tag : {"8", "9", "10", "11"})
            AddTag(QString::fromLatin1(tag), QStringLiteral("普通区"), QStringLiteral("男"),
                   QStringLiteral("可供"));
        SetBathPrice(38);
    }
    // A control of the open-order form by its name.
    template <class T>
    static T* F(const char* name) {
        // The lookup goes through the one shared form instance, so it works only after
        // CreateForms.
        return Child<T>(gkkdForm, QString::fromLatin1(name));
    }
    // Ticks the tag in the list of further tags and adds it to the group.
    static void AddToGroup(const QString& tagNo) {
        // The match is exact because a looser one for a short number could hit longer numbers too.
        // A failed ASSERT leaves this helper only, not the calling test, which then goes on with
        // the group unchanged.
        const auto found = F<QListWidget>("ListBox1")->findItems(tagNo, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << tagNo.toStdString();
        F<QListWidget>("ListBox1")->setCurrentItem(found.front());
        // The handler adds whatever row is current in the list, so the current item has to be set
        // before this call.
        gkkdForm->SpeedButton1Click();
    }
    // Reads the group from the dataset behind the form, not from the grid, as row number and tag
    // joined by a colon: the main tag 8 alone gives "1:8".
    static QStringList GroupList() {
        QStringList rows;
        db::Dataset& g = zorvmsDMForm->ADODS_kdsp;
        for (int r = 0; r < g.RecordCount(); ++r)
            rows << db::AsString(g.ValueAt(r, 0)) + QLatin1Char(':') +
                        db::AsString(g.ValueAt(r, 1));
        return rows;
    }
    // Gives the tags still on offer in the order the list box holds them, so that a test sees both
    // which tags are left and where a returned one lands.
    static QStringList ListBox() {
        QStringList items;
        for (int i = 0; i < F<QListWidget>("ListBox1")->count(); ++i)
            items << F<QListWidget>("ListBox1")->item(i)->text();
        return items;
    }
    // Opens the order form on the tile through the toolbar and runs the steps on it.
    void OpenOrderOn(const QString& tagNo, std::function<void()> steps) {
        // The launcher works on the selected tile, so the selection comes before the trigger.
        SelectTile(tagNo);
        // The callback has to be registered before Trigger, which runs the dialog. The tests'
        // steps capture their locals by reference; that holds because the form has closed again
        // before this method returns.
        OnModal([steps](QDialog* d) {
            EXPECT_EQ(d, gkkdForm);
            // One form instance serves each opening, so the result of an earlier order could
            // linger. Cleared to 0, result() tells a form that is still open (0) from a committed
            // one (Accepted).
            d->setResult(0);
            steps();
            return d->result();
        });
        Trigger(Launcher::OpenOrder);
    }
    // Sorted by [编号], so the expected lists check the order of the lines as well as their
    // contents.
    QStringList Lines() {
        return Rows(
            QStringLiteral("select [帐单号],[手牌号],[消费项目],[项目单价],[打折比例],"
                           "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式],"
                           "[结帐标志] from [顾客消费] order by [编号]"));
    }
};

// The tag the form was opened on is the main one and carries the amounts of the whole group; the
// other tags share its bill number but bring only their own opening fee. The five lines written
// therefore sum to 60 + 114 + 5 + 5 + 5 = 189, which is the 179 on the main row plus 5 on each of
// the other two.
TEST_F(OpenOrderTest, AGroupOfThreeTagsOpensOneBill) {
    SeedHall();
    CreateForms();
    OpenOrderOn(QStringLiteral("8"), [&] {
        EXPECT_EQ(F<QLabel>("Panel3")->text(), QStringLiteral("包间计费方法：不计包间费"));
        EXPECT_EQ(F<QLabel>("Label12")->text(), QStringLiteral("8"));
        EXPECT_EQ(F<QLabel>("Label14")->text(), QStringLiteral("普通区(男)"));
        // For one guest the ticket amount is 20 and the bath amount 38; Label17 adds the opening
        // fee: 20 + 38 + 5 = 63.
        EXPECT_EQ(QStringList({F<QLabel>("Label13")->text(), F<QLabel>("Label15")->text(),
                               F<QLabel>("Label16")->text(), F<QLineEdit>("Edit2")->text(),
                               F<QLineEdit>("Edit4")->text(), F<QLabel>("Label17")->text()}),
                  QStringList({"5.00", "20.00", "38.00", "20.00", "38.00", "63.00"}));
        // The other available tags of the type, in text order of their numbers.
        EXPECT_EQ(ListBox(), QStringList({"10", "11", "9"}));
        EXPECT_EQ(GroupList(), QStringList({"1:8"}));
        AddToGroup(QStringLiteral("9"));
        AddToGroup(QStringLiteral("10"));
        EXPECT_EQ(GroupList(), QStringList({"1:8", "2:9", "3:10"}));
        // Guests and baths have both risen with the group to 3, giving 3 × 20 = 60 and 3 × 38 =
        // 114. The form's total still counts the opening fee once, so it shows 60 + 114 + 5 = 179.
        EXPECT_EQ(QStringList({F<QLineEdit>("Edit1")->text(), F<QLineEdit>("Edit3")->text(),
                               F<QLineEdit>("Edit2")->text(), F<QLineEdit>("Edit4")->text(),
                               F<QLabel>("Label17")->text()}),
                  QStringList({"3", "3", "60.00", "114.00", "179.00"}));
        F<QDoubleSpinBox>("CurrencyEdit1")->setValue(200);
        // The blanks around the note are gone in the stored rows, and the note is written to the
        // row of each tag.
        F<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("  生日聚会 "));
        gkkdForm->BitBtn1Click();
        EXPECT_EQ(gkkdForm->result(), QDialog::Accepted);
    });

    EXPECT_TRUE(messages.empty());
    // In rowid order the main tag's row comes first. It alone holds the deposit of 200 and the
    // total of 179; the rows of 9 and 10 have a deposit of 0 and a total of 5.
    EXPECT_EQ(Rows(QStringLiteral("select * from [顾客开单] order by rowid")),
              QStringList({"KD202403100001|8|200|179|2024-03-10|2024-03-10 10:00:00|<null>|0|"
                           "正在消费|*|*|生日聚会",
                           "KD202403100001|9|0|5|2024-03-10|2024-03-10 10:00:00|<null>|0|"
                           "正在消费|*|*|生日聚会",
                           "KD202403100001|10|0|5|2024-03-10|2024-03-10 10:00:00|<null>|0|"
                           "正在消费|*|*|生日聚会"}));
    // The part that all five lines share: the fixture's clock reading, * for no waiter, the
    // operator, an empty billing mode and the settlement flag 0.
    const QString tail = QStringLiteral("2024-03-10 10:00:00|*|超级用户||0");
    EXPECT_EQ(Lines(), QStringList({"KD202403100001|8|门票|20|1|3|60|" + tail,
                                    "KD202403100001|8|浴资|38|1|3|114|" + tail,
                                    "KD202403100001|8|初始费用|5|1|1|5|" + tail,
                                    "KD202403100001|9|初始费用|5|1|1|5|" + tail,
                                    "KD202403100001|10|初始费用|5|1|1|5|" + tail}));
    // Edit6 was left alone, so the commit must not write a reminder.
    EXPECT_EQ(Count(QStringLiteral("开房提醒")), 0);
    // The stored state and the tile's picture are checked separately, because the commit has to
    // change both. Tag 11 was offered but not added, and keeps both as they were.
    for (const char* tag : {"8", "9", "10"}) {
        EXPECT_EQ(State(QString::fromLatin1(tag)), QStringLiteral("占用")) << tag;
        EXPECT_EQ(Picture(QString::fromLatin1(tag)), board::kOccupied) << tag;
    }
    EXPECT_EQ(State(QStringLiteral("11")), QStringLiteral("可供"));
    EXPECT_EQ(Picture(QStringLiteral("11")), board::kAvailable);

    // The opening slip.
    report::Report& slip = kdxxreportForm->QuickRep1;
    EXPECT_EQ(slip.LabelText(QStringLiteral("QRLabel2")), QStringLiteral("主单手牌：8"));
    // Each further tag is followed by a semicolon, the last one included, and the main tag is not
    // repeated here.
    EXPECT_EQ(slip.LabelText(QStringLiteral("QRLabel3")), QStringLiteral("其它手牌：9;10;"));
    EXPECT_EQ(slip.LabelText(QStringLiteral("QRLabel4")), QStringLiteral("押金总额：200.00"));
    EXPECT_EQ(slip.LabelText(QStringLiteral("QRLabel5")),
              QStringLiteral("进店时间：2024-03-10 10:00:00"));
    // Stops the test when nothing was rendered, since pages[0] is read next.
    ASSERT_EQ(kdxxreportForm->Rendered().Count(), 1);
    EXPECT_DOUBLE_EQ(kdxxreportForm->Rendered().pages[0].width, 58);
    EXPECT_DOUBLE_EQ(kdxxreportForm->Rendered().pages[0].height, 53.18);

    // The next bill of the day follows on; the slip of a single tag names no other tag.
    OpenOrderOn(QStringLiteral("11"), [&] { gkkdForm->BitBtn1Click(); });
    // The group of three used up one number, not three: the last four digits go from 0001 to 0002.
    EXPECT_EQ(
        db::AsString(Scalar(QStringLiteral("select [帐单号] from [顾客开单] where [手牌号]='11'"))),
        QStringLiteral("KD202403100002"));
    EXPECT_EQ(kdxxreportForm->QuickRep1.LabelText(QStringLiteral("QRLabel3")),
              QStringLiteral("其它手牌："));
}

// Each case rewrites the prices in the database and opens the form again, so the form has to read
// them on opening and not when it is created. A price of 0 writes no line. A billing type writes a
// 包间费 line even when it has no rule, then at price 0; in both cases that line starts with quantity
// 0 and amount 0.
TEST_F(OpenOrderTest, TheFixedLinesFollowThePricesAndTheBillingType) {
    const struct {
        const char* what;
        double initialFee, ticket, bath;
        const char* billingType;
        bool ruleExists;
        QStringList lines;  // item|price|quantity|amount|billing mode, in order
    } cases[] = {
        {"all prices 0, no billing type", 0, 0, 0, "", false, {}},
        {"billing type with its rule", 0, 0, 0, "包间A", true, {"包间费|30|0|0|包间A"}},
        {"billing type without a rule", 0, 0, 0, "包间B", false, {"包间费|0|0|0|包间B"}},
        {"ticket only", 0, 12.5, 0, "", false, {"门票|12.5|1|12.5|"}},
        {"everything",
         8,
         10,
         30,
         "包间A",
         true,
         {"门票|10|1|10|", "浴资|30|1|30|", "初始费用|8|1|8|", "包间费|30|0|0|包间A"}},
    };
    // Only 包间A gets a rule. 包间B appears in the cases without one, which is why its line is
    // expected at price 0.
    AddBillingType(QStringLiteral("包间A"), 30);
    AddRoomType(QStringLiteral("贵宾房"), QStringLiteral("无"), 0, 0);
    AddTag(QStringLiteral("V1"), QStringLiteral("贵宾房"), QStringLiteral("无"),
           QStringLiteral("可供"));
    CreateForms();
    for (const auto& c : cases) {
        // The previous case left V1 occupied with an open bill. Without these resets the launcher
        // would refuse the tag and the next case would never reach the form.
        Exec(QStringLiteral("delete from [顾客消费]"));
        Exec(QStringLiteral("delete from [顾客开单]"));
        Exec(QStringLiteral("update [手牌房间] set [状态]='可供'"));
        // No where clause is needed, as this test seeds a single room type. The list fills the
        // numbered placeholders in order.
        Exec(QStringLiteral("update [房间类型] set [初始费用]=?1,[门票价格]=?2,[计费方式]=?3"),
             {c.initialFee, c.ticket, QString::fromUtf8(c.billingType)});
        SetBathPrice(c.bath);
        OpenOrderOn(QStringLiteral("V1"), [] { gkkdForm->BitBtn1Click(); });
        EXPECT_EQ(
            Rows(QStringLiteral("select [消费项目],[项目单价],[消费数量],[消费金额],[计费方式] "
                                "from [顾客消费] order by [编号]")),
            c.lines)
            << c.what;
        // The room fee adds nothing at opening, so the bill total is the sum of the three fixed
        // prices, in the last case 8 + 10 + 30 = 48.
        EXPECT_EQ(db::AsFloat(Scalar(QStringLiteral("select [消费金额] from [顾客开单]"))),
                  c.initialFee + c.ticket + c.bath)
            << c.what;
    }
}

// The guest count drives the bath quantity but not the other way round, and a change of the group
// sets both to the number of tags in it, whatever was typed before.
TEST_F(OpenOrderTest, GuestsBathQuantityAndTheGroupList) {
    SeedHall();
    CreateForms();
    OpenOrderOn(QStringLiteral("8"), [&] {
        F<QLineEdit>("Edit1")->setText(QStringLiteral("3"));
        EXPECT_EQ(F<QLineEdit>("Edit3")->text(), QStringLiteral("3"));
        EXPECT_EQ(F<QLineEdit>("Edit2")->text(), QStringLiteral("60.00"));
        // Two baths for three guests: 2 × 38 = 76, and the total becomes 60 + 76 + 5 = 141.
        F<QLineEdit>("Edit3")->setText(QStringLiteral("2"));
        EXPECT_EQ(F<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
        EXPECT_EQ(F<QLineEdit>("Edit4")->text(), QStringLiteral("76.00"));
        EXPECT_EQ(F<QLabel>("Label17")->text(), QStringLiteral("141.00"));
        // An emptied guest count works as 0 for the ticket and, through the bath quantity that
        // follows it, for the bath. Only the opening fee of 5 is left in the total.
        F<QLineEdit>("Edit1")->clear();
        EXPECT_EQ(QStringList({F<QLineEdit>("Edit2")->text(), F<QLineEdit>("Edit4")->text(),
                               F<QLabel>("Label17")->text()}),
                  QStringList({"0.00", "0.00", "5.00"}));
        // The reminder field puts a 0 back when it is emptied.
        F<QLineEdit>("Edit6")->clear();
        EXPECT_EQ(F<QLineEdit>("Edit6")->text(), QStringLiteral("0"));

        // Nothing is added without a chosen tag.
        F<QListWidget>("ListBox1")->setCurrentItem(nullptr);
        gkkdForm->SpeedButton1Click();
        EXPECT_EQ(GroupList(), QStringList({"1:8"}));
        AddToGroup(QStringLiteral("9"));
        AddToGroup(QStringLiteral("11"));
        // The guest count had been emptied before the two tags were added, and yet it shows 3 and
        // not 2: it is taken from the rows of the group, main tag included, and not raised by one
        // for each tag.
        EXPECT_EQ(F<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
        EXPECT_EQ(ListBox(), QStringList({"10"}));
        // Removing the middle row renumbers the rest and gives the tag back to the list.
        zorvmsDMForm->ADODS_kdsp.SetRecNo(2);
        // The handler removes the dataset's current record, which is why the record is chosen
        // first.
        gkkdForm->SpeedButton2Click();
        EXPECT_EQ(GroupList(), QStringList({"1:8", "2:11"}));
        EXPECT_EQ(ListBox(), QStringList({"10", "9"}));
        // Both quantities go down with the group, from 3 to 2.
        EXPECT_EQ(F<QLineEdit>("Edit1")->text(), QStringLiteral("2"));
        EXPECT_EQ(F<QLineEdit>("Edit3")->text(), QStringLiteral("2"));
        // The main tag stays.
        zorvmsDMForm->ADODS_kdsp.SetRecNo(1);
        gkkdForm->SpeedButton2Click();
        EXPECT_EQ(LastMessage().text, QStringLiteral("主单手牌不能删除！"));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        EXPECT_EQ(GroupList(), QStringList({"1:8", "2:11"}));
        gkkdForm->BitBtn2Click();
    });
    // Leaving through BitBtn2Click discards the group: no bill row, no change of state, and the
    // group's dataset is closed, so GroupList has nothing to read from here on.
    EXPECT_EQ(Count(QStringLiteral("顾客开单")), 0);
    EXPECT_EQ(State(QStringLiteral("8")), QStringLiteral("可供"));
    EXPECT_FALSE(zorvmsDMForm->ADODS_kdsp.Active());
}

// Grid and dataset have to agree both ways: a change of the dataset shows in the grid, and the row
// picked in the grid becomes the record that is removed.
TEST_F(OpenOrderTest, TheGroupGridShowsTheListAndRemovesTheRowPickedInIt) {
    SeedHall();
    CreateForms();
    OpenOrderOn(QStringLiteral("8"), [&] {
        QTableView* grid = F<QTableView>("DBGrid1");
        // Reads through the grid's model, which is what the operator sees, and in the same form as
        // GroupList so that the two can be compared directly.
        const auto shown = [grid] {
            QStringList rows;
            const QAbstractItemModel* m = grid->model();
            for (int r = 0; r < m->rowCount(); ++r)
                rows << m->index(r, 0).data().toString() + QLatin1Char(':') +
                            m->index(r, 1).data().toString();
            return rows;
        };
        // Model rows count from 0 while the numbers shown count from 1, so pick(1) chooses "2:9".
        const auto pick = [grid](int row) { grid->setCurrentIndex(grid->model()->index(row, 1)); };
        AddToGroup(QStringLiteral("9"));
        AddToGroup(QStringLiteral("10"));
        AddToGroup(QStringLiteral("11"));
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(),
                  QStringLiteral("开单手牌"));
        EXPECT_EQ(shown(), QStringList({"1:8", "2:9", "3:10", "4:11"}));

        // The row picked goes, not the one added last.
        pick(1);
        gkkdForm->SpeedButton2Click();
        EXPECT_EQ(GroupList(), QStringList({"1:8", "2:10", "3:11"}));
        // The grid must have followed both the removal and the renumbering without being opened
        // again.
        EXPECT_EQ(shown(), GroupList());
        EXPECT_EQ(ListBox(), QStringList({"9"}));
        EXPECT_EQ(F<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
        // The double click removes the row it lands on.
        pick(2);
        // The signal is emitted directly in place of a mouse click and carries the current index,
        // so pick(2) has to come first; at this point it means "3:11".
        emit grid->doubleClicked(grid->currentIndex());
        EXPECT_EQ(shown(), QStringList({"1:8", "2:10"}));
        // A returned tag is appended and not sorted back in: in text order 11 would stand before
        // 9.
        EXPECT_EQ(ListBox(), QStringList({"9", "11"}));

        // The main tag stays, whichever way it is picked.
        messages.clear();
        pick(0);
        gkkdForm->SpeedButton2Click();
        emit grid->doubleClicked(grid->currentIndex());
        // One refusal comes from the button and one from the double click.
        EXPECT_EQ(MessageTexts(), QStringList({"主单手牌不能删除！", "主单手牌不能删除！"}));
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Warning);
        EXPECT_EQ(shown(), QStringList({"1:8", "2:10"}));
        gkkdForm->BitBtn2Click();
    });
}

// Each case opens the form afresh, puts one unusable entry into one field and commits. The answer
// must be exactly one message naming that field. The guest count, bath quantity and reminder go up
// to 9999, the deposit up to 999999.99.
TEST_F(OpenOrderTest, ACountOrDepositNoTillCanMeanIsRefusedAndNothingIsWritten) {
    SeedHall();
    CreateForms();
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"Edit1", "10000", "宾客人数不能大于9999！"},
        {"Edit1", "1,5", "宾客人数“1,5”不是有效的数字：只能输入数字！"},
        {"Edit3", "10000", "浴资数量不能大于9999！"},
        {"Edit6", "99999", "计时提醒不能大于9999！"},
        {"CurrencyEdit1", "1,5", "押金金额“1,5”不是有效的数字：只能输入数字和一个小数点！"},
        {"CurrencyEdit1", "1000000", "押金金额不能大于999999.99！"},
    };
    for (const auto& c : cases) {
        OpenOrderOn(QStringLiteral("8"), [&] {
            // Taken with the form already open, so that the comparison covers the refused commit
            // alone.
            const QStringList before = Snapshot();
            messages.clear();
            // Looked up as a plain widget because the cases cover two kinds of control. Whatever
            // is not a line edit is taken for the deposit box without a check, so a case with a
            // third kind of control needs a branch of its own.
            auto* field = Child<QWidget>(gkkdForm, QString::fromLatin1(c.field));
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->setText(QString::fromLatin1(c.text));
            } else {
                // Typed over the deposit shown, as the operator does.
                auto* deposit = static_cast<QDoubleSpinBox*>(field);
                // setValue takes a number and clamps it to the box's range, so neither "1,5" nor
                // 1000000 could reach the commit that way; key presses bring the text in. Focus
                // and selection come first so that it replaces the amount shown.
                deposit->setFocus();
                deposit->selectAll();
                QTest::keyClicks(deposit, QString::fromLatin1(c.text));
            }
            gkkdForm->BitBtn1Click();
            EXPECT_EQ(MessageTexts(), QStringList(QString::fromUtf8(c.message))) << c.text;
            EXPECT_EQ(gkkdForm->result(), 0) << "the form stays open";
            EXPECT_EQ(Snapshot(), before) << c.field << " " << c.text;
            // A refusal leaves the form up, so it is closed here before the next case opens it
            // again.
            gkkdForm->BitBtn2Click();
        });
    }
}

TEST_F(OpenOrderTest, AReminderIsWrittenForTheMinutesAsked) {
    SeedHall();
    CreateForms();
    OpenOrderOn(QStringLiteral("8"), [&] {
        F<QLineEdit>("Edit6")->setText(QStringLiteral("30"));
        gkkdForm->BitBtn1Click();
    });
    // Thirty minutes after the clock's 10:00:00 is 10:30:00, stored once with the date and once as
    // a time alone. The text is built from the tag and the minutes asked for.
    EXPECT_EQ(Rows(QStringLiteral("select * from [开房提醒]")),
              QStringList({"2024-03-10 10:30:00|10:30:00|8包间已计时:30分钟！|0"}));
}

// Each case lacks just one condition. Tag 8 is free in the case without the right, for instance,
// so that refusal can only come from the operator.
TEST_F(OpenOrderTest, TheLaunchersRefuseWhatCannotBeOpened) {
    SeedHall();
    Exec(QStringLiteral("update [手牌房间] set [状态]='占用' where [编号]='9'"));
    Exec(QStringLiteral("update [手牌房间] set [状态]='停用' where [编号]='10'"));
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CreateForms();
    const struct {
        const char* what;
        const char* tile;  // empty: none selected
        const char* operatorName;
        const char* message;
        ui::MsgStyle style;
    } cases[] = {
        {"without the right", "8", "小王", "对不起，您无权进行顾客开单操作！", ui::MsgStyle::Error},
        {"no tile selected", "", "超级用户", "请选择手牌后开单！", ui::MsgStyle::Warning},
        {"occupied", "9", "超级用户", "请选择其它可供手牌开单！", ui::MsgStyle::Warning},
        {"disabled", "10", "超级用户", "请选择其它可供手牌开单！", ui::MsgStyle::Warning},
    };
    for (const auto& c : cases) {
        messages.clear();
        CurrentOperator = QString::fromUtf8(c.operatorName);
        // The tile of the case before would otherwise stay selected, and the case without a tile
        // would open the form on tag 8.
        mainForm->board().ClearSelectedTag();
        // The first character of an empty string is 0, so the case without a tile selects nothing.
        if (*c.tile) SelectTile(QString::fromLatin1(c.tile));
        Trigger(Launcher::OpenOrder);
        // Stops the test when no message came, since messages[0] is read next.
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(messages[0].style, c.style) << c.what;
    }
    EXPECT_TRUE(shownDialogs.isEmpty());
}

// The commit looks at the tags again and does not rely on what it saw when the form opened. One
// taken tag refuses the whole group. In the third case the room's state still reads 可供, so an
// unsettled bill on the tag is enough by itself.
TEST_F(OpenOrderTest, ATagTakenWhileTheFormWasOpenIsRefusedAndNothingIsWritten) {
    const struct {
        const char* what;
        const char* change;
    } cases[] = {
        {"a group tag became occupied", "update [手牌房间] set [状态]='占用' where [编号]='9'"},
        {"a group tag was disabled", "update [手牌房间] set [状态]='停用' where [编号]='9'"},
        {"the main tag got an open bill",
         "insert into [顾客开单] ([帐单号],[手牌号],[结帐标志]) values ('KD202403100005','8',0)"},
    };
    SeedHall();
    CreateForms();
    for (const auto& c : cases) {
        // Undoes the change of the case before, so that each case starts with free tags and
        // without bills.
        Exec(QStringLiteral("delete from [顾客开单]"));
        Exec(QStringLiteral("update [手牌房间] set [状态]='可供'"));
        OpenOrderOn(QStringLiteral("8"), [&] {
            AddToGroup(QStringLiteral("9"));
            // Plays a second till: the row changes behind the open form, after tag 9 has already
            // joined the group. The snapshot follows this change, so it shows only what the commit
            // itself writes.
            Exec(QString::fromUtf8(c.change));
            const QStringList before = Snapshot();
            messages.clear();
            gkkdForm->BitBtn1Click();
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].text, QStringLiteral("请选择其它可供手牌开单！")) << c.what;
            EXPECT_EQ(Snapshot(), before) << c.what;
            EXPECT_EQ(gkkdForm->result(), 0) << c.what;  // the form stays open
            gkkdForm->BitBtn2Click();
        });
        EXPECT_EQ(Picture(QStringLiteral("8")), board::kAvailable) << c.what;
    }
}

// On a reserved tag the launcher brings up two dialogs in turn, the reservation pick and then the
// open order, so each round registers two callbacks in that order. The tile is selected once and
// serves all three rounds.
TEST_F(OpenOrderTest, AReservedRoomOffersItsReservationsFirst) {
    SeedHall();
    Exec(QStringLiteral("update [手牌房间] set [状态]='预订' where [编号]='8'"));
    // Only 李四 and 张三 qualify: 王五 has cancelled and 赵六 belongs to room 9. 李四 is inserted first but
    // arrives later, which tells an order by arrival from an order by row.
    const struct {
        const char* guest;
        const char* arrival;
        const char* state;
        const char* room;
    } reservations[] = {{"李四", "2024-03-10 12:00:00", "预订中", "8"},
                        {"张三", "2024-03-10 09:30:00", "预订中", "8"},
                        {"王五", "2024-03-10 11:00:00", "已取消", "8"},
                        {"赵六", "2024-03-10 11:00:00", "预订中", "9"}};
    for (const auto& r : reservations)
        Exec(QStringLiteral("insert into [预订包间] ([预订状态],[房间编号],[宾客姓名],[联系电话],"
                            "[预抵时间]) values (?1,?2,?3,'138',?4)"),
             {QString::fromUtf8(r.state), QString::fromUtf8(r.room), QString::fromUtf8(r.guest),
              QString::fromUtf8(r.arrival)});
    CreateForms();
    SelectTile(QStringLiteral("8"));

    // The pick dialog cancelled: nothing deleted, the open order still comes.
    OnModal([](QDialog* d) {
        EXPECT_EQ(d, xzydbkForm);
        xzydbkForm->BitBtn2Click();
        return d->result();
    });
    OnModal([](QDialog*) { return int(QDialog::Rejected); });
    Trigger(Launcher::OpenOrder);
    EXPECT_EQ(Count(QStringLiteral("预订包间")), 4);

    // Ticking the first row (the earliest arrival) deletes that reservation even though the
    // open order is then cancelled; the tag stays reserved.
    OnModal([&](QDialog*) {
        // The last column is the reservation's own [编号]: 张三 was inserted second and has 2, 李四 has
        // 1. An arrival at 09:30 is offered although the clock already reads 10:00.
        EXPECT_EQ(
            Rows(QStringLiteral("select * from [选择预订宾客]")),
            QStringList({"0|张三|2024-03-10 09:30:00|138|2", "0|李四|2024-03-10 12:00:00|138|1"}));
        auto* grid = Child<QTableView>(xzydbkForm, QStringLiteral("DBGrid1"));
        // Column 4 is that reservation number, kept in the rows but not shown to the operator.
        EXPECT_TRUE(grid->isColumnHidden(4));
        EXPECT_EQ(grid->model()->data(grid->model()->index(0, 0), Qt::CheckStateRole),
                  QVariant(Qt::Unchecked));
        xzydbkForm->DBGrid1CellClick(0, 1);  // not the tick column: nothing
        xzydbkForm->DBGrid1CellClick(0, 0);
        EXPECT_EQ(grid->model()->data(grid->model()->index(0, 0), Qt::CheckStateRole),
                  QVariant(Qt::Checked));
        xzydbkForm->BitBtn1Click();
        return xzydbkForm->result();
    });
    OnModal([](QDialog*) {
        gkkdForm->BitBtn2Click();
        return int(QDialog::Rejected);
    });
    Trigger(Launcher::OpenOrder);
    EXPECT_EQ(Rows(QStringLiteral("select [宾客姓名] from [预订包间] order by [编号]")),
              QStringList({"李四", "王五", "赵六"}));
    EXPECT_EQ(State(QStringLiteral("8")), QStringLiteral("预订"));

    // A reserved main tag opens like an available one.
    OnModal([](QDialog*) {
        // 李四's reservation is still pending, so the pick comes up again before the order.
        xzydbkForm->BitBtn2Click();
        return int(QDialog::Rejected);
    });
    OnModal([](QDialog*) {
        gkkdForm->BitBtn1Click();
        return gkkdForm->result();
    });
    Trigger(Launcher::OpenOrder);
    EXPECT_EQ(State(QStringLiteral("8")), QStringLiteral("占用"));
    EXPECT_EQ(Picture(QStringLiteral("8")), board::kOccupied);
}

TEST_F(OpenOrderTest, TheTileDoubleClickOpensTheFormOfTheTagsState) {
    SeedHall();
    Exec(QStringLiteral("update [手牌房间] set [状态]='占用' where [编号]='9'"));
    Exec(QStringLiteral("update [手牌房间] set [状态]='停用' where [编号]='11'"));
    // State and unsettled bill are seeded together, as a committed order would leave them.
    AddOpenBill(QStringLiteral("KD202403100001"), QStringLiteral("9"));
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CreateForms();

    // Without the right an available tile opens nothing, but stays selected.
    CurrentOperator = QStringLiteral("小王");
    DoubleClickTile(QStringLiteral("8"));
    EXPECT_EQ(LastMessage().text, QStringLiteral("对不起，您无权进行顾客开单操作！"));
    EXPECT_EQ(mainForm->SelectedTag(), QStringLiteral("8"));
    // An occupied tile opens add consumption, which checks no right.
    OnModal([](QDialog* d) { return d->result(); });
    DoubleClickTile(QStringLiteral("9"));
    CurrentOperator = kSuperUser;
    OnModal([](QDialog* d) { return d->result(); });
    DoubleClickTile(QStringLiteral("8"));
    // The refused double click has left no entry, and the order of the two names shows which form
    // came for which tile.
    EXPECT_EQ(shownDialogs, QStringList({"TzjxfForm", "TgkkdForm"}));
}

// A failure forced at each data-changing statement of an open order of three tags (with a
// reminder and a room-fee line) leaves every table as it was and the board unchanged; the
// form stays open, and the order succeeds once no failure is forced.
TEST_F(OpenOrderTest, AFailureAtAnyStatementLeavesTheDatabaseAsItWas) {
    AddBillingType(QStringLiteral("包间A"), 30);
    // The billing type gives each of the three tags a 包间费 line, and so one more write per tag that
    // can fail.
    SeedHall(QStringLiteral("包间A"));
    CreateForms();
    int failures = 0;
    OpenOrderOn(QStringLiteral("8"), [&] {
        AddToGroup(QStringLiteral("9"));
        AddToGroup(QStringLiteral("10"));
        F<QLineEdit>("Edit6")->setText(QStringLiteral("15"));
        F<QDoubleSpinBox>("CurrencyEdit1")->setValue(100);
        const QStringList before = Snapshot();
        for (int n = 1;; ++n) {
            messages.clear();
            // The nth write from here on fails; 0 switches the forcing off again before the
            // outcome is checked.
            Db().FailAfterWrites(n);
            gkkdForm->BitBtn1Click();
            Db().FailAfterWrites(0);
            // Once n is larger than the number of writes nothing fails any more and the commit
            // goes through, which ends the loop.
            if (gkkdForm->result() == QDialog::Accepted) break;
            ++failures;
            ASSERT_EQ(messages.size(), 1u) << n;
            EXPECT_EQ(messages[0].style, ui::MsgStyle::Error) << n;
            EXPECT_EQ(Snapshot(), before) << "after a failure at write " << n;
            for (const char* tag : {"8", "9", "10"})
                EXPECT_EQ(Picture(QString::fromLatin1(tag)), board::kAvailable) << n;
            // Ends the loop if the order is never accepted. Like the ASSERT above, it leaves only
            // the lambda, so the checks after OpenOrderOn still run.
            ASSERT_LT(n, 100);
        }
    });
    // Reminder, 门票, 浴资, and per tag its bill row, 初始费用, 包间费 and state: 15 writes.
    EXPECT_EQ(failures, 15);
    EXPECT_EQ(Count(QStringLiteral("顾客开单")), 3);
    // 门票 and 浴资 once for the order, 初始费用 and 包间费 for each of three tags: 2 + 3 × 2 = 8. A higher
    // count would mean that a failed try had left lines behind.
    EXPECT_EQ(Count(QStringLiteral("顾客消费")), 8);
    EXPECT_EQ(Count(QStringLiteral("开房提醒")), 1);
    EXPECT_EQ(Picture(QStringLiteral("10")), board::kOccupied);
}

}  // namespace
