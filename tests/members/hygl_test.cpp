// Tests of the members window's record pages (members' bills, transfers, recharges and
// exchanges), their filters and time windows, and the printed lists of the members' area.
#include "members/hygl.h"

#include <QAction>
#include <QPushButton>

#include "core/login.h"
#include "core/main.h"
#include "members/dhspjlreport.h"
#include "members/grxfmxreport.h"
#include "members/hyczhzreport.h"
#include "members/hyxfqkreport.h"
#include "members/hyxxreport.h"
#include "members/hyzzhzreport.h"
#include "members/members_support.h"
#include "support/golden.h"

namespace {

using testsupport::MembersTest;

// The text of the last laid-out item of that name.
QString ItemText(const report::Pages& pages, const QString& name) {
    // A name with no item gives a null string. The loops don't stop at a match, so a name laid out
    // twice, on one page or on several, gives the later text.
    QString text;
    for (const report::Page& p : pages.pages)
        for (const report::PageItem& item : p.items)
            if (item.name == name) text = item.text;
    return text;
}

// Seeds two members with bills, transfers, recharges and redemptions around 2024-03-10, then opens
// the members window on them. The expected counts and totals in the tests below are worked out
// from these rows, so a row added here changes several tests.
class MemberRecords : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        AddMember(QStringLiteral("M1"), QStringLiteral("张三"), QStringLiteral("储值卡"), 70);
        AddMember(QStringLiteral("M2"), QStringLiteral("李四"), QStringLiteral("储值卡"), 150.5);
        // Four bills fall on 2024-03-10 and one on the evening before. Bill ZD202403100002 carries
        // "*" instead of a member and must stay out of the lists; the others cover the settled,
        // recharge and on-account statuses.
        const struct {
            const char* bill;
            const char* member;
            const char* name;
            const char* status;
            // In each row net is gross less discount, as in 100 - 10 = 90; the recharge pays 100
            // for 120.
            double gross, discount, net, card;
            const char* time;
        } bills[] = {
            {"ZD202403100001", "M1", "张三", "已结帐", 100, 10, 90, 0, "2024-03-10 09:00:00"},
            {"ZD202403100002", "*", "*", "已结帐", 40, 0, 40, 0, "2024-03-10 09:30:00"},
            {"ZD202403100003", "M2", "李四", "充值卡充值", 120, 20, 100, 0, "2024-03-10 09:45:00"},
            {"ZD202403090001", "M1", "张三", "已结帐", 60, 0, 60, 0, "2024-03-09 20:00:00"},
            {"ZD202403100004", "M2", "李四", "挂帐", 50, 0, 50, 50, "2024-03-10 11:00:00"},
        };
        // The values are bound in the order of the column list, which differs from the order of
        // the struct: the member and his name come last. The texts that hold Chinese go through
        // fromUtf8.
        for (const auto& b : bills)
            Exec(QStringLiteral("insert into [结帐单] ([帐单号],[手牌号],[消费金额],[优惠金额],"
                                "[实收金额],[储值卡],[收款时间],[结帐状态],[会员编号],[会员姓名]) "
                                "values (?1,'A01',?2,?3,?4,?5,?6,?7,?8,?9)"),
                 {QString::fromLatin1(b.bill), b.gross, b.discount, b.net, b.card,
                  QString::fromLatin1(b.time), QString::fromUtf8(b.status),
                  QString::fromLatin1(b.member), QString::fromUtf8(b.name)});
        for (int i = 1; i <= 2; ++i)
            Exec(QStringLiteral("insert into [结帐清单] ([帐单号],[手牌号],[消费项目],[项目单价],"
                                "[打折比例],[消费数量],[应收金额],[入帐时间],[记帐人],[服务生]) "
                                "values ('ZD202403100001','A01',?1,?2,1,?3,?4,"
                                "'2024-03-10 08:30:00','超级用户','*')"),
                 {QStringLiteral("项目%1").arg(i), 20.0 * i, i, 20.0 * i * i});
        // One transfer is stored as two rows, -30 for the giver and +30 for the receiver. No
        // columns are named, so the values follow the column order of the table.
        Exec(
            QStringLiteral("insert into [会员转帐] values ('M1','张三','转出',-30,"
                           "'2024-03-10 08:00:00','超级用户'),('M2','李四','转入',30,"
                           "'2024-03-10 08:00:00','超级用户')"));
        // The two amounts are 100 and 120 for M2, and 50 and 50 for M1. A list of both would total
        // 150 and 170, which tells it apart from one filtered to M2.
        Exec(
            QStringLiteral("insert into [会员充值] values ('M2','李四','2024-03-10 09:45:00',100,"
                           "120,'超级用户'),('M1','张三','2024-03-10 09:50:00',50,50,'超级用户')"));
        // The points left run on from row to row: 60 after the first redemption, then 60 - 30 = 30
        // after the second.
        Exec(QStringLiteral(
            "insert into [兑换商品记录] ([会员编号],[会员姓名],[兑换时间],[项目编码],"
            "[项目名称],[兑换数量],[兑换分数],[剩余积分]) values ('M1','张三',"
            "'2024-03-10 09:10:00','101','毛巾',2,40,60),('M1','张三',"
            "'2024-03-10 09:20:00','102','拖鞋',1,30,30)"));
        // Comes last, so that the lists the window opens already find the rows above.
        OpenMembersWindow();
    }
    // The dataset behind the consumption page. It belongs to the data module, so the tests can
    // read it without going through the grid.
    db::Dataset& Bills() { return zorvmsDMForm->ADOQ_hyxf; }
    QLineEdit* Field(const char* name) {
        return Child<QLineEdit>(hyglForm, QString::fromLatin1(name));
    }
    // Presses the real button, so the connection from the button to its handler is tested too.
    void Click(const char* button) {
        Child<QPushButton>(hyglForm, QString::fromLatin1(button))->click();
    }
};

// The handler for the modal dialog has to be set before the action is triggered, because the
// trigger returns only after the dialog has been dealt with.
TEST_F(MemberRecords, TheMainWindowsMembersButtonOpensTheWindow) {
    OnModal([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("会员管理"));
        return int(QDialog::Rejected);
    });
    mainForm->LauncherAction(Launcher::Members)->trigger();
    // The first entry comes from SetUp, the second from the launcher action.
    EXPECT_EQ(shownDialogs, QStringList({"ThyglForm", "ThyglForm"}));
    EXPECT_EQ(zorvmsDMForm->ADODS_hyxx.RecordCount(), 2);
}

// The window's day is 2024-03-10, so the evening bill of 2024-03-09 must not appear on the
// consumption page although it belongs to M1.
TEST_F(MemberRecords, EveryPageStartsAtTodaysWholeDay) {
    for (const char* date : {"DateEdit1", "DateEdit4", "DateEdit5", "DateEdit8"})
        EXPECT_EQ(Field(date)->text(), QStringLiteral("2024-03-10")) << date;
    EXPECT_EQ(Field("MaskEdit3")->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(Field("MaskEdit6")->text(), QStringLiteral("23:59:59"));
    // Only bills that carry a member, recharges included, in time order.
    EXPECT_EQ(Column(Bills(), QStringLiteral("帐单号")),
              QStringList({"ZD202403100001", "ZD202403100003", "ZD202403100004"}));
    EXPECT_EQ(zorvmsDMForm->ADOQ_hyzz.RecordCount(), 2);
    EXPECT_EQ(zorvmsDMForm->ADOQ_hycz.RecordCount(), 2);
    EXPECT_EQ(zorvmsDMForm->ADOQ_dhspjl.RecordCount(), 2);
    auto* grid = Child<QTableView>(hyglForm, QStringLiteral("DBGrid5"));
    EXPECT_TRUE(grid->isColumnHidden(0));
}

// A name search and a status choice both narrow the same bill list. The cases run on one window
// without resetting it, so each also shows that the filter of the case before has been replaced.
TEST_F(MemberRecords, TheConsumptionPageFiltersByMemberAndByStatus) {
    const struct {
        const char* name;
        // A null pointer means that the case runs the name search alone.
        void (ThyglForm::*status)();
        QStringList bills;
    } cases[] = {
        {"m1", nullptr, {"ZD202403100001"}},                    // part of a member number
        {"李", nullptr, {"ZD202403100003", "ZD202403100004"}},  // a name
        {"李", &ThyglForm::N6Click, {"ZD202403100003"}},        // recharges replace the name filter
        {"", &ThyglForm::N3Click, {"ZD202403100004"}},
        {"", &ThyglForm::N2Click, {"ZD202403100001"}},
        {"", &ThyglForm::N4Click, {}},
        {"", &ThyglForm::N1Click, {"ZD202403100001", "ZD202403100003", "ZD202403100004"}},
    };
    // The search comes first and the status second. With "李" the search leaves bills 3 and 4, and
    // the recharge status then leaves bill 3 only.
    for (const auto& c : cases) {
        Field("Edit2")->setText(QString::fromUtf8(c.name));
        Click("SpeedButton11");
        if (c.status) (hyglForm->*c.status)();
        EXPECT_EQ(Column(Bills(), QStringLiteral("帐单号")), c.bills) << c.name;
    }
    // Leaves the recharge filter on for the refresh to clear. Three rows mean that the status is
    // gone and the day still applies; without the time window the bill of 2024-03-09 would make
    // four.
    hyglForm->N6Click();
    Click("SpeedButton12");  // "刷新" keeps the time window
    EXPECT_EQ(Bills().RecordCount(), 3);
}

// In the third case both ends fall exactly on a bill, at 09:00:00 and 09:45:00, and both bills
// count; the one at 09:30:00 has no member. A start later than the end is no error and gives an
// empty list.
TEST_F(MemberRecords, TimeWindowsAreInclusiveAndBadTextIsRefused) {
    const struct {
        const char* startDate;
        const char* startTime;
        const char* endDate;
        const char* endTime;
        int rows;             // -1: refused
        const char* message;  // for a refusal
        const char* focus;
    } cases[] = {
        {"2024-03-10", "23:00:00", "2024-03-10", "01:00:00", 0, nullptr, nullptr},
        {"2024-03-09", "00:00:00", "2024-03-10", "23:59:59", 4, nullptr, nullptr},
        {"2024-03-10", "09:00:00", "2024-03-10", "09:45:00", 2, nullptr, nullptr},
        {"2024-03-10", "25:00:00", "2024-03-10", "23:59:59", -1,
         "起始时间不是有效的日期和时间，请重新输入！", "MaskEdit1"},
        {"2024-03-10", "00:00:00", "2024-02-30", "23:59:59", -1,
         "终止时间不是有效的日期和时间，请重新输入！", "DateEdit2"},
    };
    for (const auto& c : cases) {
        // Cleared in each pass, so that the message count belongs to this case alone.
        messages.clear();
        Field("DateEdit1")->setText(QString::fromLatin1(c.startDate));
        Field("MaskEdit1")->setText(QString::fromLatin1(c.startTime));
        Field("DateEdit2")->setText(QString::fromLatin1(c.endDate));
        Field("MaskEdit2")->setText(QString::fromLatin1(c.endTime));
        // A refused search must leave the list as it was. Both refusals follow the third case, so
        // the count to keep is 2.
        const int before = Bills().RecordCount();
        Click("SpeedButton11");
        if (c.rows >= 0) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(Bills().RecordCount(), c.rows) << c.startTime;
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(Bills().RecordCount(), before);
        }
    }
}

// Here type and name apply together, unlike status and name on the consumption page: outgoing
// transfers of "李" give no row, because 李四 only received one.
TEST_F(MemberRecords, TheTransferPageFiltersByTypeAndName) {
    QComboBox* type = Child<QComboBox>(hyglForm, QStringLiteral("ComboBox2"));
    EXPECT_EQ(type->currentText(), QStringLiteral("全部转帐记录"));
    const struct {
        int type;
        const char* name;
        QStringList amounts;
    } cases[] = {
        {0, "", {"-30", "30"}}, {1, "", {"-30"}}, {2, "", {"30"}}, {0, "李", {"30"}}, {1, "李", {}},
    };
    for (const auto& c : cases) {
        type->setCurrentIndex(c.type);
        Field("Edit3")->setText(QString::fromUtf8(c.name));
        Click("SpeedButton15");
        EXPECT_EQ(Column(zorvmsDMForm->ADOQ_hyzz, QStringLiteral("转帐金额")), c.amounts)
            << c.type << c.name;
    }
}

// The first print covers both members and is compared with the golden file. After the search for
// "李" the totals must come from 李四 alone: a balance of 150.50, where both members together would
// give 220.50.
TEST_F(MemberRecords, TheMemberListPrintsAsFilteredWithItsTotals) {
    Click("SpeedButton9");
    EXPECT_TRUE(
        testsupport::MatchesGolden(hyxxreportForm->Rendered(), QStringLiteral("hyxxreport")));
    Field("Edit1")->setText(QStringLiteral("李"));
    Click("SpeedButton8");
    Click("SpeedButton9");
    const report::Pages& pages = hyxxreportForm->Rendered();
    EXPECT_EQ(ItemText(pages, QStringLiteral("QRExpr1")), QStringLiteral("150.50"));
    EXPECT_EQ(ItemText(pages, QStringLiteral("QRExpr2")), QStringLiteral("500.00"));
    EXPECT_EQ(ItemText(pages, QStringLiteral("QRExpr3")), QStringLiteral("10"));
}

// The four golden comparisons run before any name filter is set, so they show the whole day's rows
// of each page.
TEST_F(MemberRecords, TheRecordPagesPrintTheirRowsPeriodAndOperator) {
    Click("SpeedButton14");
    EXPECT_TRUE(
        testsupport::MatchesGolden(hyxfqkreportForm->Rendered(), QStringLiteral("hyxfqkreport")));
    Click("SpeedButton16");
    EXPECT_TRUE(
        testsupport::MatchesGolden(hyzzhzreportForm->Rendered(), QStringLiteral("hyzzhzreport")));
    Click("SpeedButton18");
    EXPECT_TRUE(
        testsupport::MatchesGolden(hyczhzreportForm->Rendered(), QStringLiteral("hyczhzreport")));
    Click("SpeedButton21");
    EXPECT_TRUE(
        testsupport::MatchesGolden(dhspjlreportForm->Rendered(), QStringLiteral("dhspjlreport")));

    // The recharge list sums the filtered rows only.
    Field("Edit4")->setText(QStringLiteral("M2"));
    // The search button applies the text to the list and the print button prints what the list
    // then holds. Without this click the totals would still be 150.00 and 170.00.
    Click("SpeedButton17");
    Click("SpeedButton18");
    const report::Pages& pages = hyczhzreportForm->Rendered();
    EXPECT_EQ(ItemText(pages, QStringLiteral("QRExpr1")), QStringLiteral("100.00"));
    EXPECT_EQ(ItemText(pages, QStringLiteral("QRExpr2")), QStringLiteral("120.00"));
    EXPECT_EQ(ItemText(pages, QStringLiteral("QRLabel2")),
              QStringLiteral("统计时间：2024-03-10 00:00:00 至 2024-03-10 23:59:59"));
    EXPECT_EQ(ItemText(pages, QStringLiteral("QRLabel3")), QStringLiteral("制表人：超级用户"));
}

// The print button works on the current row of the bill list, so each part first moves to its
// bill. ASSERT stops the test if the bill is not there, since the print would then be of another
// one.
TEST_F(MemberRecords, TheBillLinesListShowsTheCurrentBill) {
    ASSERT_TRUE(Bills().Locate(QStringLiteral("帐单号"), QStringLiteral("ZD202403100001")));
    Click("SpeedButton13");
    EXPECT_TRUE(
        testsupport::MatchesGolden(grxfmxreportForm->Rendered(), QStringLiteral("grxfmxreport")));
    EXPECT_EQ(ItemText(grxfmxreportForm->Rendered(), QStringLiteral("QRExpr1")),
              QStringLiteral("100.00"));
    // A recharge has no lines.
    ASSERT_TRUE(Bills().Locate(QStringLiteral("帐单号"), QStringLiteral("ZD202403100003")));
    Click("SpeedButton13");
    // The bill is still printed without lines, and its total reads 0.00 instead of staying blank.
    EXPECT_EQ(zorvmsDMForm->ADOQ_grxfmx.RecordCount(), 0);
    EXPECT_EQ(ItemText(grxfmxreportForm->Rendered(), QStringLiteral("QRExpr1")),
              QStringLiteral("0.00"));
    // On an empty list nothing is printed.
    hyglForm->N4Click();
    // Holds the total of the last print, to compare with what the form shows after the next click.
    const QString before = ItemText(grxfmxreportForm->Rendered(), QStringLiteral("QRExpr1"));
    Bills().Close();
    Click("SpeedButton13");
    EXPECT_EQ(ItemText(grxfmxreportForm->Rendered(), QStringLiteral("QRExpr1")), before);
}

// The datasets live in the data module and outlast the window. A filter left on would go on hiding
// rows from the next user of the dataset, so closing must clear it. Two filters are set first, on
// the bills and on the recharges.
TEST_F(MemberRecords, ClosingTheWindowSwitchesEveryFilterOffAndClosesThePages) {
    hyglForm->N6Click();
    Field("Edit4")->setText(QStringLiteral("M2"));
    Click("SpeedButton17");
    // Closes the window in the way a dismissed dialog does, without a button of the form.
    hyglForm->reject();
    for (db::Dataset* ds :
         {&zorvmsDMForm->ADODS_hyxx, &zorvmsDMForm->ADOQ_hyxf, &zorvmsDMForm->ADOQ_hyzz,
          &zorvmsDMForm->ADOQ_hycz, &zorvmsDMForm->ADOQ_dhspjl}) {
        EXPECT_FALSE(ds->Active());
        EXPECT_FALSE(ds->Filtered());
    }
}

}  // namespace
